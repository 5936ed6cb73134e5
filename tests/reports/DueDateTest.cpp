/*
 * Tests the general due-date list, the contract due-date list, the reports-due list and the
 * company address list against the sample data that ReportsFixture's session provides. Each test
 * fills a ValoresImpressao, usually through periodo, and builds the report over the session. It
 * then either walks the report's query to compare rows, or calls Prepare and compares the pages
 * with a golden file and with single texts and captions. Some tests read Query1 or QryLaudos
 * without calling Prepare, so they rely on the constructor having already opened the query. Each
 * parameterised suite runs one case per filter combination, and gtest names each case after its
 * nome field.
 */
#include <functional>

#include <gtest/gtest.h>

#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "platform/report/Controls.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormGeral.h"
#include "reports/QRListFormVencContr.h"
#include "reports/QRListFrmLaudo_Contr.h"

namespace {

using reports::ValoresImpressao;

// Sets both the dates and their dd/MM/yyyy texts, so a report reading either form sees the same
// period; QDate(2026, 3, 1) becomes "01/03/2026". Every other field keeps its default.
ValoresImpressao periodo(int item, QDate ini, QDate fin) {
    ValoresImpressao v;
    v.Item = item;
    v.DtaIni = ini;
    v.DtaFin = fin;
    v.TextoDtaIni = ini.toString("dd/MM/yyyy");
    v.TextoDtaFin = fin.toString("dd/MM/yyyy");
    return v;
}

// An empty subclass that only gives these tests their own suite name on top of the shared fixture.
class DueDates : public ReportsFixture {};

// PCMSO: yesterday 1 in red, today 0 in black, next week -7 in blue; the counts and the user names.
TEST_F(DueDates, GeneralOnPcmsoGolden) {
    // Geral 1 is the case whose title, checked below, is the PCMSO one.
    ValoresImpressao v = periodo(6, QDate(2026, 3, 1), QDate(2026, 3, 31));
    v.Geral = 1;
    v.Contrato = ValoresImpressao::ContratoTodos;
    reports::TQRListFormGeral rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("geral_pcmso.txt", pages);
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE VENCIMENTO DE PCMSO");
    // Vencidas and Vencendo are counts kept on the report object and read back after Prepare.
    EXPECT_EQ(rel.Vencidas, 1);
    EXPECT_EQ(rel.Vencendo, 3);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("ANA"));
    EXPECT_TRUE(t.contains("BETO"));
    EXPECT_TRUE(t.contains("-7"));
}

// One filter combination and the company names expected from Query1. A nullopt prestadora leaves
// CodPrestadora unset: PpraTodos lists three companies and PpraPrestadora1 only two.
struct CasoGeral {
    const char* nome;
    int geral;
    int contrato;
    std::optional<int> prestadora;
    QStringList empresas;  // in name order
};

class DueDatesGeneral : public DueDates, public ::testing::WithParamInterface<CasoGeral> {};

TEST_P(DueDatesGeneral, FiltersAndDueField) {
    const CasoGeral& c = GetParam();
    // A narrower period than the golden test's, from 10 to 20 March.
    ValoresImpressao v = periodo(6, QDate(2026, 3, 10), QDate(2026, 3, 20));
    v.Geral = c.geral;
    v.Contrato = c.contrato;
    v.CodPrestadora = c.prestadora;
    reports::TQRListFormGeral rel(*sessao, v);
    QStringList nomes;
    // Query1 is read straight after construction, without Prepare.
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        nomes << rel.Query1["Nome"].AsString();
    EXPECT_EQ(nomes, c.empresas);
}

