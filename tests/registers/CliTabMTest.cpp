// The doctor's cost-table dialog over a fixture company: an exam added is written at once, value changes at
// "Confirma" with the company's post; a refused write keeps the dialog and every change.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/ControlesBusca.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "registers/UCliTabM.h"

namespace {

using common::u;

class TabelaMedico : public DialogosFixture {
protected:
    void abre(db::Table& t, const std::function<void(registers::TFrmCliTabM&)>& passo) {
        modal.expect("FrmCliTabM", [&](ui::Form& f) { passo(static_cast<registers::TFrmCliTabM&>(f)); });
        registers::AbreCliTabM(*sessao, t);
        EXPECT_EQ(modal.pending(), 0);
    }
    void escolhe(const char* texto) {
        modal.expect("FrmSearch", [=](ui::Form& f) {
            auto& s = static_cast<common::TFrmSearch&>(f);
            s.SearchEdit->setFocus();
            QTest::keyClicks(s.SearchEdit, texto);
            QTest::keyClick(s.SearchEdit, Qt::Key_Return);
        });
    }
    db::Table& novaTabela(int medico) {
        auto& usuarios = sessao->TbUsuarios;
        if (!usuarios.Active())
            usuarios.Open();
        EXPECT_TRUE(usuarios.Locate("CodUsuario", {medico}));
        auto& t = detalhe("CliTabM");
        t.Append();
        return t;
    }
    void existente() {
        sessao->Banco().insertRow("CliTabM", {"CodCli", "CodUsuario"}, {kEmpresa, 2});
        sessao->Banco().insertRow("CLICUSTM", {"CODCLI", "CODUSUARIO", "CODEXAME", "VLRINTERNO", "VLREXTERNO"},
                                  {kEmpresa, 2, 7, 10.0, 20.0});
        sessao->Banco().insertRow("CLICUSTM", {"CODCLI", "CODUSUARIO", "CODEXAME", "VLRINTERNO", "VLREXTERNO"},
                                  {kEmpresa, 2, 1, 5.0, 6.0});
    }
};

// "Novo" writes the exam at once; cancelling a new table drops the doctor's row and the exams written for it.
TEST_F(TabelaMedico, AnExamAddedIsWrittenAtOnceAndGoesWithACancelledNewTable) {
    auto& t = novaTabela(3);
    abre(t, [&](registers::TFrmCliTabM& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Médico -Tabela de Custos  - Incluindo Novo Registro"));
        EXPECT_EQ(f.EdNomeMed->text(), "DRB");
        EXPECT_FALSE(f.BtnExcluirCustM->isEnabled());
        escolhe("ESPIRO");
        ui::press(f.BtnNovoCustM);
        EXPECT_EQ(sessao->Catalogos().TbExames.Filter(), "CodExame >= '0'");
        EXPECT_EQ(f.CdsCliCustM["CODEXAME"].AsInteger(), 7);
        EXPECT_EQ(f.CdsCliCustM["DESCRICAO"].AsString(), "ESPIROMETRIA");
        EXPECT_EQ(f.CdsCliCustM.ChangeCount(), 0);
        EXPECT_TRUE(f.BtnExcluirCustM->isEnabled());
        EXPECT_EQ(linhas("CLICUSTM WHERE CODCLI = ? AND CODUSUARIO = 3 AND CODEXAME = 7 AND VLRINTERNO = 0", {kEmpresa}),
                  1);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CliTabM"), 0);
    EXPECT_EQ(linhas("CLICUSTM WHERE CODCLI = ? AND CODUSUARIO = 3", {kEmpresa}), 0);
}

// Values typed in the grid and deletions wait for "Confirma", which writes them and posts the company; an exam
// already in the table is only found again.
TEST_F(TabelaMedico, ValueChangesAreWrittenByConfirmaWithTheCompany) {
    existente();
    auto& t = detalhe("CliTabM");
    abre(t, [&](registers::TFrmCliTabM& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Médico -Tabela de Custos  - Visualizando Registro"));
        EXPECT_EQ(f.CdsCliCustM.RecordCount(), 2);
        f.EdBusca->setText("esp");
        EXPECT_EQ(f.CdsCliCustM["CODEXAME"].AsInteger(), 7);
        digitaNaGrade(*f.DBGridCliCustM, "Valor Interno", "15,00");
        EXPECT_EQ(t.State(), db::dsEdit);
        f.DBGridCliCustMExit();
        ASSERT_TRUE(f.CdsCliCustM.Locate("CODEXAME", {1}));
        messages.expectQuestion(true);
        ui::press(f.BtnExcluirCustM);
        escolhe("ESPIRO");
        ui::press(f.BtnNovoCustM);
        EXPECT_EQ(f.CdsCliCustM.RecordCount(), 1);
        EXPECT_EQ(linhas("CLICUSTM"), 2);  // nothing written yet
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_FALSE(emTransacao());
    fechaEmpresa(true, db::dsBrowse);
    EXPECT_EQ(linhas("CLICUSTM"), 1);
    EXPECT_EQ(linhas("CLICUSTM WHERE CODEXAME = 7 AND VLRINTERNO = 15"), 1);
}

// A write the engine refuses (the row was removed meanwhile): its message, the dialog, the doctor's row and the
// cached change stay; nothing is reported as saved.
TEST_F(TabelaMedico, ARefusedWriteKeepsTheDialogAndItsChanges) {
    existente();
    auto& t = detalhe("CliTabM");
    abre(t, [&](registers::TFrmCliTabM& f) {
        ASSERT_TRUE(f.CdsCliCustM.Locate("CODEXAME", {7}));
        f.CdsCliCustM.Edit();
        f.CdsCliCustM["VLRINTERNO"].SetAsCurrency(db::Currency(15));
        f.CdsCliCustM.Post();
        sessao->Banco().exec("DELETE FROM CLICUSTM WHERE CODEXAME = 7");
        messages.expectError();
        ui::press(f.BtnOk);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t.State(), db::dsEdit);
        EXPECT_EQ(f.CdsCliCustM.ChangeCount(), 1);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    fechaEmpresa(false);
}

}  // namespace
