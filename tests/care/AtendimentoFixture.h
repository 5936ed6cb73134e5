#pragma once

// The employee form's company with what an attendance needs: the head office's planning 7/9 (the clinical exam,
// an admission-only exam, two ASO agents), workplace 3 registering a position to 7/9 with the audiometry, a
// dismissed employee, one without an occupation and one without a birth date; the care forms registered.
#include <QComboBox>

#include <functional>

#include "FuncionaFixture.h"
#include "care/RegistraFormularios.h"
#include "care/UNovAtend.h"
#include "care/regras/BlocoAtendimento.h"
#include "catalogs/FormulariosCID10.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

class AtendimentoFixture : public Funciona {
protected:
    void SetUp() override {
        Funciona::SetUp();
        care::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        b.exec("UPDATE PostoTra SET Status = '0', OcupASO = '1', ASO = '0'");
        b.exec("UPDATE RISCOS SET ASO = '0'");
        b.exec("UPDATE AGRISCOP SET ASO = '0'");
        // Workplace 3 registers a function to the head office's 7/9.
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 3, 7, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodSetorReg", "CodFuncaoReg", "Status"},
                    {1, 3, 7, 9, 7, 9, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {1, 0, 8, 9, "0"});
        // The clinical exam (0) and the audiometry (1) come with the data folder.
        criaExame(b, {{"CodExame", 2}, {"Descricao", "ADMISSIONAL SO"}});
        const QStringList campos{"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Admissional", "Periodico",
                                 "MudFuncao"};
        b.insertRow("PEREXAMP", campos, {1, 0, 7, 9, 0, "S", "S", "S"});
        b.insertRow("PEREXAMP", campos, {1, 0, 7, 9, 2, "S", "N", "N"});
        b.insertRow("PEREXAMP", campos, {1, 3, 7, 9, 1, "S", "S", "S"});
        // A dismissed employee and one without an occupation.
        criaFuncionario(b, 1,
                        {{"CodFunc", 101}, {"Nome", "DEMITIDO"}, {"Status", "1"}, {"DtaNasc", QDate(1970, 1, 1)},
                         {"CodSetor", 7}, {"CodFuncao", 9}});
        criaFuncionario(b, 1, {{"CodFunc", 102}, {"Nome", "NOVO"}, {"DtaNasc", QDate(2000, 1, 1)}});
        criaFuncionario(b, 1,
                        {{"CodFunc", 103}, {"Nome", "SEM NASCIMENTO"}, {"CodSetor", 7}, {"CodFuncao", 9},
                         {"DtaInicio", QDate(2025, 1, 1)}});
        for (db::Table* t : {&sessao->Atendimento().TbExameCli, &sessao->Atendimento().TbExClinAd,
                             &sessao->Atendimento().TbExameAso, &sessao->Atendimento().TbRiscoASO})
            t->Open();
    }
    // The wizard on employee `codFunc`, put in edit as its callers do, handed to `passo`. What the wizard leaves
    // pending is the attendance form's to save or cancel: a test that stops at the wizard cancels it itself
    // (cancelaPendente).
    void assistente(int codFunc, const std::function<void(care::TFrmNovAtend&)>& passo) {
        ASSERT_TRUE(fun().Locate("CodFunc", {codFunc}));
        fun().Edit();
        modal.expect("FrmNovAtend", [&](ui::Form& f) { passo(static_cast<care::TFrmNovAtend&>(f)); });
        sessao->Fabricas().Cria("FrmNovAtend", *sessao)->ShowModal();
    }
    // The examining doctor ANA (10), company 1 under provider 1 with CNAE 25110 and its NTEP range M40-M54, two
    // diseases (M545 inside the range, M550 past it) and the CID-10 search registered.
    void medicoENtep() {
        catalogs::RegistraFormularioCID10(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "MedExam", "Status"},
                    {10, "ANA", "ANA", "M", "S", "N"});
        b.exec("UPDATE CLIENTES SET CodCNAE = '25110', CodPrestadora = 1 WHERE CodCli = 1");
        b.insertRow("CIDCNAE", {"CNAE", "CAT1", "CAT2"}, {"2511", "M40", "M54"});
        for (const char* cid : {"M545", "M550"})
            b.insertRow("CID10", {"CID10", "DESCR"}, {cid, QString("DOENCA ") + cid});
        sessao->Cadastros().TbClientes.Refresh();
    }
    // The caller's part after a wizard that left an attendance pending: the attendance, its complement and the
    // employee row cancelled, as the attendance form's "C&ancelar" does.
    void cancelaPendente() {
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
            if (t->State() == db::dsInsert || t->State() == db::dsEdit)
                t->Cancel();
    }
    care::BlocoAtendimento& atend() { return sessao->Atendimento(); }
    static void escolhe(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void escolheTipo(care::TFrmNovAtend& f, int i) { escolhe(f.ComboBTipoExVovezedezir, i); }

    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

