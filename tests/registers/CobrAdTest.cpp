// The extra-charge dialog over a fixture company: a new charge's defaults and its save with the company, the
// place list, the refusals as a table, "Zera", and the day the charge was added, shown and never typed.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registers/UCobrAd.h"
#include "common/Utf8.h"

namespace {

using common::u;

// Fixture for the extra-charge dialog: `abre` runs the dialog over a detail row, `nova` prepares a
// fresh row, and `locais` reads the place combo as shown.
class CobrancaAdicional : public DialogosFixture {
protected:
    void abre(db::Table& t, const std::function<void(registers::TFrmCobrAd&)>& passo) {
        // The expectation is set before `AbreCobrAd` because the dialog is modal. The driver runs
        // `passo` when "FrmCobrAd" shows, and `passo` must end it with OK or Cancelar.
        modal.expect("FrmCobrAd", [&](ui::Form& f) { passo(static_cast<registers::TFrmCobrAd&>(f)); });
        registers::AbreCobrAd(*sessao, t);
        // A count of zero proves the dialog actually opened and `passo` ran.
        EXPECT_EQ(modal.pending(), 0);
    }
    // "&Novo" of the company form: the service chosen, a row inserted.
    db::Table& nova(int servico) {
        // The catalog must sit on the service before the row exists. For -41, the first test then
        // sees "TREINAMENTO" and 80 as the new charge's description and value.
        exame(servico);
        auto& t = detalhe("CobrAd");
        // Append fires the detail's BeforeInsert, which puts the company into edit and so opens
        // the transaction.
        t.Append();
        return t;
    }
    QStringList locais(registers::TFrmCobrAd& f) {
        QStringList l;
        // Items are read in the combo's own order, so the expected lists below fix that order too.
        for (int i = 0; i < f.DBLkCBLocal->count(); ++i)
            l << f.DBLkCBLocal->itemText(i);
        return l;
    }
};

TEST_F(CobrancaAdicional, ANewChargeTakesTheServicesValueAndIsSavedWithTheCompany) {
    auto& t = nova(-41);
    abre(t, [&](registers::TFrmCobrAd& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Cobranças Adicionais - Incluindo Novo Registro"));
        EXPECT_EQ(f.Tag, 0);
        EXPECT_EQ(f.EdDscCobranca->text(), "TREINAMENTO");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        EXPECT_EQ(locais(f), QStringList{"Matriz (ACMES)"});
        EXPECT_EQ(t["CodPosto"].AsInteger(), 0);
        EXPECT_EQ(t["VlrUnitario"].AsCurrency(), db::Currency(80));
        EXPECT_EQ(t["TipoCobrAd"].AsString(), "0");
        EXPECT_EQ(t["Calcula"].AsString(), "0");
        EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 3, 10));
        EXPECT_FALSE(f.DBEdQtdeParcelas->isVisibleTo(&f));
        EXPECT_FALSE(f.BtnZeraFatura->isVisibleTo(&f));
        // Quantity is set because zero is refused, as the "ZeroQuantity" case shows.
        t["Qtde"].SetAsInteger(2);
        ui::press(f.BtnOk);
    });
    // 1 is what OK leaves here; Cancelar leaves 2 in the refusal test.
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    // The dialog's post does not commit; only the company form's confirm does.
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(true);
    EXPECT_FALSE(emTransacao());
    // CodUsuario 1 is SUPER, the user the fixture logs in as.
    EXPECT_EQ(linhas("CobrAd WHERE CodCli = ? AND CodPosto = 0 AND CodExame = -41 AND Qtde = 2 AND CodUsuario = 1",
                     {kEmpresa}),
              1);
}

