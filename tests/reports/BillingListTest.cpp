/*
 * Tests the billing-period legend that PeriodoCobrancaDoDia builds from today's date, the due day
 * and the closing day, and the billing employee report TQRLFrmFunc_Cobr run against the
 * GestaoFixture session. Each report test builds options from a client code and optional dates,
 * calls Prepare, then reads the report's billed, dismissed and admitted queries back by CodFunc,
 * along with captions, the amount and golden page text. Parameterized cases use their nome field
 * as the gtest name suffix.
 */
#include <gtest/gtest.h>

#include "GestaoFixture.h"
#include "ReportGolden.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Controls.h"
#include "reports/QRLFrmFunc_Cobr.h"
#include "reports/regras/PeriodoCobranca.h"

namespace {

using reports::PeriodoCobrancaDoDia;

// One legend case. A fechamento of 0 gives a due-day-to-due-day period. Any other value gives the
// closing-day period followed by a "Vencimento" date.
struct CasoPeriodoBilling {
    const char* nome;
    QDate hoje;
    int vencimento, fechamento;
    const char* legenda;
};

class BillingPeriod : public ::testing::TestWithParam<CasoPeriodoBilling> {};

TEST_P(BillingPeriod, FromTheCompanysDays) {
    const CasoPeriodoBilling& c = GetParam();
    // The expected text is decoded as UTF-8 because it contains "até". Closing-day legends have
    // two spaces before the end date, and the expected strings must keep them.
    EXPECT_EQ(PeriodoCobrancaDoDia(c.hoje, c.vencimento, c.fechamento).Legenda, QString::fromUtf8(c.legenda));
}

// Example: on 15/03/2008 with due day 10, the day has passed, so the period is 10/03 to 10/04. On
// 05/03 it is 10/02 to 10/03. With due day 31, the start is clipped to 29/02 in leap-year
// February.
INSTANTIATE_TEST_SUITE_P(
    Casos, BillingPeriod,
    ::testing::Values(
        CasoPeriodoBilling{"DueDayPassed", QDate(2008, 3, 15), 10, 0, "Data Inicial : 10/03/2008 até 10/04/2008"},
        CasoPeriodoBilling{"DueDayAhead", QDate(2008, 3, 5), 10, 0, "Data Inicial : 10/02/2008 até 10/03/2008"},
        CasoPeriodoBilling{"JanuaryBackToDecember", QDate(2009, 1, 5), 10, 0, "Data Inicial : 10/12/2008 até 10/01/2009"},
        CasoPeriodoBilling{"DecemberOnToJanuary", QDate(2008, 12, 15), 10, 0, "Data Inicial : 10/12/2008 até 10/01/2009"},
        CasoPeriodoBilling{"DueDay31ClippedBothEnds", QDate(2008, 3, 5), 31, 0, "Data Inicial : 29/02/2008 até 31/03/2008"},
        CasoPeriodoBilling{"ClosingPassed", QDate(2008, 3, 25), 10, 20,
                    "Data Inicial : 21/02/2008 até  20/03/2008 - Vencimento: 10/04/2008"},
        CasoPeriodoBilling{"ClosingAhead", QDate(2008, 3, 15), 10, 20,
                    "Data Inicial : 21/01/2008 até  20/02/2008 - Vencimento: 10/04/2008"},
        CasoPeriodoBilling{"ClosingDay1WholePreviousMonth", QDate(2008, 3, 15), 10, 1,
                    "Data Inicial : 01/02/2008 até  29/02/2008 - Vencimento: 10/04/2008"},
        CasoPeriodoBilling{"ClosingDay31InApril", QDate(2008, 5, 5), 10, 31,
                    "Data Inicial : 31/03/2008 até  30/04/2008 - Vencimento: 10/05/2008"},
        CasoPeriodoBilling{"ClosingInJanuaryDueInDecember", QDate(2008, 12, 25), 20, 20,
                    "Data Inicial : 21/11/2008 até  20/12/2008 - Vencimento: 20/01/2009"}),
    [](const auto& info) { return std::string(info.param.nome); });

class BillingList : public GestaoFixture {
protected:
    // A default QDate is null. With both dates null, the report derives the period from the
    // client's days, as the branch cases show.
    static common::OpcoesRelatorio opcoes(int codCli, QDate ini = {}, QDate fin = {}) {
        common::OpcoesRelatorio o;
        o.CodCli = codCli;
        o.Inicio = ini;
        o.Fim = fin;
        return o;
    }
    // Calls First before walking the rows, so this works after Prepare has already moved the
    // cursor. The returned order is the query's row order, and the tests compare it exactly.
    static QList<int> codigos(db::Query& q) {
        QList<int> c;
        for (q.First(); !q.Eof(); q.Next())
            c << q["CodFunc"].AsInteger();
        return c;
    }
};

// February typed: the active billable ones, the other bond included, and those dismissed from its start on;
// one dismissal and one admission in the month. The employee kept out of billing and dismissed in the month
// is neither billed nor listed as dismissed.
TEST_F(BillingList, TypedPeriodGolden) {
    reports::TQRLFrmFunc_Cobr rel(*sessao, opcoes(20, QDate(2026, 2, 1), QDate(2026, 2, 28)));
    const report::Pages pages = rel.Prepare();
    checkGolden("cobranca_periodo.txt", pages);
    // The order 1, 7, 2, … is the report's row order, not numeric order.
    EXPECT_EQ(codigos(rel.QryFunc), (QList<int>{1, 7, 2, 3, 5, 6}));
    EXPECT_EQ(codigos(rel.QryFuncDem), QList<int>{2});
    EXPECT_EQ(codigos(rel.QryFuncAdm), QList<int>{5});
    EXPECT_EQ(rel.QRLbPeriodo->Caption, "Data Inicial : 01/02/2026 até 28/02/2026");
    EXPECT_EQ(rel.QRLbQtde->Caption, "6");
    // For client 20, both cases price each billed row at 10: six rows give 60 here and five rows
    // give 50 below.
    EXPECT_EQ(rel.Valor, db::Currency(60));
    EXPECT_EQ(rel.QRLbQtdeDem->Caption, "1");
    EXPECT_EQ(rel.QRLbQtdeAdm->Caption, "1");
    EXPECT_EQ(pages.title, "Vesk - Listagem de Funcionários - Cobrança");
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("12.345.678/0001-90"));
    // Searches every text on the pages, so the employee kept out of billing must not appear
    // anywhere.
    EXPECT_FALSE(t.contains("DANIEL NAO COBRAR"));
}

