// A billing run's documents and lines, worked out from contracts, employees, exams, instalments and charges in
// a data folder, without a window. The working date is 10 March 2026; a company due on the 10th of March is
// billed for 11 February to 10 March.
#include "CobrancaFixture.h"

#include "common/Utf8.h"
#include "finance/regras/CalculoItensCobranca.h"
#include "platform/ui/Abort.h"

namespace {

using namespace construtores;
using common::u;

class CobrancaItens : public CobrancaFixture {};

// With no fields given, cria makes a company whose only expected line is code -10, quantity 1, at
// 100. Its document falls due on 10 March, the end of the billing period, with Parcela "03" for
// the billing month.
TEST_F(CobrancaItens, AFixedContractMakesOneDocumentWithItsLine) {
    const int c = cria();
    const auto r = gera();
    EXPECT_EQ(r.documentos, 1);
    EXPECT_EQ(r.total.toDouble(), 100.0);
    const auto l = itens();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].exame, -10);
    EXPECT_EQ(l[0].qtde, 1);
    EXPECT_EQ(l[0].unitario, 100.0);
    // TbCobr holds the run's documents. Locate positions it on this company's document before its
    // fields are read.
    db::Table& d = tabelas->TbCobr;
    ASSERT_TRUE(d.Locate("CodCli", {c}));
    EXPECT_EQ(d["DtaVencimento"].AsDate(), QDate(2026, 3, 10));
    EXPECT_EQ(d["Parcela"].AsString(), "03");
    EXPECT_EQ(d["Carteira"].AsString(), "109");
    EXPECT_EQ(d["TipoOrigem"].AsString(), "0");
    EXPECT_EQ(d["Selecao"].AsString(), "0");
}

TEST_F(CobrancaItens, EmployeeCounts) {
    struct Caso {
        construtores::Campos extra;
        int adReg;  // QtdeFuncCobr of the contract extras
        int esperado;
        const char* porque;
    } casos[] = {
        {{}, 0, 8, "eight active billed employees"},
        {{{"QtdeFContrato", 10}}, 0, 10, "at least the contract's least number"},
        {{}, 25, 25, "a fixed number in the contract extras"},
    };
    // Each case adds its extra fields to a per-employee contract at 10 a head. The deletes at the
    // end of the loop clear companies, employees and extras, so no case counts another's rows.
    for (const Caso& k : casos) {
        construtores::Campos campos{{"TipoContrato", "0"}, {"VlrCobrado", 10.0}};
        campos.insert(k.extra);
        const int c = cria(campos);
        // Eleven employees are made, but every case expects at most the eight plain ones counted.
        // The two with Cobrar "1" and the one admitted on 20 March, after the working date, are
        // not expected in the count.
        criaFuncionarios(sessao->Banco(), c, 8);
        criaFuncionarios(sessao->Banco(), c, 2, {{"Cobrar", "1"}});
        criaFuncionarios(sessao->Banco(), c, 1, {{"DtaAdm", QDate(2026, 3, 20)}});
        // A QtdeFuncCobr row replaces the head count: 25 is billed although 8 employees qualify.
        if (k.adReg)
            insere("CliAdAdm", {{"CodCli", c}, {"QtdeFuncCobr", k.adReg}});
        gera();
        const auto l = itens(c);
        ASSERT_EQ(l.size(), 1u) << k.porque;
        EXPECT_EQ(l[0].exame, -10) << k.porque;
        EXPECT_EQ(l[0].qtde, k.esperado) << k.porque;
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM FUNCIONA");
        sessao->Banco().exec("DELETE FROM CliAdAdm");
    }
}