// A company with workplaces offers them beside the head office; the same service can be charged once per place.
TEST_F(CobrancaAdicional, TheSameServiceOncePerPlace) {
    sessao->Banco().insertRow("POSTOTRA", {"CodCli", "CodPosto", "Nome"}, {kEmpresa, 1, "FILIAL NORTE"});
    // An existing -41 charge at the head office (place 0), so the new row collides on the same
    // key.
    sessao->Banco().insertRow("CobrAd", {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "TipoCobrAd"},
                              {kEmpresa, 0, -41, 10.0, 1, "0"});
    auto& t = nova(-41);
    abre(t, [&](registers::TFrmCobrAd& f) {
        EXPECT_EQ(locais(f), (QStringList{"FILIAL NORTE", "Matriz (ACMES)"}));
        t["Qtde"].SetAsInteger(1);
        messages.expectInfo(u("SUPER, operação abortada. Esse Registro já existe na sua Cobrança Adicional."));
        ui::press(f.BtnOk);
        // The refusal leaves the row in insert, so it can still be corrected.
        EXPECT_EQ(t.State(), db::dsInsert);
        // Moving the row to FILIAL NORTE (place 1) makes its key distinct, and the second OK saves
        // it.
        t["CodPosto"].SetAsInteger(1);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CobrAd WHERE CodExame = -41"), 2);
}

// One refused change: `nome` names the test case, `prepara` breaks the row, and `mensagem` is what
// follows "SUPER, " in the info box.
struct Recusa {
    const char* nome;
    std::function<void(db::DataSet&)> prepara;
    const char* mensagem;
};

class Recusas : public CobrancaAdicional, public ::testing::WithParamInterface<Recusa> {};

TEST_P(Recusas, EachCheckKeepsTheDialogAndTheRow) {
    const Recusa& r = GetParam();
    // An instalment charge (TipoCobrAd "1") with 4 instalments, 3 of them billed. Setting 2
    // instalments therefore falls below what was billed.
    sessao->Banco().insertRow(
        "CobrAd", {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "TipoCobrAd", "QtdeParcelas", "QtdeFatura"},
        {kEmpresa, 0, -40, 10.0, 1, "1", 4, 3});
    sessao->Banco().insertRow("POSTOTRA", {"CodCli", "CodPosto", "Nome"}, {kEmpresa, 1, "FILIAL NORTE"});
    // This -41 charge at place 1 is the key that "MovedOntoAnExistingPlace" runs into.
    sessao->Banco().insertRow("CobrAd", {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "TipoCobrAd"},
                              {kEmpresa, 1, -41, 10.0, 1, "0"});
    auto& t = detalhe("CobrAd");
    ASSERT_TRUE(t.Locate("CodExame", {-40}));
    abre(t, [&](registers::TFrmCobrAd& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Cobranças Adicionais - Visualizando Registro"));
        EXPECT_TRUE(f.DBEdQtdeParcelas->isVisibleTo(&f));
        // Edit fires BeforeEdit, putting the company into edit before the case changes the row.
        t.Edit();
        r.prepara(t);
        messages.expectInfo("SUPER, " + u(r.mensagem));
        ui::press(f.BtnOk);
        // Queued events are delivered first, so a deferred close would already have hidden the
        // form when its visibility is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t.State(), db::dsEdit);
        // Cancelar over an edited row asks a confirmation, answered yes.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    // Rolling the company back means the check below must find the seeded row exactly as inserted.
    fechaEmpresa(false);
    EXPECT_EQ(linhas("CobrAd WHERE QtdeParcelas = 4 AND QtdeFatura = 3 AND VlrUnitario = 10 AND Qtde = 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusas,
    ::testing::Values(
        Recusa{"NoPlace", [](db::DataSet& t) { t["CodPosto"].Clear(); }, "é obrigatório o preenchimento do Local"},
        Recusa{"ZeroValue", [](db::DataSet& t) { t["VlrUnitario"].SetAsCurrency(db::Currency(0)); },
               "é obrigatório o preenchimento do Valor"},
        Recusa{"ZeroQuantity", [](db::DataSet& t) { t["Qtde"].SetAsInteger(0); },
               "é obrigatório o preenchimento da Quantidade."},
        Recusa{"NoInstalments", [](db::DataSet& t) { t["QtdeParcelas"].SetAsInteger(0); },
               "é obrigatório o preenchimento da Quantidade de Parcelas"},
        Recusa{"FewerInstalmentsThanBilled", [](db::DataSet& t) { t["QtdeParcelas"].SetAsInteger(2); },
               "operação abortada. A quantidade de parcelas é menor que o já faturado, para zerar o já faturado "
               "utilize o botão Zera."},
        Recusa{"MovedOntoAnExistingPlace",
               [](db::DataSet& t) {
                   t["CodExame"].SetAsInteger(-41);
                   t["CodPosto"].SetAsInteger(1);
               },
               "operação abortada. Esse Registro já existe na sua Cobrança Adicional."}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Cadastro" shows the day the charge was added and takes no typing, as every "Cadastro" field: billing tells a
// charge added again under the same key from the same charge's later instalment by it. An instalment charge of
// 01/02/2026 opened with "&Editar": 05/02/2026 typed over its "Cadastro" leaves it as it was; the instalment
// count changed beside it is saved with the company, the day as it was. Before, the typed day was saved.
TEST_F(CobrancaAdicional, TheRegistrationDayIsShownAndNeverTyped) {
    // Seeded with DtaCad 01/02/2026, the day the editor must keep showing.
    sessao->Banco().insertRow("CobrAd",
                              {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "TipoCobrAd", "QtdeParcelas",
                               "QtdeFatura", "Calcula", "DtaCad"},
                              {kEmpresa, 0, -40, 20.0, 1, "1", 3, 2, "0", QDate(2026, 2, 1)});
    auto& t = detalhe("CobrAd");
    abre(t, [&](registers::TFrmCobrAd& f) {
        // The field is looked up by its object name; if it is missing, ASSERT ends the step early.
        auto* cadastro = f.findChild<ui::DBEdit*>("DBEdDtaCad");
        ASSERT_NE(cadastro, nullptr);
        EXPECT_EQ(cadastro->text(), "01/02/2026");
        cadastro->setFocus();
        cadastro->selectAll();
        QTest::keyClicks(cadastro, "05022026");
        // Pushes the editor's text into the field, so the typed day would reach DtaCad if the
        // field took typing.
        emit f.DtsTabela.updateData();
        EXPECT_EQ(cadastro->text(), "01/02/2026");
        EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 2, 1));
        f.DBEdQtdeParcelas->setFocus();
        f.DBEdQtdeParcelas->selectAll();
        // Typed over the selected 3, so the count becomes 4.
        QTest::keyClicks(f.DBEdQtdeParcelas, "4");
        emit f.DtsTabela.updateData();
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CobrAd WHERE CodExame = -40 AND QtdeParcelas = 4 AND DtaCad = ?", {QDate(2026, 2, 1)}), 1);
}

// "Zera" clears what was billed, so a lower instalment count passes; "Mensal" shows the billed count, not
// the instalments.
TEST_F(CobrancaAdicional, ZeraLetsTheInstalmentsGoBelowWhatWasBilled) {
    // 4 instalments with 3 billed, so setting 2 is refused until "Zera" runs.
    sessao->Banco().insertRow(
        "CobrAd", {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "TipoCobrAd", "QtdeParcelas", "QtdeFatura"},
        {kEmpresa, 0, -40, 10.0, 1, "1", 4, 3});
    auto& t = detalhe("CobrAd");
    abre(t, [&](registers::TFrmCobrAd& f) {
        t.Edit();
        t["TipoCobrAd"].SetAsString("2");
        // Setting the field directly does not run the combo's handler, so it is called to refresh
        // which controls show. Type "2" hides the instalments and shows "Zera".
        f.ComboBCobrAdChange();
        EXPECT_FALSE(f.DBEdQtdeParcelas->isVisibleTo(&f));
        EXPECT_TRUE(f.BtnZeraFatura->isVisibleTo(&f));
        t["TipoCobrAd"].SetAsString("1");
        f.ComboBCobrAdChange();
        EXPECT_TRUE(f.DBEdQtdeParcelas->isVisibleTo(&f));
        // With 2 below the 3 billed, OK would refuse this unless "Zera" clears QtdeFatura first.
        t["QtdeParcelas"].SetAsInteger(2);
        ui::press(f.BtnZeraFatura);
        EXPECT_TRUE(t["QtdeFatura"].IsNull());
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CobrAd WHERE QtdeParcelas = 2 AND QtdeFatura IS NULL"), 1);
}

}  // namespace
