// The PPRA instalments: the split and due dates as a table of cases, then the dialog over a fixture company
// (generation, new, delete, close) inside the company's transaction.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "common/FaixaDetalhe.h"
#include "platform/ui/ModalDriver.h"
#include "registers/regras/ParcelasPPRA.h"
#include "registers/UCliPPRAP.h"
#include "common/Utf8.h"

namespace {

using common::u;

struct CasoParcelas {
    const char* nome;
    const char* valor;
    int quantidade;
    QDate primeiro;
    const char* parcela;
    QList<QDate> vencimentos;
};

class Parcelas : public ::testing::TestWithParam<CasoParcelas> {};

// Checks the count with ASSERT first so the loop never indexes past either list, then compares
// every instalment with the same expected value; for 1000,00 in 3 that is three times 333,33,
// which sums to 999,99 with no row taking the cent.
TEST_P(Parcelas, EqualValuesAndMonthlyDueDates) {
    const CasoParcelas& c = GetParam();
    const auto p = registers::GeraParcelasPPRA(db::Currency::fromString(u(c.valor)), c.quantidade, c.primeiro);
    ASSERT_EQ(p.size(), c.vencimentos.size());
    for (int i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].vencimento, c.vencimentos[i]) << i;
        EXPECT_EQ(p[i].valor, db::Currency::fromString(u(c.parcela))) << i;
    }
}