// The bands are 10 at 50, 20 at 45, and 30 at 1000. A per-employee table (TipoTabDesc "1") prices
// each head by the first band that holds the count. A package table ("0") bills one whole amount,
// so Calcula is "1".
TEST_F(CobrancaItens, DiscountBandsAndPackages) {
    struct Caso {
        QString tabDesc, adExced;
        int funcionarios;
        int qtde;
        double unitario;
        QString calcula;
        const char* porque;
    } casos[] = {
        {"1", "1", 15, 15, 45.0, "0", "per employee: the first band that holds 15"},
        {"1", "0", 35, 35, 60.0, "0", "per employee past the last band: the contract's price"},
        {"0", "0", 35, 35, 1300.0, "1", "package past the last: the 30 package plus 5 at the contract's price"},
        {"0", "1", 35, 35, 60.0, "1", "package past the last without the excess: the contract's price whole"},
        {"0", "1", 12, 12, 45.0, "1", "a package that holds 12"},
    };
    // For example, a package with 35 employees and AdExcedDesc "0" bills the 30 package (1000)
    // plus the 5 heads beyond it at the contract's 60: 1000 + 5 × 60 = 1300. That whole sum sits
    // on one line with quantity 35.
    for (const Caso& k : casos) {
        const int c = cria({{"TipoContrato", "0"}, {"VlrCobrado", 60.0}, {"TipoTabDesc", k.tabDesc}, {"AdExcedDesc", k.adExced}});
        insere("CliDesco", {{"CodCli", c}, {"Qtde", 10}, {"VlrCobrado", 50.0}});
        insere("CliDesco", {{"CodCli", c}, {"Qtde", 20}, {"VlrCobrado", 45.0}});
        insere("CliDesco", {{"CodCli", c}, {"Qtde", 30}, {"VlrCobrado", 1000.0}});
        criaFuncionarios(sessao->Banco(), c, k.funcionarios);
        const auto r = gera();
        const auto l = itens(c);
        ASSERT_EQ(l.size(), 1u) << k.porque;
        EXPECT_EQ(l[0].qtde, k.qtde) << k.porque;
        EXPECT_EQ(l[0].unitario, k.unitario) << k.porque;
        EXPECT_EQ(l[0].calcula, k.calcula) << k.porque;
        // The run's total must equal the sum of the document's lines, so no amount is reported
        // that no line carries.
        EXPECT_EQ(r.total.toDouble(), somaLinhas(l[0].doc)) << k.porque;
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CliDesco");
        sessao->Banco().exec("DELETE FROM FUNCIONA");
    }
}

// CobrExInclui "3" with VlrExAd 40 bills occupational exams at 40 each. CobrExSemResult "1"
// together with ResultExame "N" marks the fourth exam, and the case expects it left out.
TEST_F(CobrancaItens, OccupationalAndComplementaryExams) {
    const int c = cria({{"TipoContrato", "1"}, {"CobrExInclui", "3"}, {"VlrExAd", 40.0}, {"CobrExSemResult", "1"}});
    for (int i = 0; i < 3; ++i)
        criaExameAso(sessao->Banco(), c, 0, QDate(2026, 3, 1), {{"TipoExVovezedezir", "1"}});
    criaExameAso(sessao->Banco(), c, 0, QDate(2026, 3, 1), {{"TipoExVovezedezir", "1"}, {"ResultExame", "N"}});
    // Dated 1 January, outside the period 11 February to 10 March, so this exam is not expected
    // among the three.
    criaExameAso(sessao->Banco(), c, 0, QDate(2026, 1, 1), {{"TipoExVovezedezir", "1"}});
    // Two audiometries at 20 and one at 25 charged apart; one covered by the contract.
    criaExameAso(sessao->Banco(), c, 7, QDate(2026, 2, 20), {{"ExCoberto", "1"}, {"VlrExame", 20.0}});
    criaExameAso(sessao->Banco(), c, 7, QDate(2026, 2, 21), {{"ExCoberto", "1"}, {"VlrExame", 20.0}});
    criaExameAso(sessao->Banco(), c, 7, QDate(2026, 2, 22), {{"ExCoberto", "1"}, {"VlrExame", 25.0}});
    // ExCoberto "0": the test expects this fourth audiometry not to be charged apart.
    criaExameAso(sessao->Banco(), c, 7, QDate(2026, 2, 23), {{"ExCoberto", "0"}, {"VlrExame", 25.0}});
    const auto r = gera();
    const auto l = itens(c);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].exame, -1);
    EXPECT_EQ(l[0].qtde, 3);
    EXPECT_EQ(l[0].unitario, 40.0);
    EXPECT_EQ(l[1].exame, 7);
    EXPECT_EQ(l[1].qtde, 3);
    // The three covered audiometries go on one whole-amount line (Calcula "1"): 20 + 20 + 25 = 65,
    // with quantity 3.
    EXPECT_EQ(l[1].unitario, 65.0);
    EXPECT_EQ(l[1].calcula, "1");
    // 3 × 40 for the occupational exams plus 65 for the audiometries gives 185.
    EXPECT_EQ(r.total.toDouble(), 185.0);
}