// Null ini and fin mean no typed period. The three lists hold expected CodFunc values in row
// order.
struct CasoRamo {
    const char* nome;
    int codCli;
    QDate ini, fin;
    QList<int> cobrados, demitidos, admitidos;
    db::Currency valor;
    const char* periodo;
};

// Combines the fixture with WithParamInterface so the parameterized test gets the database
// session.
class BillingBranches : public BillingList, public ::testing::WithParamInterface<CasoRamo> {};

// Rows and amount per branch; today is 10/03/2026.
TEST_P(BillingBranches, RowsAndAmount) {
    const CasoRamo& c = GetParam();
    reports::TQRLFrmFunc_Cobr rel(*sessao, opcoes(c.codCli, c.ini, c.fin));
    const report::Pages pages = rel.Prepare();
    EXPECT_EQ(codigos(rel.QryFunc), c.cobrados);
    EXPECT_EQ(codigos(rel.QryFuncDem), c.demitidos);
    EXPECT_EQ(codigos(rel.QryFuncAdm), c.admitidos);
    // Client 21 yields 500 with one billed row or two, so its amount does not scale with rows.
    // Client 22 yields 0.
    EXPECT_EQ(rel.Valor, c.valor);
    EXPECT_EQ(rel.QRLbPeriodo->Caption, QString::fromUtf8(c.periodo));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BillingBranches,
    ::testing::Values(
        // Due on the 10th, today the 10th: 10/02 to 10/03; registered by its end, active and billable.
        CasoRamo{"NoPeriodActiveOnly", 20, {}, {}, {1, 7, 5, 6, 9}, {2, 3}, {5, 9}, db::Currency(50),
                 "Data Inicial : 10/02/2026 até 10/03/2026"},
        // Closing on the 20th: 21/01 to 20/02, due 10/03; the dismissed of the period billed too (none then).
        CasoRamo{"ClosingDayClosedValue", 21, {}, {}, {1}, {}, {}, db::Currency(500),
                 "Data Inicial : 21/01/2026 até  20/02/2026 - Vencimento: 10/03/2026"},
        CasoRamo{"ClosingDayDismissedInPeriodBilled", 21, QDate(2026, 3, 1), QDate(2026, 3, 31), {1, 2}, {2}, {},
                 db::Currency(500), "Data Inicial : 01/03/2026 até 31/03/2026"},
        CasoRamo{"PerExamBillsNothing", 22, QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, {}, db::Currency(0),
                 "Data Inicial : 01/03/2026 até 31/03/2026"}),
    [](const auto& info) { return std::string(info.param.nome); });

// An empty dismissed list prints its title and "Quantidade:" 0, without column titles.
TEST_F(BillingList, EmptyListPrintsTitleAndZeroOnly) {
    // Client 22 in March has no rows in any of the three lists.
    reports::TQRLFrmFunc_Cobr rel(*sessao, opcoes(22, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const report::Pages pages = rel.Prepare();
    checkGolden("cobranca_vazia.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("Funcionários Demitidos"));
    EXPECT_TRUE(t.contains("Funcionários Admitidos"));
    EXPECT_EQ(t.count("Funcionário"), 1);  // the first list's column title only
    EXPECT_EQ(t.count("Quantidade:"), 2);
    EXPECT_EQ(rel.QRLbQtdeDem->Caption, "0");
    // The expected caption comes from the shared money formatter rather than a fixed literal.
    EXPECT_EQ(rel.QRLbValor->Caption, common::FormataMoeda(db::Currency(0)));
}

}  // namespace