// The company without administrative data never appears; "Bloqueada" is status 3; "Todos" no condition.
INSTANTIATE_TEST_SUITE_P(
    Casos, DueDatesGeneral,
    ::testing::Values(CasoGeral{"PpraComContrato", 0, 0, std::nullopt, {"ALFA LTDA", "GAMA ME"}},
                      CasoGeral{"PpraTodos", 0, 4, std::nullopt, {"ALFA LTDA", "DELTA BLOQUEADA", "GAMA ME"}},
                      CasoGeral{"PpraBloqueada", 0, 3, std::nullopt, {"DELTA BLOQUEADA"}},
                      CasoGeral{"PpraPrestadora1", 0, 4, 1, {"ALFA LTDA", "DELTA BLOQUEADA"}},
                      CasoGeral{"Periodico", 2, 0, std::nullopt, {"BETA SA", "GAMA ME"}},
                      CasoGeral{"Cronograma", 3, 0, std::nullopt, {"ALFA LTDA", "GAMA ME"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Item 8 with only the period set, so no late contracts and no provider filter.
TEST_F(DueDates, ContractsGolden) {
    const ValoresImpressao v = periodo(8, QDate(2026, 3, 1), QDate(2026, 3, 31));
    reports::TQRListFormVencContr rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("contratos.txt", pages);
    EXPECT_EQ(rel.Page.PaperSize, report::Paper::Letter);
    EXPECT_EQ(rel.Page.LeftMargin, 12.7);
    // The expected caption keeps two spaces before the end date, and the label must match it
    // character for character.
    EXPECT_EQ(rel.QRLbPeriodo->Caption, "Período : 01/03/2026 a  31/03/2026");
    EXPECT_EQ(rel.QRLbQuantidade->Caption, "Quantidade de Empresas : 3");
}

// atrasados goes into CheckBox1. In ComAtrasados it adds company 11 to the three in the period.
// codigos is the expected CodCli order of Query1.
struct CasoContrato {
    const char* nome;
    QDate ini, fin;
    bool atrasados;
    std::optional<int> prestadora;
    QList<int> codigos;
};

class DueDatesContracts : public DueDates, public ::testing::WithParamInterface<CasoContrato> {};

TEST_P(DueDatesContracts, PeriodLateOnesAndProvider) {
    const CasoContrato& c = GetParam();
    ValoresImpressao v = periodo(8, c.ini, c.fin);
    v.CheckBox1 = c.atrasados;
    v.CodPrestadora = c.prestadora;
    reports::TQRListFormVencContr rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    QList<int> codigos;
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        codigos << rel.Query1["CodCli"].AsInteger();
    EXPECT_EQ(codigos, c.codigos);
    // The quantity caption follows the row count, so the 2030 case expects "Quantidade de Empresas
    // : 0".
    EXPECT_EQ(rel.QRLbQuantidade->Caption, QStringLiteral("Quantidade de Empresas : %1").arg(c.codigos.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DueDatesContracts,
    ::testing::Values(CasoContrato{"NoPeriodo", QDate(2026, 3, 1), QDate(2026, 3, 31), false, std::nullopt, {10, 12, 14}},
                      CasoContrato{"ComAtrasados", QDate(2026, 3, 1), QDate(2026, 3, 31), true, std::nullopt,
                                   {10, 11, 12, 14}},
                      CasoContrato{"Prestadora2", QDate(2026, 3, 1), QDate(2026, 3, 31), false, 2, {12}},
                      CasoContrato{"Vazio", QDate(2030, 1, 1), QDate(2030, 1, 31), false, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Active employees of the company's own bond only: ALFA has two of four.
TEST_F(DueDates, ContractsCountActiveOwnBondEmployees) {
    // A single-day period, 15 March to 15 March.
    reports::TQRListFormVencContr rel(*sessao, periodo(8, QDate(2026, 3, 15), QDate(2026, 3, 15)));
    const QStringList t = textsOf(rel.Prepare());
    const qsizetype i = t.indexOf("ALFA LTDA");
    // ASSERT stops the test here, so at(i + 1) is never reached with i at -1. The count is the
    // text that comes right after the name.
    ASSERT_GE(i, 0);
    EXPECT_EQ(t.at(i + 1), "2");
}

TEST_F(DueDates, LaudosWithoutCodeGolden) {
    const ValoresImpressao v = periodo(13, QDate(2026, 3, 1), QDate(2026, 3, 31));
    reports::TQRListFrmLaudo_Contr rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("laudos_vencimento.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_EQ(t.count("Eleboração do PPRA (NR-9)"), 2);  // ALFA and GAMA have "Com PPRA"; DELTA is blocked
    EXPECT_EQ(t.count("Empresa"), 3);  // ALFA heads a group twice: its reports fall on several dates
    // Five, the same number of rows as the SemCodigo case below.
    EXPECT_EQ(rel.QRLbTotal->Caption, "5");
}

// item is 13 or 14. codigo goes into CodCli, yet with 500 only rows whose CodExame is 500 remain.
// Each expected line is CodCli/CodExame/Tipo.
struct CasoLaudo {
    const char* nome;
    int item;
    std::optional<int> codigo;
    bool atrasados;
    QStringList linhas;  // CodCli/CodExame/Tipo in the report's order
};

class DueDatesLaudos : public DueDates, public ::testing::WithParamInterface<CasoLaudo> {};

TEST_P(DueDatesLaudos, RowsAndOrder) {
    const CasoLaudo& c = GetParam();
    ValoresImpressao v = periodo(c.item, QDate(2026, 3, 1), QDate(2026, 3, 31));
    v.CodCli = c.codigo;
    v.CheckBox1 = c.atrasados;
    reports::TQRListFrmLaudo_Contr rel(*sessao, v);
    QStringList linhas;
    // QryLaudos is walked without Prepare, like Query1 above.
    for (rel.QryLaudos.First(); !rel.QryLaudos.Eof(); rel.QryLaudos.Next())
        linhas << QStringLiteral("%1/%2/%3")
                      .arg(rel.QryLaudos["CodCli"].AsInteger())
                      .arg(rel.QryLaudos["CodExame"].AsInteger())
                      .arg(rel.QryLaudos["Tipo"].AsString());
    EXPECT_EQ(linhas, c.linhas);
}

// Turning atrasados on for code 500 puts company 11's row before company 10's. Item 14 with code
// 500 yields no row at all.
INSTANTIATE_TEST_SUITE_P(
    Casos, DueDatesLaudos,
    ::testing::Values(
        CasoLaudo{"SemCodigo", 13, std::nullopt, false, {"10/-20/1", "10/500/0", "12/501/0", "12/-20/1", "10/501/0"}},
        CasoLaudo{"ComCodigo", 13, 500, false, {"10/500/0"}},
        CasoLaudo{"ComCodigoAtrasados", 13, 500, true, {"11/500/0", "10/500/0"}},
        CasoLaudo{"NaoRealizados", 14, std::nullopt, false, {"11/501/0"}},
        CasoLaudo{"NaoRealizadosOutroCodigo", 14, 500, false, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Item 14 with a 2030 period still lists the one row that NaoRealizados finds in March. The period
// caption stays empty.
TEST_F(DueDates, LaudosNotDoneIgnoreThePeriod) {
    ValoresImpressao v = periodo(14, QDate(2030, 1, 1), QDate(2030, 1, 2));
    reports::TQRListFrmLaudo_Contr rel(*sessao, v);
    const report::Pages pages = rel.Prepare();
    checkGolden("laudos_nao_realizados.txt", pages);
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE LAUDOS NÃO REALIZADOS");
    EXPECT_EQ(rel.QRLbPeriodo->Caption, "");
    EXPECT_EQ(rel.QRLbTotal->Caption, "1");
}

// A company's mobile number (eleven digits) shows as "(19)98765-4321" in the due-date lists and the address
// list, and a ten-digit number as before.
TEST_F(DueDates, CompanyPhonesShowAMobileNumber) {
    auto& b = sessao->Banco();
    // Eleven-digit phone and fax numbers for company 10 only. The ten-digit "(19)3333-0001" comes
    // from the sample data.
    b.exec("update Clientes set Fone = '19987654321', Fax = '19987654322' where CodCli = 10");
    // The address list shows companies with an activity.
    b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
    // Both companies get the new activity, so the address list includes them.
    b.exec("update Clientes set CodCNAE = '86101' where CodCli in (10, 11)");
    // Each case holds a function that builds and prepares its own report, so each report lives
    // only inside its call. mostrados lists the texts that must appear.
    struct Caso {
        const char* nome;
        std::function<report::Pages()> prepara;
        QStringList mostrados;
    };
    const Caso casos[] = {
        {"general",
         [&] {
             ValoresImpressao v = periodo(6, QDate(2026, 3, 1), QDate(2026, 3, 31));
             v.Geral = 1;
             v.Contrato = ValoresImpressao::ContratoTodos;
             reports::TQRListFormGeral rel(*sessao, v);
             return rel.Prepare();
         },
         {"(19)98765-4321", "(19)3333-0001"}},
        {"reports due",
         [&] {
             reports::TQRListFrmLaudo_Contr rel(*sessao, periodo(13, QDate(2026, 3, 1), QDate(2026, 3, 31)));
             return rel.Prepare();
         },
         {"(19)98765-4321"}},
        {"address list",
         [&] {
             // The address list is given no period, only Item 2 and every contract status.
             ValoresImpressao v;
             v.Item = 2;
             v.Contrato = ValoresImpressao::ContratoTodos;
             reports::TQRListFormEmp2 rel(*sessao, v);
             return rel.Prepare();
         },
         {"(19)98765-4321", "(19)98765-4322", "(19)3333-0001"}},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to any failure raised inside this iteration.
        SCOPED_TRACE(c.nome);
        const QStringList t = textsOf(c.prepara());
        for (const QString& mostrado : c.mostrados)
            EXPECT_TRUE(t.contains(mostrado)) << mostrado.toStdString();
    }
}

}  // namespace
