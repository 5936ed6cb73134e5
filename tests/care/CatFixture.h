#pragma once

// The employee form's company with what a work-accident report needs: the employee JOAO with documents,
// complementary data and an occupation taking its CBO from the planning, an employee without documents, a
// saved report with its certificate, the accident catalogs (both kinds of CATTAB rows), a doctor, CID-10 and
// NTEP rows; the care and CID-10 forms registered.
#include <QRadioButton>
#include <QTest>

#include "AtendimentoFixture.h"
#include "care/UCat.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UCID10.h"
#include "common/FormulariosAbertos.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"

// The reception desk as the report window sees it: its own employee source, the report table linked to it.
class RecepcaoFalsa : public ui::Form, public common::RecepcaoAtendimento {
public:
    RecepcaoFalsa(ui::Context& context, db::DataSet& funcionario)
        : ui::Form(context, QStringLiteral("FrmEmpAtend")), fonte_(&funcionario) {}
    const db::DataSource& FonteFuncionario() const override { return fonte_; }
    void NomeFuncionario(const QString&) override {}
    db::DataSource& Fonte() { return fonte_; }

private:
    db::DataSource fonte_;
};

class CatFixture : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        catalogs::RegistraFormularioCID10(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodCNAE = '25110', Endereco_F = 'RUA DA FABRICA', Bairro_F = 'CENTRO', Cep_F = "
               "'13000000', Cidade_F = 'CAMPINAS', UF_F = 'SP' WHERE CodCli = 1");
        b.exec("UPDATE FUNCIONA SET Sexo = '0', EstCivil = '1', NIT = '12345678901' WHERE CodFunc = 100");
        b.exec("UPDATE FuncSTFC SET PreenchCBO = '1' WHERE CodFunc = 100 AND DtaFinal IS NULL");
        b.exec("UPDATE FuncAd SET Ctps = '4455', CtpsSerie = '001', CtpsUF = 'SP', RGOrgaoExp = 'SSP' WHERE CodFunc = 100");
        b.insertRow("FuncComp", {"CodCli", "CodFunc", "NomeMae", "GrauInstrucao", "Endereco", "Cidade", "UF"},
                    {1, 100, "MARIA", "6", "RUA B", "VALINHOS", "SP"});
        b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"25110", "ESTRUTURAS METALICAS"});
        b.insertRow("CATTAB", {"CodTabela", "Descricao", "AgenteCausador", "SituacaoGeradora"},
                    {"010203004", "ESCADA", "0", "1"});
        b.insertRow("CATTAB", {"CodTabela", "Descricao", "AgenteCausador", "SituacaoGeradora"},
                    {"050600007", "QUEDA DE ALTURA", "1", "0"});
        b.insertRow("CATPCorp", {"CodParteCorpo", "Descricao"}, {"753030000", "MAO"});
        b.insertRow("CATNLESA", {"CodNaturezaLesao", "Descricao"}, {"702000000", "CORTE"});
        b.insertRow("CATEAcid", {"CodEspecificAcidente", "Descricao"}, {3, "GALPAO"});
        b.exec("UPDATE Prestado SET Nome = 'CLINICA VIDA' WHERE CodPrestadora = 1");
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "RCC", "Status"},
                    {10, "ANA", "ANA MEDICA", "M", "CRM 4321", "N"});
        b.insertRow("CIDCNAE", {"CNAE", "CAT1", "CAT2"}, {"2511", "M40", "M54"});
        for (const char* cid : {"M545", "S610"})
            b.insertRow("CID10", {"CID10", "DESCR"}, {cid, QString("DOENCA ") + cid});
        // A saved report of JOAO with every part filled, its certificate with a nexus.
        b.insertRow("CAT",
                    {"CodCli", "CodFunc", "CodCATInt", "CodSetor", "CodFuncao", "CodCBO", "DtaEmissao", "NroCAT",
                     "Emitente", "TipoCAT", "Filiacao", "Aposentado", "AreaTrabalho", "DtaAcidente", "HoraAcidente",
                     "TipoAcidente", "Afastamento", "LocalAcidente", "RegistroPolicial", "HouveMorte", "DtaUltTrabalho",
                     "CodUsuario", "DtaCad"},
                    {1, 100, 71, 7, 9, "782510", QDate(2026, 2, 3), "2026000111", "0", "2", "0", "1", "0",
                     QDate(2026, 2, 2), QTime(9, 30), "0", "0", "1", "0", "1", QDate(2026, 2, 2), 1, QDate(2026, 2, 3)});
        b.insertRow("CATAD",
                    {"CodCATInt", "Email_Emitente", "Nome_Empregador", "TipoDocto_Empregador", "NroDocto_Empregador",
                     "CodCNAE_Empregador", "CEP_Empregador", "GrauInstrucao", "EstCivil", "Ctps", "CtpsSerie",
                     "CtpsUF", "NroRG", "RGOrgaoExp", "NIT", "Remuneracao", "AposHorasTrabalho", "DtaObito",
                     "Empresa_Acidente", "CNPJCGC_Acidente", "Cidade_Acidente", "UF_Acidente", "CodEspecificAcidente",
                     "CodParteCorpo", "LadoAtingido", "CodAgenteCausador", "CodSituacaoGeradora", "Nome_Testemunha1",
                     "Cidade_Testemunha1", "UF_Testemunha1", "Nome_Testemunha2", "Cidade_Testemunha2"},
                    {71, "rh@acme.com", "ACME LTDA", "1", "11222333000181", "25110", "13000000", "6", "1", "4455",
                     "001", "SP", "123", "SSP", "12345678901", 2500.5, QTime(3, 0), QDate(2026, 2, 4), "CLIENTE SA",
                     "99888777000166", "SUMARE", "SP", 3, "753030000", "2", "010203004", "050600007", "PEDRO",
                     "CAMPINAS", "SP", "PAULO", "HORTOLANDIA"});
        b.insertRow("CATAtMed",
                    {"CodCATInt", "CodUnidade", "CodMedico", "DtaAtestado", "HoraAtestado", "HouveInternacao",
                     "DuracaoTratamento", "AfastadoTratamento", "CodNaturezaLesao", "CID10", "Nexo", "Obs"},
                    {71, 1, 10, QDate(2026, 2, 2), QTime(11, 15), "0", 15, "0", "702000000", "M545", "0", "REPOUSO"});
        for (db::Table* t : {&atend().TbCat, &atend().TbAbsentei})
            t->Open();
        sessao->Cadastros().TbClientes.Refresh();
    }
    // The report window on JOAO's current report (`novo`: the caller's insert first), handed to `passo`.
    void janela(bool novo, const std::function<void(care::TFrmCat&)>& passo, int codFunc = 100) {
        ASSERT_TRUE(fun().Locate("CodFunc", {codFunc}));
        if (novo)
            atend().TbCat.Append();
        else
            ASSERT_TRUE(atend().TbCat.Locate("CodCATInt", {71}));
        modal.expect("FrmCat", [&](ui::Form& f) { passo(static_cast<care::TFrmCat&>(f)); });
        sessao->Fabricas().Cria("FrmCat", *sessao)->ShowModal();
    }
    void cid(care::TFrmCat& f, const char* codigo) {
        modal.expect("FrmCID10", [this, codigo](ui::Form& w) {
            ASSERT_TRUE(sessao->TbCID10.Locate("CID10", {QString(codigo)}));
            ui::press(static_cast<catalogs::TFrmCID10&>(w).BtnConfirma);
        });
        ui::press(f.BtnBuscaCID10);
    }
    static void tipoDocto(care::TFrmCat& f, int i) {
        f.DBRGTipoDocto->findChildren<QRadioButton*>().at(i)->click();
    }
    // Types a text into a plain edit key by key.
    static void digita(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    // Types into an edit, as the user would (the row goes into edit, the text to the field before a post).
    static void escreve(ui::DBEdit* e, const QString& texto) {
        e->setFocus();
        e->SetText(texto);
        emit e->textEdited(e->text());
    }
    static constexpr const char* kSair =
        "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente "
        "sair ?";
};
