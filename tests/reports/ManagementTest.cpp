/*
 * Tests the management reports on the GestaoFixture data: PPRA costs (TQRListConfPPRA), number of
 * lives (TQRListGerencVidas) and exam costs (TQRListFrmExame_Custo). Each report is built from the
 * options of one month and then prepared. Each is checked in three ways: its page texts against a
 * golden file, the counters and totals it holds after Prepare, and the rows left in its query,
 * walked from First to Eof. The second namespace registers the report factories with a fake
 * printing, then asks for reports by name with a company form's options.
 */
#include <gtest/gtest.h>

#include "GestaoFixture.h"
#include "ReportGolden.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Controls.h"
#include "reports/QRListFrmExame_Custo.h"
#include "reports/QRListGerencia.h"
#include "reports/RegistraFormularios.h"
#include "common/FabricasFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

namespace {

using reports::ValoresImpressao;

class Management : public GestaoFixture {
protected:
    // The item number picks the report's options. These tests pass 5 for PPRA costs, 7 for lives
    // and 12 for exam costs, always with February 2026.
    static ValoresImpressao fevereiro(int item) { return umMes(item, QDate(2026, 2, 1)); }
    // Currency(315) and fromUnits(315 * 10000) are compared as the same value below, so one unit
    // takes 10000 of fromUnits.
    static QString money(qint64 reais) { return common::FormataMoeda(db::Currency::fromUnits(reais * 10000)); }
    // The text printed after `title`.
    static QString after(const QStringList& t, const QString& title) {
        const qsizetype i = t.indexOf(title);
        return i >= 0 && i + 1 < t.size() ? t.at(i + 1) : QStringLiteral("<none>");
    }
};

// Per employee at 15,00: ZETA pays for its contract's 20 (12 surveyed, 5 active), ETA for its 1 active; IOTA is
// cancelled and costs nothing.
TEST_F(Management, PpraCostsGolden) {
    // Worked: Pagos 21 is ZETA's 20 plus ETA's 1, and Total 315 is 21 × 15. money(300) is ZETA's
    // own 20 × 15.
    ValoresImpressao v = fevereiro(5);
    v.CodContaInt = 30;
    v.DscConta = QStringLiteral("ENGENHARIA POR FUNCIONARIO");
    reports::TQRListConfPPRA rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("custos_ppra.txt", pages);
    EXPECT_EQ(rel.Ativas, 2);
    EXPECT_EQ(rel.Canceladas, 1);
    EXPECT_EQ(rel.Levantados, 19);
    EXPECT_EQ(rel.Pagos, 21);
    EXPECT_EQ(rel.Total, db::Currency(315));
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("ENGENHARIA POR FUNCIONARIO"));
    EXPECT_TRUE(t.contains(money(300)));
    // These are renewal texts in RenovacaoPPRA's form: the month of a PPRA followed by the next
    // year.
    EXPECT_TRUE(t.contains("DEZ/2009"));
    EXPECT_TRUE(t.contains("MAR/2026"));
    EXPECT_TRUE(t.contains("CANCELADO"));
    EXPECT_EQ(after(t, "Nro. Diferença de Func.:"), "2");
    EXPECT_EQ(after(t, "Valor Total:"), money(315));
}

// firma goes to CodContaInt and contrato to Contrato. empresas lists the CodCli values expected in
// the query, in order, and total is in whole units.
struct CasoPPRA {
    const char* nome;
    int firma;
    int contrato;
    QList<int> empresas;
    qint64 total;
};

class PpraFilters : public Management, public ::testing::WithParamInterface<CasoPPRA> {};

TEST_P(PpraFilters, FirmContractAndValue) {
    const CasoPPRA& c = GetParam();
    ValoresImpressao v = fevereiro(5);
    v.CodContaInt = c.firma;
    v.Contrato = c.contrato;
    reports::TQRListConfPPRA rel(*sessao, v);
    rel.Prepare();
    QList<int> codigos;
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        codigos << rel.Query1["CodCli"].AsInteger();
    EXPECT_EQ(codigos, c.empresas);
    EXPECT_EQ(rel.Total, db::Currency::fromUnits(c.total * 10000));
}