// With CobrPPRA "2", the open instalments due on or before the 10 March due date are summed onto
// one PPRA line. In this data that is February's 30 plus March's 31.5, giving 61.5.
TEST_F(CobrancaItens, PPRAInstalmentsUpToTheDueDate) {
    const int c = cria({{"TipoContrato", "1"}, {"PPRA", "0"}, {"CobrPPRA", "2"}, {"DiaVencimento", 10}});
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 2, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 3, 10)}, {"VlrDocto", 31.5}, {"Status", "0"}});
    // Due in April, after this run's due date, so it is left for a later month.
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 4, 10)}, {"VlrDocto", 99.0}, {"Status", "0"}});
    // Status "1" is not expected on the line, although its date is earlier.
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 1, 10)}, {"VlrDocto", 99.0}, {"Status", "1"}});
    gera();
    const auto l = itens(c);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].exame, -20);
    EXPECT_EQ(l[0].unitario, 61.5);
    // The ppra flag marks the line that carries the instalments.
    EXPECT_EQ(l[0].ppra, "1");
}

// Each case sets one PPRA or PPP way of charging on an exam contract with no employees. The
// expected line code is -20 for PPRA and -30 for PPP, and the contract's own line is not expected
// on an exam contract.
TEST_F(CobrancaItens, PPRAAndPPPLines) {
    struct Caso {
        construtores::Campos campos;
        int funcionarios;
        int codigo, qtde;
        double unitario, total;
        const char* porque;
    } casos[] = {
        {{{"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}}, 0, -20, 0, 5.0, 0.0,
         "PPRA per employee without employees: quantity 0, adds nothing (no document)"},
        {{{"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 7.0}}, 0, -30, 1, 7.0, 7.0, "PPP per employee without employees: one"},
        {{{"PPP", "0"}, {"CobrPPP", "4"}, {"VlrPPP", 7.0}}, 0, -30, 1, 7.0, 7.0, "PPP fixed monthly"},
        {{{"PPP", "0"}, {"CobrPPP", "5"}, {"VlrPPP", 7.0}, {"DtaIniContrato", QDate(2020, 3, 5)}}, 0, -30, 1, 7.0, 7.0,
         "PPP yearly in the contract's month"},
        {{{"PPRA", "0"}, {"CobrPPRA", "4"}, {"VlrPPRA", 9.0}, {"DtaIniContrato", QDate(2020, 3, 5)}}, 0, -20, 1, 9.0, 9.0,
         "PPRA yearly in the contract's month"},
    };
    for (const Caso& k : casos) {
        construtores::Campos campos{{"TipoContrato", "1"}};
        campos.insert(k.campos);
        const int c = cria(campos);
        const auto r = gera();
        (void)r;
        // A zero expected total stands for the case where the run writes no document for the
        // company. totalDe then returns -1, as in the duplicate-guard test below.
        if (k.total == 0.0) {
            EXPECT_EQ(totalDe(c), -1.0) << k.porque;
        } else {
            const auto l = itens(c);
            ASSERT_EQ(l.size(), 1u) << k.porque;
            EXPECT_EQ(l[0].exame, k.codigo) << k.porque;
            EXPECT_EQ(l[0].qtde, k.qtde) << k.porque;
            EXPECT_EQ(l[0].unitario, k.unitario) << k.porque;
            EXPECT_EQ(totalDe(c), k.total) << k.porque;
        }
        sessao->Banco().exec("DELETE FROM CLIENTES");
    }
}

// A quarterly per-employee contract in a month off its cycle: what is billed apart every month ("0") is billed
// by the table over the billing period; the rest waits for the cycle.
TEST_F(CobrancaItens, OffCycleStepsBilledApartMonthly) {
    struct Caso {
        construtores::Campos campos;
        int codigo, qtde;
        double unitario;
        const char* porque;
    } casos[] = {
        {{{"NMensalAdCobr", "0"}, {"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}}, -20, 8, 5.0,
         "PPRA per employee billed apart: the 8 employees"},
        {{{"NMensalAdCobr", "1"}, {"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}}, 0, 0, 0.0,
         "PPRA per employee at the cycle: nothing now"},
        {{{"NMensalAdCobr", "0"}, {"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 7.0}}, -30, 8, 7.0,
         "PPP per employee billed apart: the 8 employees"},
        {{{"NMensalAdCobr", "1"}, {"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 7.0}}, 0, 0, 0.0,
         "PPP per employee at the cycle: nothing now"},
        {{{"NMensalExOcup", "0"}, {"CobrExInclui", "1"}, {"CobrExPe", "0"}, {"VlrExPe", 30.0}}, -4, 1, 30.0,
         "occupational exams billed apart: March's"},
        {{{"NMensalExOcup", "1"}, {"CobrExInclui", "1"}, {"CobrExPe", "0"}, {"VlrExPe", 30.0}}, 0, 0, 0.0,
         "occupational exams at the cycle: nothing now"},
    };
    // DtaIniContrato on 10 February 2025 with a last billing on 10 February 2026 puts March off a
    // quarterly cycle (TipoVencimento "2"). So only what a case bills apart monthly ("0") may show
    // up.
    for (const Caso& k : casos) {
        construtores::Campos campos{{"TipoContrato", "0"}, {"VlrCobrado", 10.0}, {"TipoVencimento", "2"},
                                    {"DtaIniContrato", QDate(2025, 2, 10)}};
        campos.insert(k.campos);
        const int c = cria(campos);
        insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 2, 10)}});
        criaFuncionarios(sessao->Banco(), c, 8);
        // The exam of 5 March lies inside the period, so the occupational case billed apart finds
        // exactly one exam at 30.
        criaExameAso(sessao->Banco(), c, 0, QDate(2026, 3, 5));
        gera();
        const auto l = itens(c);
        if (k.codigo == 0) {
            EXPECT_TRUE(l.empty()) << k.porque;
        } else {
            ASSERT_EQ(l.size(), 1u) << k.porque;
            EXPECT_EQ(l[0].exame, k.codigo) << k.porque;
            EXPECT_EQ(l[0].qtde, k.qtde) << k.porque;
            EXPECT_EQ(l[0].unitario, k.unitario) << k.porque;
            // A case's document holds only its one line, so the total is quantity × unit, for
            // example 8 × 5 = 40.
            EXPECT_EQ(totalDe(c), k.qtde * k.unitario) << k.porque;
        }
        // Clears every table the loop fills, so the next case starts from no rows.
        for (const char* t : {"CLIENTES", "CliAdReg", "FUNCIONA", "EXAMEASO"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
    }
}

// CobrPPP "2" bills one PPP per employee admitted in the period. The case runs once with a package
// table ("0") and once with a per-employee table ("1").
TEST_F(CobrancaItens, PPPPerAdmissionBillsEachAdmissionOnceWithOrWithoutAPackage) {
    for (const char* tabDesc : {"0", "1"}) {
        const int c = cria({{"TipoContrato", "0"}, {"VlrCobrado", 10.0}, {"TipoTabDesc", tabDesc}, {"PPP", "0"},
                            {"CobrPPP", "2"}, {"VlrPPP", 15.0}});
        insere("CliDesco", {{"CodCli", c}, {"Qtde", 50}, {"VlrCobrado", 200.0}});
        // Admitted on 15 February, inside 11 February to 10 March, so the expected PPP line is 3 ×
        // 15.
        criaFuncionarios(sessao->Banco(), c, 3, {{"DtaAdm", QDate(2026, 2, 15)}});
        const auto r = gera();
        std::vector<Linha> ppp;
        for (const Linha& l : itens(c))
            if (l.exame == -30)
                ppp.push_back(l);
        ASSERT_EQ(ppp.size(), 1u) << tabDesc;
        EXPECT_EQ(ppp[0].qtde, 3) << tabDesc;
        EXPECT_EQ(ppp[0].unitario, 15.0) << tabDesc;
        EXPECT_EQ(ppp[0].calcula, "0") << tabDesc;
        EXPECT_EQ(r.total.toDouble(), somaLinhas(ppp[0].doc)) << tabDesc;
        // After taking away the contract part, 45 must be left. The package bills 200 whole, while
        // the per-employee table bills 3 × 200 = 600. The PPP is expected the same both ways.
        EXPECT_EQ(somaLinhas(ppp[0].doc) - (std::string(tabDesc) == "0" ? 200.0 : 600.0), 45.0) << tabDesc;
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CliDesco");
        sessao->Banco().exec("DELETE FROM FUNCIONA");
    }
}

// The first charge uses code -10, the contract line's code, so it is merged into that line. At the
// contract's 100 it adds a unit (2 × 100). At another price, or as a whole amount (Calcula "1"),
// the line becomes one whole sum: 100 + 50 = 150, or 100 + 30 = 130.
TEST_F(CobrancaItens, AdditionalChargesAndTheirMerge) {
    struct Caso {
        double unitario;
        QString calcula;
        int qtde;
        double linha;
        QString calculaLinha;
        const char* porque;
    } casos[] = {
        {100.0, "0", 2, 100.0, "0", "the contract's price: two units"},
        {50.0, "0", 2, 150.0, "1", "another price: one whole amount"},
        {30.0, "1", 2, 130.0, "1", "a whole amount: added whole"},
    };
    for (const Caso& k : casos) {
        const int c = cria();
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", -10}, {"Qtde", 1}, {"VlrUnitario", k.unitario},
                          {"Calcula", k.calcula}, {"TipoCobrAd", "2"}});
        // An instalment charge of 3 with QtdeFatura 1 already billed. The test expects its line to
        // carry instalment 2.
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 1}, {"CodExame", 9}, {"Qtde", 2}, {"VlrUnitario", 4.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3}, {"QtdeFatura", 1}});
        const auto r = gera();
        const auto l = itens(c);
        ASSERT_EQ(l.size(), 2u) << k.porque;
        EXPECT_EQ(l[0].exame, -10) << k.porque;
        EXPECT_EQ(l[0].qtde, k.qtde) << k.porque;
        EXPECT_EQ(l[0].unitario, k.linha) << k.porque;
        EXPECT_EQ(l[0].calcula, k.calculaLinha) << k.porque;
        EXPECT_EQ(l[0].origem, "1") << k.porque;
        EXPECT_EQ(l[1].parcela, 2) << "an instalment charge with one billed is its second";
        EXPECT_EQ(r.total.toDouble(), somaLinhas(l[0].doc)) << k.porque;
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CobrAd");
    }
}

// Three companies share the 10 March due date. One has an open receivable (CTAREC), one a settled
// title (CTAMOV), and one a title whose TipoOrigem is "1". Only the last is expected to get a
// document, at 100.
TEST_F(CobrancaItens, TheDuplicateGuardAlsoSeesSettledTitles) {
    const int aberto = cria();
    const int pago = cria();
    const int avulso = cria();
    insere("CTAREC", {{"CodDoctoInt", 1}, {"CodDocto", aberto}, {"CodCli", aberto}, {"DtaVencimento", QDate(2026, 3, 10)},
                      {"TipoCliente", "1"}, {"TipoOrigem", "0"}});
    insere("CTAMOV", {{"CodDoctoInt", 2}, {"CodDocto", pago}, {"CodCliFor", pago}, {"DtaVencimento", QDate(2026, 3, 10)},
                      {"TipoCliente", "1"}, {"TipoOrigem", "0"}});
    insere("CTAREC", {{"CodDoctoInt", 3}, {"CodDocto", avulso}, {"CodCli", avulso}, {"DtaVencimento", QDate(2026, 3, 10)},
                      {"TipoCliente", "1"}, {"TipoOrigem", "1"}});
    const auto r = gera();
    EXPECT_EQ(r.documentos, 1);
    EXPECT_EQ(totalDe(aberto), -1.0);
    EXPECT_EQ(totalDe(pago), -1.0) << "a client that already paid is not billed again";
    EXPECT_EQ(totalDe(avulso), 100.0) << "a hand-added title does not block the run";
}

// DiaIni and DiaFin pick companies by due day. In February 2008, a leap year, due days 29, 30 and
// 31 all fall on the 29th, so DiaFin 29 takes all three.
TEST_F(CobrancaItens, SelectionByDueDaysInAShortMonth) {
    const int d29 = cria({{"DiaVencimento", 29}});
    const int d30 = cria({{"DiaVencimento", 30}});
    const int d31 = cria({{"DiaVencimento", 31}});
    finance::OpcoesCobranca o;
    o.DiaIni = 1;
    o.DiaFin = 29;
    auto r = gera(2, 2008, o);
    EXPECT_EQ(r.documentos, 3);
    for (int c : {d29, d30, d31}) {
        ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {c}));
        EXPECT_EQ(tabelas->TbCobr["DtaVencimento"].AsDate(), QDate(2008, 2, 29));
    }
    o.DiaFin = 30;
    // April 2008 has 30 days. With DiaFin 30, the 31st moves to the 30th and is taken too.
    r = gera(4, 2008, o);
    EXPECT_EQ(r.documentos, 3) << "April up to its last day takes the 31st too";
    ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {d31}));
    EXPECT_EQ(tabelas->TbCobr["DtaVencimento"].AsDate(), QDate(2008, 4, 30));
    o.DiaFin = 29;
    // With DiaFin 29 in April only the company due on the 29th is expected. The 31st company gets
    // no document, which totalDe reports as -1.
    r = gera(4, 2008, o);
    EXPECT_EQ(r.documentos, 1) << "up to 29 leaves 30 and 31 out";
    EXPECT_EQ(totalDe(d31), -1.0);
}

// The company carries bank account 2, which is created just before. Running it alone is expected
// to show this message and then throw ui::Abort, ending the run.
TEST_F(CobrancaItens, ACompanyOfAnotherAccountIsRefused) {
    construtores::criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}});
    const int c = cria({{"CodCtaInt", 2}});
    finance::OpcoesCobranca o;
    o.CodEmpresa = c;
    messages.expectInfo(u("SUPER, operação abortada. Essa empresa tem uma Conta Bancária diferente."));
    EXPECT_THROW(gera(3, 2026, o), ui::Abort);
}

