/*
 * Tests the exams-done report in its history and billing variants, and the on-leave list, for
 * company 20 over GestaoFixture's sample data. Each test builds OpcoesRelatorio, constructs the
 * report over the session, and calls Prepare. It compares the pages with a golden file, the query
 * rows in order, the captions and chosen page texts.
 */
#include <gtest/gtest.h>

#include "GestaoFixture.h"
#include "ReportGolden.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Controls.h"
#include "reports/QRListFrmExame_Realiz.h"

namespace {

using reports::TQRListFrmExame_Realiz;

class EmployeeReports : public GestaoFixture {
protected:
    // Company 20 over all of February 2026. variante chooses between Historico and Cobranca.
    static common::OpcoesRelatorio fevereiro(int variante) {
        common::OpcoesRelatorio o;
        o.CodCli = 20;
        o.Inicio = QDate(2026, 2, 1);
        o.Fim = QDate(2026, 2, 28);
        o.Variante = variante;
        return o;
    }
    // Writes each row as CodFunc/CodExame in query order; employee 1 with exam 10 gives "1/10".
    static QStringList linhas(db::Query& q) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1/%2").arg(q["CodFunc"].AsInteger()).arg(q["CodExame"].AsInteger());
        return l;
    }
};

// Every exam of the month with its result; namesakes each under their own heading, numbered from 1.
TEST_F(EmployeeReports, HistoryGolden) {
    TQRListFrmExame_Realiz rel(*sessao, fevereiro(TQRListFrmExame_Realiz::Historico));
    const report::Pages pages = rel.Prepare();
    checkGolden("exames_historico.txt", pages);
    // Employees 1 and 7 share a name and are still listed apart, each with their own rows.
    EXPECT_EQ(linhas(rel.QryExameRealiz), (QStringList{"1/0", "1/10", "7/0", "7/11", "2/0", "5/10", "5/11"}));
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE HISTÓRICO DOS EXAMES REALIZADOS");
    EXPECT_EQ(rel.QRLbPeriodo->Caption, "Período : 01/02/2026 a 28/02/2026");
    EXPECT_EQ(rel.QRLbTotal->Caption, "7");
    // The history variant has no value-total label, so the pointer is null.
    EXPECT_EQ(rel.QRLbValorTotal, nullptr);
    const QStringList t = textsOf(pages);
    EXPECT_EQ(t.count("Nome:"), 4);  // ANA 1, ANA 7, BRUNO, EVA
    EXPECT_EQ(t.count("Resultado"), 4);
    EXPECT_EQ(t.count("Valor"), 0);
    EXPECT_TRUE(t.contains("Alterado"));
    EXPECT_FALSE(t.contains("Mudança de Função"));
    EXPECT_TRUE(t.contains("Demissional"));
    EXPECT_TRUE(t.contains("PRODUCAO"));
}

// Covered exams done here and not left undone, with their prices and the exact total.
TEST_F(EmployeeReports, BillingGolden) {
    TQRListFrmExame_Realiz rel(*sessao, fevereiro(TQRListFrmExame_Realiz::Cobranca));
    const report::Pages pages = rel.Prepare();
    checkGolden("exames_cobranca.txt", pages);
    // Billing keeps four of the history's seven rows.
    EXPECT_EQ(linhas(rel.QryExameRealiz), (QStringList{"1/0", "1/10", "7/0", "2/0"}));
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE COBRANÇA DOS EXAMES REALIZADOS");
    EXPECT_EQ(rel.QRLbTotal->Caption, "4");
    // The total is compared as an exact Currency, and the label must show the same amount through
    // FormataMoeda.
    EXPECT_EQ(rel.ValorTotal, db::Currency::fromUnits(1573500));
    EXPECT_EQ(rel.QRLbValorTotal->Caption, common::FormataMoeda(db::Currency::fromUnits(1573500)));
    const QStringList t = textsOf(pages);
    EXPECT_EQ(t.count("Resultado"), 0);
    EXPECT_FALSE(t.contains("Normal"));
    EXPECT_TRUE(t.contains(common::FormataMoeda(db::Currency::fromUnits(123500))));
}

// Open leaves by name: "Ocup" or "Assist", an expected return already past in red; a closed leave is not
// listed.
TEST_F(EmployeeReports, OnLeaveGolden) {
    // Only the company is set; this list is given no period.
    common::OpcoesRelatorio o;
    o.CodCli = 20;
    reports::TQRListFrmFunc_Afastados rel(*sessao, o);
    const report::Pages pages = rel.Prepare();
    checkGolden("afastados.txt", pages);
    QList<int> codigos;
    for (rel.QryAbsentei.First(); !rel.QryAbsentei.Eof(); rel.QryAbsentei.Next())
        codigos << rel.QryAbsentei["CODFUNC"].AsInteger();
    // Only employees 1 and 5 are listed, in this order.
    EXPECT_EQ(codigos, (QList<int>{1, 5}));
    EXPECT_EQ(rel.QRLbTotal->Caption, "2");
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("Ocup"));
    EXPECT_TRUE(t.contains("Assist"));
    EXPECT_TRUE(t.contains("CONSULTA"));
    EXPECT_TRUE(t.contains("12.345.678/0001-90"));
}

}  // namespace
