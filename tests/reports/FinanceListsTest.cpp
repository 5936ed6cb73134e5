/*
 * Tests the receivables and movement report and the invoices report over rows that SetUp adds to
 * the sample data. The added rows are two bank accounts, five receivables, three movements and
 * three invoices, plus a company that shares its code with a provider. Most tests read Query1 as
 * CodDocto:Nome pairs or as CodNF values and compare them in order. The rest prepare pages for
 * golden files, captions and totals.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "platform/report/Controls.h"
#include "reports/QRListFormCtaRecebidas.h"
#include "reports/QRListFrmRel_Notas.h"
#include "common/TextosRelatorio.h"

namespace {

using reports::TQRListFormCtaRecebidas;
using reports::ValoresImpressao;

// Receivables and movements of companies and providers over two bank accounts (one without a number).
class FinanceLists : public ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        auto& b = sessao->Banco();
        // Provider 1 gets Status '0' and provider 2 gets Status '1'.
        b.exec("update Prestado set Status = '0' where CodPrestadora = 1");
        b.exec("update Prestado set Status = '1' where CodPrestadora = 2");
        b.insertRow("Clientes", {"CodCli", "Nome", "Status"}, {2, "EMPRESA DOIS", "1"});  // same code as provider 2
        b.insertRow("CtaBanco", {"CodCtaInt", "BancoNome", "ContaNumero", "ContaDigito"}, {1, "BANCO UM", "12345", "6"});
        // This account has no number, so its heading is only the bank's name.
        b.insertRow("CtaBanco", {"CodCtaInt", "BancoNome"}, {2, "CAIXA INTERNO"});
        const QStringList rec{"CodDoctoInt", "CodCtaInt", "CodDocto", "Parcela", "CodCli", "CodNF", "DtaVencimento",
                              "VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrTxBanco", "TipoCliente",
                              "Status"};
        // Document 100 totals 1000 + 2,50 - (10 + 20 + 15 + 5) = 952,50. It falls due on 9 March,
        // one day before the day the Hoje case treats as today.
        b.insertRow("CtaRec", rec, {1, 1, "100", "01", 10, 55, "2026-03-09", 1000.0, 10.0, 20.0, 15.0, 5.0, 2.5, "1", "0"});
        b.insertRow("CtaRec", rec, {2, 2, "101", nulo(), 11, nulo(), "2026-03-10", 200.0, 0, 0, 0, 0, 0, "1", "1"});
        b.insertRow("CtaRec", rec, {3, 1, "102", "02", 13, nulo(), "2026-03-20", 300.0, 0, 0, 0, 0, 0, "1", "0"});
        // TipoCliente '0' rows are read as providers. Documents 103 and 104 list under CLINICA
        // VESK and OUTRA PRESTADORA, never under the companies coded 1 and 2.
        b.insertRow("CtaRec", rec, {4, 2, "103", nulo(), 1, nulo(), "2026-03-05", 400.0, 0, 0, 0, 0, 0, "0", "0"});
        b.insertRow("CtaRec", rec, {5, 1, "104", nulo(), 2, nulo(), "2026-03-06", 500.0, 0, 0, 0, 0, 0, "0", "0"});
        const QStringList mov{"CodDoctoInt", "CodCtaInt", "CodDocto", "Parcela", "CodCliFor", "DtaVencimento",
                              "VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrTxBanco", "DtaEfetiva",
                              "VlrEfetivo", "TipoCliente"};
        b.insertRow("CtaMov", mov, {6, 1, "200", nulo(), 10, "2026-03-01", 100.0, 0, 0, 0, 0, 0, "2026-03-02", 100.0, "1"});
        // Received 90 against a value of 100, the one movement shown in bold. The three received
        // amounts add up to 100 + 90 + 50 = 240.
        b.insertRow("CtaMov", mov, {7, 1, "201", nulo(), 12, "2026-03-01", 100.0, 0, 0, 0, 0, 0, "2026-03-03", 90.0, "1"});
        b.insertRow("CtaMov", mov, {8, 2, "202", nulo(), 1, "2026-03-01", 50.0, 0, 0, 0, 0, 0, "2026-03-04", 50.0, "0"});
        // The net values are 1000 - 30 - 50 - 15 = 905, then 500 - 25 - 10 = 465, then 300.
        // Together they give the 1670 that InvoicesGolden expects.
        const QStringList nf{"CodNFInt", "CodNF", "CodCli", "VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto",
                             "DtaEmissao", "TipoCliente", "Status"};
        b.insertRow("NF", nf, {1, 900, 10, 1000.0, 30.0, 50.0, 15.0, 0, "2026-03-02", "1", "0"});
        b.insertRow("NF", nf, {2, 899, 1, 500.0, 0, 25.0, 0, 10.0, "2026-03-02", "0", "0"});
        b.insertRow("NF", nf, {3, 901, 11, 300.0, 0, 0, 0, 0, "2026-03-01", "1", "1"});
    }
    // Every contract status and every situation, so each test narrows only the fields it sets.
    static ValoresImpressao valores(int item) {
        ValoresImpressao v;
        v.Item = item;
        v.Contrato = ValoresImpressao::ContratoTodos;
        v.Situacao = TQRListFormCtaRecebidas::SituacaoTodos;
        return v;
    }
    static void periodo(ValoresImpressao& v, QDate ini, QDate fin) {
        v.DtaIni = ini;
        v.DtaFin = fin;
        v.TextoDtaIni = ini.toString("dd/MM/yyyy");
        v.TextoDtaFin = fin.toString("dd/MM/yyyy");
    }
    // codigo picks the column shown before the name; CodDocto by default.
    static QStringList linhas(db::Query& q, const char* codigo = "CodDocto") {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q[codigo].AsString() + ":" + q["Nome"].AsString();
        return out;
    }
};

// situacao is 3 in every case but the last. With 0, document 101, which has Status '1', drops out.
struct CasoReceber {
    const char* nome;
    int contrato;
    std::optional<int> empresa;
    std::optional<int> conta;
    int situacao;
    QStringList linhas;  // by due date
};

class FinanceReceivables : public FinanceLists, public ::testing::WithParamInterface<CasoReceber> {};

// Each receivable under its own debtor: a provider's never under the company of the same code.
TEST_P(FinanceReceivables, DebtorsAndFilters) {
    const CasoReceber& c = GetParam();
    ValoresImpressao v = valores(TQRListFormCtaRecebidas::ItemContasReceber);
    v.Contrato = c.contrato;
    v.CodCli = c.empresa;
    v.CodContaInt = c.conta;
    v.Situacao = c.situacao;
    TQRListFormCtaRecebidas rel(*sessao, v);
    // Query1 is read without Prepare.
    EXPECT_EQ(linhas(rel.Query1), c.linhas);
}

// EmpresaDoisTodos is empty because document 104 belongs to provider 2, not to company 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, FinanceReceivables,
    ::testing::Values(
        CasoReceber{"ComContrato", 0, std::nullopt, std::nullopt, 3,
                    {"103:CLINICA VESK", "100:ALFA LTDA", "101:BETA SA"}},
        CasoReceber{"Cancelada", 1, std::nullopt, std::nullopt, 3, {"104:OUTRA PRESTADORA"}},
        CasoReceber{"Todos", 4, std::nullopt, std::nullopt, 3,
                    {"103:CLINICA VESK", "104:OUTRA PRESTADORA", "100:ALFA LTDA", "101:BETA SA", "102:DELTA BLOQUEADA"}},
        CasoReceber{"EmpresaDoisTodos", 4, 2, std::nullopt, 3, {}},
        CasoReceber{"Empresa", 4, 10, std::nullopt, 3, {"100:ALFA LTDA"}},
        CasoReceber{"ContaBloqueada", 3, std::nullopt, 1, 3, {"102:DELTA BLOQUEADA"}},
        CasoReceber{"ComContratoEmCarteira", 0, std::nullopt, std::nullopt, 0, {"103:CLINICA VESK", "100:ALFA LTDA"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinanceLists, ReceivablesGroupedByAccountGolden) {
    ValoresImpressao v = valores(TQRListFormCtaRecebidas::ItemContasReceber);
    // CheckBox1 groups the receivables under their bank accounts.
    v.CheckBox1 = true;
    TQRListFormCtaRecebidas rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("contas_receber_por_banco.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("BANCO UM Cta:12345-6"));
    EXPECT_TRUE(t.contains("CAIXA INTERNO"));  // no number: the bank's name alone
    EXPECT_TRUE(t.contains("100/01"));
    EXPECT_TRUE(t.contains("R$ 952,50"));  // 1000 + 2,50 - (10 + 20 + 15 + 5)
    EXPECT_TRUE(t.contains("1 Dia(s)"));   // due yesterday
    EXPECT_EQ(rel.Title, "Vesk - FinanceiroContas a Receber");
}

struct CasoPeriodo {
    const char* nome;
    QDate fin;
    const char* titulo;
};

class FinanceDefaulters : public FinanceLists, public ::testing::WithParamInterface<CasoPeriodo> {};

// An end date up to 10 March gives the defaulters title. 11 March gives the receivables title.
TEST_P(FinanceDefaulters, PastPeriodHeading) {
    ValoresImpressao v = valores(TQRListFormCtaRecebidas::ItemContasReceber);
    periodo(v, QDate(2026, 3, 1), GetParam().fin);
    TQRListFormCtaRecebidas rel(*sessao, v);
    EXPECT_EQ(rel.QRLbTitulo->Caption, QString::fromUtf8(GetParam().titulo));
}

INSTANTIATE_TEST_SUITE_P(Casos, FinanceDefaulters,
                         ::testing::Values(CasoPeriodo{"Passado", QDate(2026, 3, 9), "Relatório de Inadimplentes"},
                                           CasoPeriodo{"Hoje", QDate(2026, 3, 10), "Relatório de Inadimplentes"},
                                           CasoPeriodo{"Futuro", QDate(2026, 3, 11), "Contas a Receber"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinanceLists, MovementGolden) {
    ValoresImpressao v = valores(TQRListFormCtaRecebidas::ItemMovimento);
    periodo(v, QDate(2026, 3, 1), QDate(2026, 3, 31));
    TQRListFormCtaRecebidas rel(*sessao, v);
    // The rows are checked before Prepare, then the pages after it.
    EXPECT_EQ(linhas(rel.Query1), QStringList({"200:ALFA LTDA", "201:GAMA ME", "202:CLINICA VESK"}));
    const report::Pages pages = rel.Prepare();
    checkGolden("movimento.txt", pages);
    // 240 is the sum of the three received amounts.
    EXPECT_EQ(rel.QRLbRecebidoGeral->Caption, "R$ 240,00");
}

// The received amount is bold only when it differs from the document's value.
TEST_F(FinanceLists, MovementReceivedBoldWhenItDiffers) {
    // No period is set, and the movements are still listed.
    ValoresImpressao v = valores(TQRListFormCtaRecebidas::ItemMovimento);
    TQRListFormCtaRecebidas rel(*sessao, v);
    const QString dump = report::dumpPages(rel.Prepare());
    // In the page dump, "/10b" marks a bold size-10 font and "/10" a regular one.
    EXPECT_TRUE(dump.contains(QRegularExpression("/10b #000000 right \"R\\$ 90,00\"")));
    EXPECT_TRUE(dump.contains(QRegularExpression("/10 #000000 right \"R\\$ 50,00\"")));
}

TEST_F(FinanceLists, InvoicesGolden) {
    // Only the situation is set for the invoices report.
    ValoresImpressao v;
    v.Situacao = reports::TQRListFrmRel_Notas::SituacaoTodos;
    reports::TQRListFrmRel_Notas rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("notas.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("CLINICA VESK"));  // a provider debtor
    EXPECT_EQ(rel.Geral.Liquido, db::Currency::fromDouble(1670));
}

struct CasoNotas {
    const char* nome;
    int situacao;
    bool periodo;
    QList<int> notas;
};

class FinanceInvoices : public FinanceLists, public ::testing::WithParamInterface<CasoNotas> {};

TEST_P(FinanceInvoices, StateAndPeriod) {
    ValoresImpressao v;
    v.Situacao = GetParam().situacao;
    if (GetParam().periodo)
        periodo(v, QDate(2026, 3, 2), QDate(2026, 3, 31));
    reports::TQRListFrmRel_Notas rel(*sessao, v);
    QList<int> notas;
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        notas << rel.Query1["CodNF"].AsInteger();
    EXPECT_EQ(notas, GetParam().notas);
}

// The expected orders put 901, issued on 1 March, before the two invoices of 2 March. A period
// starting on 2 March drops it.
INSTANTIATE_TEST_SUITE_P(Casos, FinanceInvoices,
                         ::testing::Values(CasoNotas{"Todas", 2, false, {901, 899, 900}},
                                           CasoNotas{"Normais", 0, false, {899, 900}},
                                           CasoNotas{"Canceladas", 1, false, {901}},
                                           CasoNotas{"PeriodoTodas", 2, true, {899, 900}}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Money, PtBrCurrencyWhateverTheLocale) {
    // The format is fixed: a dot for thousands, a comma for decimals, and the minus sign before
    // "R$".
    EXPECT_EQ(common::FormataMoeda(db::Currency::fromDouble(1234.5)), "R$ 1.234,50");
    EXPECT_EQ(common::FormataMoeda(db::Currency()), "R$ 0,00");
    EXPECT_EQ(common::FormataMoeda(db::Currency::fromDouble(-2.25)), "-R$ 2,25");
}

}  // namespace