// Each case is named from nome, so the names must be unique and contain no spaces. In the
// leap-year case 31/01/2008 gives 29/02, and the later dates follow that shortened day (29/03,
// 29/04) instead of returning to the 31st. In the half-cent case 0,25 over 2 is 0,125, which is
// expected as 0,12.
INSTANTIATE_TEST_SUITE_P(
    Casos, Parcelas,
    ::testing::Values(
        CasoParcelas{"ThirdsNotAdjustedToTheTotal",
                     "1000,00",
                     3,
                     QDate(2026, 3, 10),
                     "333,33",
                     {QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10)}},
        CasoParcelas{"EndOfJanuaryInALeapYearKeepsTheShortenedDay",
                     "300,00",
                     4,
                     QDate(2008, 1, 31),
                     "75,00",
                     {QDate(2008, 1, 31), QDate(2008, 2, 29), QDate(2008, 3, 29), QDate(2008, 4, 29)}},
        CasoParcelas{"EndOfJanuaryInACommonYear",
                     "100,00",
                     3,
                     QDate(2009, 1, 31),
                     "33,33",
                     {QDate(2009, 1, 31), QDate(2009, 2, 28), QDate(2009, 3, 28)}},
        CasoParcelas{
            "AcrossTheYear", "10,00", 2, QDate(2026, 12, 15), "5,00", {QDate(2026, 12, 15), QDate(2027, 1, 15)}},
        CasoParcelas{
            "HalfCentRoundsToEven", "0,25", 2, QDate(2026, 1, 1), "0,12", {QDate(2026, 1, 1), QDate(2026, 2, 1)}},
        CasoParcelas{"NoCountNoInstalments", "1000,00", 0, QDate(2026, 1, 1), "0", {}},
        CasoParcelas{"NoValueNoInstalments", "0,00", 3, QDate(2026, 1, 1), "0", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Dialog tests over the fixture company. Each test sets VlrPPRA and ParcelaPPRA, opens the
// instalments dialog over the CliPPRAP detail, and reads the saved due dates after the company is
// closed.
class DialogoParcelas : public DialogosFixture {
protected:
    // The dialog with `passo` while it is open.
    void abre(db::Table& t, const std::function<void(registers::TFrmCliPPRAP&)>& passo) {
        // Registered before AbreCliPPRAP because the dialog runs modally inside that call, and the
        // step only runs while the dialog is open.
        modal.expect("FrmCliPPRAP", [&](ui::Form& f) { passo(static_cast<registers::TFrmCliPPRAP&>(f)); });
        registers::AbreCliPPRAP(*sessao, t);
        // A pending count of zero proves the dialog was actually shown and the expected form was
        // used.
        EXPECT_EQ(modal.pending(), 0);
    }
    void valorPPRA(const char* valor, int parcelas) {
        sessao->Banco().exec("UPDATE CLIENTES SET VlrPPRA = ?, ParcelaPPRA = ? WHERE CodCli = ?",
                             {db::Currency::fromString(u(valor)).toDouble(), parcelas, kEmpresa});
        // The refresh makes the company dataset read the values just written to the table, so the
        // dialog starts from them.
        cli().Refresh();
    }
    QList<QDate> vencimentos() {
        QList<QDate> d;
        // The rows are ordered by due date, so the list compares in ascending order, whatever
        // order the dialog inserted them.
        for (const auto& r :
             sessao->Banco()
                 .select("SELECT DtaVencimento FROM CliPPRAP WHERE CodCli = ? ORDER BY DtaVencimento", {kEmpresa})
                 .rows)
            d << r.first().toDate();
        return d;
    }
};

// 1.000,00 in 3 on opening: three rows of 333,33 a month apart from today, the value untouched, all inside the
// company's transaction (the company is in edit), committed by the company's post.
TEST_F(DialogoParcelas, OpeningWithoutInstalmentsSplitsTheValueInsideTheCompanysTransaction) {
    valorPPRA("1000,00", 3);
    auto& t = detalhe("CliPPRAP");
    abre(t, [&](registers::TFrmCliPPRAP& f) {
        EXPECT_EQ(f.Caption(), "VeSk - Parcelas do PPRA");
        EXPECT_EQ(f.LbQtdeParcelas->text(), "3");
        EXPECT_EQ(f.LbVlrTotal->text(), "R$ 1.000,00");
        EXPECT_TRUE(f.Parcelas->BtnExcluir->isEnabled());
        EXPECT_FALSE(f.GerandoParcelas());
        ui::press(f.BtnOk);
    });
    // After "OK" the company is still in edit and the transaction is still open. Nothing is
    // committed until fechaEmpresa(true) posts the company.
    EXPECT_EQ(cli().State(), db::dsEdit);
    EXPECT_TRUE(emTransacao());
    EXPECT_EQ(cli()["VlrPPRA"].AsCurrency(), db::Currency(1000));
    EXPECT_EQ(cli()["ParcelaPPRA"].AsInteger(), 3);
    fechaEmpresa(true);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(vencimentos(), (QList<QDate>{QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10)}));
    // All three generated rows must hold 333,33 and Status '0'.
    EXPECT_EQ(linhas("CliPPRAP WHERE CodCli = ? AND VlrDocto = 333.33 AND Status = '0'", {kEmpresa}), 3);
}

// The company cancelled after the dialog: no instalment stays.
TEST_F(DialogoParcelas, CancellingTheCompanyUndoesTheGeneratedInstalments) {
    valorPPRA("900,00", 2);
    auto& t = detalhe("CliPPRAP");
    abre(t, [&](registers::TFrmCliPPRAP& f) { ui::press(f.BtnOk); });
    // Cancelling the company rolls back its transaction, and the instalments generated inside it
    // are rolled back with it.
    fechaEmpresa(false);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(linhas("CliPPRAP"), 0);
}

TEST_F(DialogoParcelas, NoValueOrNoCountGeneratesNothing) {
    // One pass has a zero value and one has a zero count. Each pass opens the detail and the
    // dialog again, and closes the company passing db::dsBrowse, because nothing was generated to
    // put it in edit.
    for (auto [valor, qtde] : {std::pair{"0,00", 3}, std::pair{"500,00", 0}}) {
        valorPPRA(valor, qtde);
        auto& t = detalhe("CliPPRAP");
        abre(t, [&](registers::TFrmCliPPRAP& f) {
            EXPECT_EQ(f.LbQtdeParcelas->text(), "0");
            EXPECT_FALSE(f.Parcelas->BtnExcluir->isEnabled());
            EXPECT_FALSE(f.Parcelas->BtnEditar->isEnabled());
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(linhas("CliPPRAP"), 0) << valor;
        fechaEmpresa(true, db::dsBrowse);
    }
}

// "Novo" after 31/01/2008: 29/02; after that, 29/03; the count on closing follows the rows.
TEST_F(DialogoParcelas, NewInstalmentsFollowTheLastDueDateAndTheCountFollowsTheRows) {
    // ParcelaPPRA is set to 7 but only one row exists. The count read after closing is 3 (one row
    // plus two new), which shows the count follows the rows, not the stored value.
    valorPPRA("100,00", 7);
    sessao->Banco().insertRow("CliPPRAP", {"CodCli", "DtaVencimento", "VlrDocto", "Status"},
                              {kEmpresa, QDate(2008, 1, 31), 100.0, "1"});
    auto& t = detalhe("CliPPRAP");
    abre(t, [&](registers::TFrmCliPPRAP& f) {
        ui::press(f.Parcelas->BtnNovo);
        EXPECT_EQ(t.State(), db::dsInsert);
        digitaNaGrade(*f.DBGridPPRAP, "Valor", "10,00");
        // The second "Novo" follows the row typed just before it, so its date is 29/03, one month
        // after 29/02, and not the 31st.
        ui::press(f.Parcelas->BtnNovo);
        digitaNaGrade(*f.DBGridPPRAP, "Valor", "20,00");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_EQ(cli()["ParcelaPPRA"].AsInteger(), 3);
    fechaEmpresa(true);
    EXPECT_EQ(vencimentos(), (QList<QDate>{QDate(2008, 1, 31), QDate(2008, 2, 29), QDate(2008, 3, 29)}));
    EXPECT_EQ(linhas("CliPPRAP WHERE VlrDocto IN (10, 20)"), 2);
}

// A due date typed twice: the engine's key message, the dialog stays open and the typed row with it.
TEST_F(DialogoParcelas, ADueDateTypedTwiceGetsTheKeysMessageAndKeepsTheDialog) {
    valorPPRA("100,00", 1);
    sessao->Banco().insertRow("CliPPRAP", {"CodCli", "DtaVencimento", "VlrDocto", "Status"},
                              {kEmpresa, QDate(2026, 4, 10), 100.0, "0"});
    auto& t = detalhe("CliPPRAP");
    abre(t, [&](registers::TFrmCliPPRAP& f) {
        ui::press(f.Parcelas->BtnNovo);
        // The same due date as the existing row, to trigger the duplicate-key error on "OK".
        t["DtaVencimento"].SetAsDate(QDate(2026, 4, 10));
        t["VlrDocto"].SetAsCurrency(db::Currency(5));
        messages.expectError(u("Chave duplicada na tabela CliPPRAP."));
        ui::press(f.BtnOk);
        // Delivers posted events so that any close queued by "OK" would have happened before
        // visibility is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t.State(), db::dsInsert);
        // A new date clears the conflict, so the second "OK" posts the row and closes the dialog.
        t["DtaVencimento"].SetAsDate(QDate(2026, 5, 10));
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CliPPRAP"), 2);
}

// Deleting takes the row's value off VlrPPRA; the only row left takes the whole value, whatever it said.
TEST_F(DialogoParcelas, DeletingSubtractsAndTheLastRowZeroesTheValue) {
    valorPPRA("1000,00", 3);
    auto& t = detalhe("CliPPRAP");
    abre(t, [&](registers::TFrmCliPPRAP& f) {
        // The first delete is answered "No", so no row is removed and the count stays 3.
        messages.expectQuestion(false, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.Parcelas->BtnExcluir);
        EXPECT_EQ(f.LbQtdeParcelas->text(), "3");
        // Each "Yes" deletes a row and subtracts its value: 1000,00 − 333,33 = 666,67, then
        // 333,34. The last row takes the whole remainder, so the total reaches 0,00 even though
        // that row held 333,33.
        for (const char* total : {"R$ 666,67", "R$ 333,34", "R$ 0,00"}) {
            messages.expectQuestion(true);
            ui::press(f.Parcelas->BtnExcluir);
            EXPECT_EQ(f.LbVlrTotal->text(), u(total));
        }
        EXPECT_EQ(f.LbQtdeParcelas->text(), "0");
        EXPECT_FALSE(f.Parcelas->BtnExcluir->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(cli()["ParcelaPPRA"].AsInteger(), 0);
    fechaEmpresa(true);
    // The zero total reaches the table only after the company is posted.
    EXPECT_EQ(valor("SELECT VlrPPRA FROM CLIENTES WHERE CodCli = ?", {kEmpresa}).toDouble(), 0.0);
}

}  // namespace
