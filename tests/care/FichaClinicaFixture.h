#pragma once

// The attendance of the employee form's company with the main provider's clinical-record configuration: worded
// questions in use, one worded but out of use, one in use without wording; the record's form reached through
// the attendance form as the user reaches it.
#include <QComboBox>
#include <QPushButton>

#include <functional>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/ComboSoLista.h"
#include "care/UFClinic.h"
#include "care/regras/ConfigAtendimento.h"
#include "common/FormRelatorio.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/report/Controls.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "GoldenFiles.h"

inline const char* const kSaidaFicha =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";

class FichaClinicaFixture : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1, CodMedCoord = 11");
        b.exec("UPDATE FUNCIONA SET Sexo = '0', EstCivil = '1' WHERE CodFunc = 100");
        sessao->Cadastros().TbClientes.Refresh();
        fun().Refresh();
        const QStringList campos{"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "Status",
                                 "RCC", "RCC2"};
        b.insertRow("Usuarios", campos, {10, "ANA", "ANA", "Dra.", "M", "S", "N", "1234", QVariant()});
        b.insertRow("Usuarios", campos, {11, "BETO", "ALBERTO", "Dr.", "M", "N", "N", "555", "777"});
        if (!configuracaoDeTeste())
            return;
        // The periodic attendance reads the sequential ("S") kind; the installation's wording gives way to the
        // cases below.
        b.exec("DELETE FROM Cfg_aten WHERE Campo NOT LIKE 'Exam%'");
        const struct {
            const char* tipo;
            const char* campo;
            const char* descricao;
            const char* status;
        } cfg[] = {
            {"0", "Fam01", "01. Tuberculose", "0"}, {"0", "Fam02", "02. Diabetes", "0"},
            {"0", "Fam03", "", "0"},                {"0", "Fam04", "04. Câncer", "1"},
            {"1", "Anam01", "Asma", "0"},           {"1", "Anam26", "Tabagismo (fuma)", "0"},
            {"1", "Anam33", "Hepatite", "0"},       {"1", "Anam42", "Tétano", "0"},
            {"1", "Anam47", "Está gestante?", "0"}, {"2", "Ocup01", "Já sofreu algum acidente de trabalho?", "0"},
            {"2", "Ocup05", "Trabalhou com ruído?", "0"}, {"7", "Otor08", "Está em repouso auditivo (14h) ?", "0"},
        };
        for (const auto& c : cfg)
            b.insertRow("Cfg_aten", {"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"},
                        {1, c.tipo, c.campo, u(c.descricao), c.status, "S"});
    }
    // False keeps the configuration a fresh folder is installed with.
    virtual bool configuracaoDeTeste() const { return true; }
    // Provider 1's record settings (its tabs, layout, physical exam).
    void prestadora(const QString& atribuicoes) {
        sessao->Banco().exec(QStringLiteral("UPDATE PRESTADO SET ") + atribuicoes + QStringLiteral(" WHERE CodPrestadora = 1"));
        care::SelecionaPrestadora(*sessao, QStringLiteral("0"));
    }
    // The attendance form on the current attendance, its "Ficha Clínica" handed to `passo`; then the attendance
    // saved (its doctor chosen) or, with `salva` false, left by "C&ancelar".
    void naFicha(const std::function<void(care::TFrmFClinica&)>& passo, bool salva = true) {
        modal.expect("FrmAtend", [&](ui::Form& f) {
            auto& a = static_cast<care::TFrmAtend&>(f);
            modal.expect("FrmFClinica", [&](ui::Form& g) { passo(static_cast<care::TFrmFClinica&>(g)); });
            ui::press(a.BtnFClinica);
            atendimento(a, salva);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    }
    void atendimento(care::TFrmAtend& a, bool salva) {
        if (salva) {
            escolhe(a.DBLookupCBMedico, a.DBLookupCBMedico->findData(10));
            ui::press(a.BtnOk);
        } else {
            if (sessao->DBConecDBVesk.InTransaction())
                messages.expectQuestion(true, u(kSaidaFicha));
            ui::press(a.BtnCancelar);
        }
    }
    // JOAO's new periodic attendance from the wizard, then its record.
    void novaFicha(const std::function<void(care::TFrmFClinica&)>& passo, bool salva = true) {
        assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
        ASSERT_EQ(atend().TbExameCli.Tag, 1);
        naFicha(passo, salva);
    }
    // The saved attendance opened again, browsing, and its record.
    void fichaExistente(const std::function<void(care::TFrmFClinica&)>& passo, bool salva = true) {
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        atend().TbExameCli.Refresh();
        naFicha(passo, salva);
    }
    static QString dump(care::TFrmFClinica& f) {
        auto rel = f.CriaImpressao();
        return report::dumpPages(rel->Prepare());
    }
    static void golden(const QString& nome, const QString& texto) {
        checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), nome, texto);
    }
};