// Firm 30 with contract 0 gives companies 20 and 21 at 315; with contract 1, only the cancelled
// 23, at 0. Firm 31, with every contract, gives no rows.
INSTANTIATE_TEST_SUITE_P(
    Casos, PpraFilters,
    ::testing::Values(CasoPPRA{"WithContract", 30, 0, {20, 21}, 315},
                      CasoPPRA{"Cancelled", 30, 1, {23}, 0},
                      CasoPPRA{"OtherFirmNone", 31, ValoresImpressao::ContratoTodos, {}, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(PpraRenewal, MonthAndNextYear) {
    EXPECT_EQ(reports::RenovacaoPPRA(QDate(2008, 12, 15)), "DEZ/2009");
    EXPECT_EQ(reports::RenovacaoPPRA(QDate(2008, 3, 1)), "MAR/2009");
    // An invalid date gives an empty text, not a month.
    EXPECT_EQ(reports::RenovacaoPPRA(QDate()), "");
}

// ini and fin replace February's dates. The three counts are the totals the report keeps.
struct CasoVidas {
    const char* nome;
    QDate ini, fin;
    QList<int> empresas;
    int funcionarios, demissionais, admissionais;
};

class Lives : public Management, public ::testing::WithParamInterface<CasoVidas> {};

// A past February counts those there at some time in it: CARLA, dismissed in March, and IOTA, whose contract
// ended in March, too. ZETA's 8 count as its contract's 10. Ending today: contracts and active employees.
TEST_P(Lives, CompaniesEmployeesAndAttendances) {
    // Empresas must equal the number of rows in Query1, so the counter and the query agree.
    const CasoVidas& c = GetParam();
    ValoresImpressao v = fevereiro(7);
    v.DtaIni = c.ini;
    v.DtaFin = c.fin;
    reports::TQRListGerencVidas rel(*sessao, v);
    rel.Prepare();
    QList<int> codigos;
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        codigos << rel.Query1["CodCli"].AsInteger();
    EXPECT_EQ(codigos, c.empresas);
    EXPECT_EQ(rel.Empresas, int(c.empresas.size()));
    EXPECT_EQ(rel.Funcionarios, c.funcionarios);
    EXPECT_EQ(rel.Demissionais, c.demissionais);
    EXPECT_EQ(rel.Admissionais, c.admissionais);
}

// PastPeriod: all four contract companies and 12 employees. EndingToday: 3 + 1 + 10 + 1 = 15.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lives,
    ::testing::Values(CasoVidas{"PastPeriod", QDate(2026, 2, 1), QDate(2026, 2, 28), {20, 21, 22, 23}, 12, 1, 2},
                      // ALFA 3 and BETA 1 active (any bond), ZETA its minimum 10, ETA 1.
                      CasoVidas{"EndingToday", QDate(2026, 3, 1), QDate(2026, 3, 10), {10, 11, 12, 14, 20, 21, 22},
                                3 + 1 + 10 + 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Management, LivesGolden) {
    reports::TQRListGerencVidas rel(*sessao, fevereiro(7));
    const report::Pages pages = rel.Prepare();
    checkGolden("numero_vidas.txt", pages);
    const QStringList t = textsOf(pages);
    // The period label prints the whole of February from the options.
    EXPECT_EQ(rel.QRLbPeriodo->Caption, "Período : 01/02/2026 a 28/02/2026");
    EXPECT_EQ(after(t, "Total de Funcionários:"), "12");
    // Exactly one "N" is printed, and it belongs to IOTA.
    EXPECT_EQ(t.count("N"), 1);  // IOTA has no contract
}

struct CasoCusto {
    const char* nome;
    int onde;
    std::optional<int> codigo;
    // Per the cases, Realizacao 1 rows come under the laboratory and Realizacao 3 rows under the
    // clinics.
    QStringList grupos;  // CodLaboratorio/Realizacao/CodExame per row
    int exames;
    qint64 total;
};

class ExamCosts : public Management, public ::testing::WithParamInterface<CasoCusto> {};

// The laboratory and the clinic numbered 1 each head their own group; a laboratory exam without a price row
// costs 0 and counts; the clinical exam at a clinic costs the clinic's own price.
TEST_P(ExamCosts, RowsCountAndTotal) {
    const CasoCusto& c = GetParam();
    ValoresImpressao v = fevereiro(12);
    v.ExameCusto = c.onde;
    v.CodCli = c.codigo;
    reports::TQRListFrmExame_Custo rel(*sessao, v);
    rel.Prepare();
    QStringList linhas;
    for (rel.QryExameCusto.First(); !rel.QryExameCusto.Eof(); rel.QryExameCusto.Next())
        linhas << QStringLiteral("%1/%2/%3")
                      .arg(rel.QryExameCusto["CodLaboratorio"].AsInteger())
                      .arg(rel.QryExameCusto["Realizacao"].AsString())
                      .arg(rel.QryExameCusto["CodExame"].AsInteger());
    EXPECT_EQ(linhas, c.grupos);
    EXPECT_EQ(rel.Exames, c.exames);
    EXPECT_EQ(rel.Total, db::Currency::fromUnits(c.total * 10000));
}

// Worked: all six exams cost 153. Laboratory 1's two cost 8, which leaves 145 for the clinics'
// four. Laboratory 2 has no rows and no cost.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExamCosts,
    ::testing::Values(CasoCusto{"Todos", ValoresImpressao::ExameCustoTodos, std::nullopt,
                                {"1/1/10", "1/1/11", "1/3/0", "1/3/0", "1/3/0", "1/3/11"}, 6, 153},
                      CasoCusto{"TodosIgnoresTheCode", ValoresImpressao::ExameCustoTodos, 7,
                                {"1/1/10", "1/1/11", "1/3/0", "1/3/0", "1/3/0", "1/3/11"}, 6, 153},
                      CasoCusto{"Laboratory1", ValoresImpressao::ExameCustoLaboratorio, 1, {"1/1/10", "1/1/11"}, 2, 8},
                      CasoCusto{"LaboratoryOther", ValoresImpressao::ExameCustoLaboratorio, 2, {}, 0, 0},
                      CasoCusto{"Clinics", ValoresImpressao::ExameCustoCredenciada, std::nullopt,
                                {"1/3/0", "1/3/0", "1/3/0", "1/3/11"}, 4, 145}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Management, ExamCostsGeneralGolden) {
    reports::TQRListFrmExame_Custo rel(*sessao, fevereiro(12));
    const report::Pages pages = rel.Prepare();
    checkGolden("custo_exames_geral.txt", pages);
    // Variant 12's options print the general title. The company form's variant 6 prints the title
    // without "GERAL".
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO GERAL DE ANÁLISE DE CUSTOS DOS EXAMES");
    const QStringList t = textsOf(pages);
    // Each place prints its heading once, as its group's head.
    EXPECT_EQ(t.count("Laboratório:"), 1);
    EXPECT_EQ(t.count("Credenciada:"), 1);
    EXPECT_TRUE(t.contains("LAB UM"));
    EXPECT_TRUE(t.contains("CLINICA VESK"));
    EXPECT_EQ(after(t, "Total Geral:"), money(153));
}

// The company form's analysis: that company's exams at laboratories and clinics, under its name.
TEST_F(Management, ExamCostsCompanyGolden) {
    common::OpcoesRelatorio o;
    o.CodCli = 20;
    o.Inicio = QDate(2026, 2, 1);
    o.Fim = QDate(2026, 2, 28);
    // Variante 6 is what the company form sends for this report, as in the factory test below.
    o.Variante = 6;
    reports::TQRListFrmExame_Custo rel(*sessao, o);
    const report::Pages pages = rel.Prepare();
    checkGolden("custo_exames_empresa.txt", pages);
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE ANÁLISE DE CUSTOS DOS EXAMES");
    EXPECT_EQ(rel.Exames, 5);
    EXPECT_EQ(rel.Total, db::Currency(128));
    EXPECT_TRUE(textsOf(pages).contains("ZETA COBRANCA"));
}

}  // namespace

namespace {

// The company form asks for its entries' reports by name, with its company, its period and the entry.
class CompanyFormEntries : public GestaoFixture {
protected:
    void SetUp() override {
        GestaoFixture::SetUp();
        // Registers every report factory, so PreparaRelatorio can build a report by its name.
        reports::RegistraFormularios(sessao->Fabricas(), printing);
    }
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

// Each case sends company 20, a variant and, optionally, February. The text can only appear when
// those options reached the report.
TEST_F(CompanyFormEntries, EachNameMakesItsReportWithTheFormsOptions) {
    struct Caso {
        const char* nome;
        int variante;
        bool periodo;
        const char* texto;  // printed only when the options reached the report
    } casos[] = {
        {"TQRLFrmFunc_Cobr", 0, true, "Data Inicial : 01/02/2026 até 28/02/2026"},
        {"TQRLFrmFunc_Cobr", 0, false, "Data Inicial : 10/02/2026 até 10/03/2026"},
        {"TQRListFrmFunc_Afastados", 2, false, "EVA ADMITIDA"},
        {"TQRListFrmExame_Realiz", 4, true, "RELATÓRIO DE HISTÓRICO DOS EXAMES REALIZADOS"},
        {"TQRListFrmExame_Realiz", 5, true, "RELATÓRIO DE COBRANÇA DOS EXAMES REALIZADOS"},
        {"TQRListFrmExame_Custo", 6, true, "RELATÓRIO DE ANÁLISE DE CUSTOS DOS EXAMES"},
        {"TQRLabelFormCarteira", 7, false, "GIL NAO COBRAR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.variante));
        common::OpcoesRelatorio o;
        o.CodCli = 20;
        o.Variante = c.variante;
        if (c.periodo) {
            o.Inicio = QDate(2026, 2, 1);
            o.Fim = QDate(2026, 2, 28);
        }
        // PreparaRelatorio gives an optional, so has_value is asserted before the pages are read.
        const std::optional<report::Pages> pages =
            sessao->Fabricas().PreparaRelatorio(QString::fromLatin1(c.nome), *sessao, o);
        ASSERT_TRUE(pages.has_value());
        EXPECT_TRUE(textsOf(*pages).contains(QString::fromUtf8(c.texto)));
    }
}

}  // namespace