// The monthly head office bills 100, and the branch bills 30 on the head office's document. The
// quarterly branch last billed in January joins only in April: 100 + 30 = 130 in March, and 100 +
// 30 + 50 = 180 in April.
TEST_F(CobrancaItens, BranchesBillInTheirHeadOfficesDocument) {
    const int matriz = cria({{"TipoEmpresa", "1"}});
    const int filial = cria({{"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"TipoContrato", "2"}, {"VlrCobrado", 30.0}});
    // Quarterly, last billed in January: not due in March under the monthly head office, due in April.
    const int trimestral = cria({{"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"TipoVencimento", "2"},
                                 {"VlrCobrado", 50.0}, {"DtaIniContrato", QDate(2025, 1, 10)}});
    insere("CliAdReg", {{"CodCli", trimestral}, {"DtaUltCobranca", QDate(2026, 1, 10)}});
    auto r = gera();
    EXPECT_EQ(r.documentos, 1) << "branches are not documents of their own";
    EXPECT_EQ(totalDe(matriz), 130.0);
    EXPECT_EQ(itens(filial).size(), 1u);
    EXPECT_TRUE(itens(trimestral).empty()) << "off-cycle in March";
    r = gera(4, 2026);
    EXPECT_EQ(totalDe(matriz), 180.0);
    EXPECT_EQ(itens(trimestral).size(), 1u) << "due in April";
}

// A month the clerk waived, run again, bills only what its steps have days for: the lines of the month itself (the
// fixed PPRA and PPP, the additional charges) were waived with it; those per employee bill over days no bill holds,
// the PPP's least one employee only where its employee step has days. A month not waived bills them as ever.
TEST_F(CobrancaItens, AWaivedMonthBillsOnlyWhatItsStepsHaveDaysFor) {
    // Calls the calculation directly, with a contract and a situation built by hand instead of a
    // run over the data. This lets each case choose the waiver and which steps have days.
    const finance::PeriodoCobranca marco{QDate(2026, 2, 11), QDate(2026, 3, 10)};
    struct Caso {
        const char* ppra;  // CobrPPRA
        const char* ppp;   // CobrPPP
        bool adicional;
        int funcionarios;
        bool dispensado, diasDeFuncionarios;
        QStringList linhas;  // "code x quantity x unit"
        const char* porque;
    } casos[] = {
        {"0", "1", false, 0, false, false, {"-30x1x2"}, "not waived, no employee days: the least one, as ever"},
        {"0", "1", false, 0, true, false, {}, "waived, no employee days: no PPP"},
        {"0", "1", false, 0, true, true, {"-30x1x2"}, "waived, employee days left: the least one stays"},
        {"1", "1", false, 3, true, true, {"-20x3x5", "-30x3x2"}, "waived, employee days left: their employees"},
        {"1", "0", false, 3, true, false, {}, "waived, no employee days: no PPRA per employee"},
        {"3", "4", true, 0, false, true, {"-20x1x50", "-30x1x30", "13x1x20"}, "not waived: the month's fixed lines"},
        {"3", "4", true, 0, true, true, {}, "waived: none of them, employee days or not"},
    };
    for (const Caso& k : casos) {
        const int c = cria({{"TipoContrato", "1"}});
        criaFuncionarios(sessao->Banco(), c, k.funcionarios);
        if (k.adicional)
            insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 13}, {"Qtde", 1}, {"VlrUnitario", 20.0},
                              {"Calcula", "0"}, {"TipoCobrAd", "2"}});
        finance::ContratoCobranca contrato;
        contrato.CodCli = c;
        contrato.TipoContrato = "1";
        contrato.TipoVencimento = "0";
        // Sets the PPRA and PPP flags from the first character of each case's charging mode. The
        // per-employee modes ("1") price at 5 and 2, and the others at 50 and 30, so each line
        // string shows which price was used.
        contrato.PPRA = k.ppra[0] == '0' ? "1" : "0";
        contrato.CobrPPRA = k.ppra;
        contrato.VlrPPRA = db::Currency::fromDouble(k.ppra[0] == '1' ? 5.0 : 50.0);
        contrato.PPP = k.ppp[0] == '0' ? "1" : "0";
        contrato.CobrPPP = k.ppp;
        contrato.VlrPPP = db::Currency::fromDouble(k.ppp[0] == '1' ? 2.0 : 30.0);
        finance::SituacaoCobranca s;
        s.vencimento = QDate(2026, 3, 10);
        s.periodo = marco;
        // The period step always has March's days. The employee step gets them only where the case
        // says so, which decides whether per-employee lines can bill.
        s.dias[finance::Passo::Periodo] = marco;
        if (k.diasDeFuncionarios)
            s.dias[finance::Passo::Funcionarios] = marco;
        s.dispensado = k.dispensado;
        s.mes = 3;
        s.ano = 2026;
        finance::ItensDocumento itens;
        // Gera fills itens from the contract, the situation and the employees and charges read
        // through the session's connection. The lines are then compared in their order as "code x
        // quantity x unit".
        finance::CalculoItensCobranca(sessao->DBConecDBVesk2).Gera(contrato, s, itens);
        QStringList linhas;
        for (const finance::LinhaCobranca& l : itens.Linhas())
            linhas << QString("%1x%2x%3").arg(l.CodExame).arg(l.Qtde).arg(l.VlrUnitario.toDouble());
        EXPECT_EQ(linhas, k.linhas) << k.porque;
        // Removes the companies, employees and charges between cases, since the calculation reads
        // them from the database.
        for (const char* t : {"CLIENTES", "FUNCIONA", "CobrAd"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
    }
}

}  // namespace
