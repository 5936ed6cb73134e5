// The exam form: counter codes and the cost list of laboratories and credentialed providers.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UExames.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/USearch.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"

namespace {

// Drives the exam form, action 13, under SUPER. One test edits exam 1 and reads its cost query,
// which lists laboratories and credentialed providers by cost; it also checks the search box that
// moves within that query. The other creates an exam, picks its biological material through
// FrmSearch and checks the saved row. Handlers are queued with modal.expect before the action that
// opens the form.
class Exames : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
};

TEST_F(Exames, TheCostListShowsLaboratoriesAndCredentialedProvidersCheapestFirst) {
    sessao->Banco().insertRow("FORNECED", {"CodFor", "Nome"}, {7, "LAB CENTRAL"});
    sessao->Banco().insertRow("ExamLab", {"CodFor", "CodExame", "VlrCusto"}, {7, 1, 30.0});
    // Provider 8 has Credenciada "0" and cost 20; provider 9 has "1" and cost 10. Only provider 8
    // is expected in the list below.
    sessao->Banco().insertRow("PRESTADO", {"CodPrestadora", "Nome", "Credenciada"}, {8, "CLINICA ALFA", "0"});
    sessao->Banco().insertRow("PRESTADO", {"CodPrestadora", "Nome", "Credenciada"}, {9, "CLINICA BETA", "1"});
    sessao->Banco().insertRow("ExamPre", {"CodPrestadora", "CodExame", "VlrCustoC"}, {8, 1, 20.0});
    sessao->Banco().insertRow("ExamPre", {"CodPrestadora", "CodExame", "VlrCustoC"}, {9, 1, 10.0});
    sessao->Catalogos().TbExames.Open();
    // The edit action opens the current exam, so exam 1 must be current.
    ASSERT_TRUE(sessao->Catalogos().TbExames.Locate("CodExame", {1}));
    modal.expect("FrmExames", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmExames&>(form);
        QStringList linhas;
        for (f.QryExamLab.First(); !f.QryExamLab.Eof(); f.QryExamLab.Next())
            linhas << f.QryExamLab["NOME"].AsString() + "|" + f.QryExamLab["LABORAT"].AsString();
        // ALFA at 20 comes before LAB CENTRAL at 30, and each row is labelled with its kind.
        EXPECT_EQ(linhas, (QStringList{"CLINICA ALFA|Credenciada", QString::fromUtf8("LAB CENTRAL|Laboratório")}));
        // Typing lowercase "lab" moves the query's current row to LAB CENTRAL.
        QTest::keyClicks(f.EdBuscaForneced, "lab");
        EXPECT_EQ(f.QryExamLab["NOME"].AsString(), "LAB CENTRAL");
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 13, common::CadastroEditar);
}

TEST_F(Exames, ANewExamIsNumberedByTheCounterWithItsMaterialChosenInTheSearch) {
    sessao->Banco().insertRow("MatBiolo", {"CodMatBiologico", "Descricao"}, {3, "SANGUE"});
    modal.expect("FrmExames", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmExames&>(form);
        // A new exam has no cost rows yet.
        EXPECT_TRUE(f.QryExamLab.IsEmpty());
        // Closing the search with mrOk takes its current row, and SANGUE is the only material.
        modal.expect("FrmSearch", [](ui::Form& s) { s.SetModalResult(ui::Form::mrOk); });
        ui::press(f.BtnBuscaMatBiolo);
        EXPECT_EQ(f.EdDescMatBiolo->text(), "SANGUE");
        f.findChild<QWidget*>("DBEdDescricao")->setFocus();
        QTest::keyClicks(f.findChild<QWidget*>("DBEdDescricao"), "HEMOGRAMA");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 13, common::CadastroNovo);
    const auto r = sessao->Banco().select("SELECT CodExame, TipoCadastro, CodMatBiologico FROM EXAMES WHERE Descricao = 'HEMOGRAMA'");
    ASSERT_EQ(r.rows.size(), 1);
    // The code comes from the counter, so only a value of 1 or more is required.
    EXPECT_GE(r.rows.first().value(0).toInt(), 1);
    // A new exam is stored with TipoCadastro "0".
    EXPECT_EQ(r.rows.first().value(1).toString(), "0");
    EXPECT_EQ(r.rows.first().value(2).toInt(), 3);
}

}  // namespace
