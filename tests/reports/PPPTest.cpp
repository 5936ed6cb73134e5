// The PPP: its rules from tables of cases, the report of an employee with three accident reports, two
// occupations, EPIs, engineers, doctors and an exam done twice, and the saving of its PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "DocumentosFixture.h"
#include "LinhasPPPImpressas.h"
#include "common/CadastroAcao.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/os/Folders.h"
#include "platform/report/Controls.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFunciona.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FuncionaPlanejamento.h"
#include "registers/regras/SalvaPPP.h"
#include "reports/UPAso.h"
#include "reports/UPPPP.h"
#include "reports/regras/LinhasPPP.h"
#include "reports/regras/RegrasPPP.h"
#include "registers/regras/DiasExposicao.h"

namespace {

using reports::CatPPP;
using reports::LinhaCatPPP;

// Parses dd/MM/yyyy. The cases use QDate() for "no date".
QDate diaPPPTeste(const char* texto) { return QDate::fromString(QString::fromLatin1(texto), "dd/MM/yyyy"); }

// Three reports, two of one day and one without a date: two lines, the undated one last; nothing is refused.
TEST(RegrasPPP, AccidentReportsTwoPerLine) {
    // The two reports of 01/03/2022 share a line in their given order. The dateless C comes last,
    // paired with an empty date and an empty number.
    EXPECT_EQ(reports::LinhasCATPPP({{QDate(), "C"}, {diaPPPTeste("01/03/2022"), "A"}, {diaPPPTeste("01/03/2022"), "B"}}),
              (std::vector<LinhaCatPPP>{{diaPPPTeste("01/03/2022"), "A", diaPPPTeste("01/03/2022"), "B"}, {QDate(), "C", QDate(), ""}}));
    // No reports make no lines. One dated report makes one line.
    EXPECT_TRUE(reports::LinhasCATPPP({}).empty());
    EXPECT_EQ(reports::LinhasCATPPP({{diaPPPTeste("05/05/2020"), "X"}}).size(), 1u);
}

// Worked: with flag "1", due date 2004 and admission 1998 give 2004. With flag "0", the admission
// 1998 wins over the first line's 1999. A due date before admission falls back to the first line's
// start, and either date missing falls back to the other.
TEST(RegrasPPP, FirstStart) {
    const struct {
        const char* nome;
        const char* flag;
        QDate obrig, adm, primeira, inicio;
    } casos[] = {
        {"due date after admission", "1", diaPPPTeste("01/01/2004"), diaPPPTeste("10/05/1998"), diaPPPTeste("10/05/1998"), diaPPPTeste("01/01/2004")},
        {"admission when the company starts there", "0", diaPPPTeste("01/01/2004"), diaPPPTeste("10/05/1998"), diaPPPTeste("01/06/1999"),
         diaPPPTeste("10/05/1998")},
        {"due date before admission: the first line's own start", "1", diaPPPTeste("01/01/2004"), diaPPPTeste("10/05/2005"),
         diaPPPTeste("01/06/2005"), diaPPPTeste("01/06/2005")},
        {"no due date: day zero, the first line's start", "1", QDate(), diaPPPTeste("10/05/1998"), diaPPPTeste("01/06/1999"),
         diaPPPTeste("01/06/1999")},
        {"no admission date: day zero, the due date", "1", diaPPPTeste("01/01/2004"), QDate(), diaPPPTeste("01/06/1999"), diaPPPTeste("01/01/2004")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(reports::InicioPPP(c.flag, c.obrig, c.adm, c.primeira), c.inicio) << c.nome;
}

// Each result is "a " followed by the earliest of three dates: the first, the third when the
// status is "1", and the fourth. With none of them, only "a " remains.
TEST(RegrasPPP, EndOfAResponsiblesPeriod) {
    EXPECT_EQ(reports::FimResponsavelPPP(QDate(), "0", QDate(), diaPPPTeste("31/12/2008")), "a 31/12/2008");
    EXPECT_EQ(reports::FimResponsavelPPP(QDate(), "0", QDate(), QDate()), "a ");
    EXPECT_EQ(reports::FimResponsavelPPP(QDate(), "1", diaPPPTeste("15/07/2024"), QDate()), "a 15/07/2024");
    EXPECT_EQ(reports::FimResponsavelPPP(diaPPPTeste("31/12/2024"), "1", diaPPPTeste("15/07/2024"), QDate()), "a 15/07/2024");
    // The responsible's end, 31/12/2023, comes before the dismissal, 15/07/2024, so the end is
    // printed.
    EXPECT_EQ(reports::FimResponsavelPPP(diaPPPTeste("31/12/2023"), "1", diaPPPTeste("15/07/2024"), QDate()), "a 31/12/2023");
    EXPECT_EQ(reports::FimResponsavelPPP(diaPPPTeste("31/12/2023"), "0", QDate(), diaPPPTeste("31/12/2025")), "a 31/12/2023");
}

TEST(RegrasPPP, CodesAndTexts) {
    // A six-digit CBO is split 4-2 with a hyphen.
    EXPECT_EQ(reports::CBOPPP("715510"), "7155-10");
    EXPECT_EQ(reports::TipoExamePPP("4"), "P");
    EXPECT_EQ(reports::TipoExamePPP("6"), "");
    EXPECT_EQ(reports::TipoRiscoPPP("2"), "Q");
    EXPECT_EQ(reports::RevezamentoPPP("12", "36", "0"), "12 X 36 Horas");
    // Without its first number, the rotation prints NA.
    EXPECT_EQ(reports::RevezamentoPPP("", "36", "0"), "NA");
    EXPECT_EQ(reports::EngenheiroPPP("1", "123"), "SSST MTB: 123");
    // With type "0", a lower second value prints the first value alone; a higher one prints a
    // range with a decimal comma. Type "1" prints only the unit.
    EXPECT_EQ(reports::IntensidadePPP("0", 85, 80, "dB(A)"), "85 dB(A)");
    EXPECT_EQ(reports::IntensidadePPP("0", 80, 85.5, "dB(A)"), "80 à 85,5 dB(A)");
    EXPECT_EQ(reports::IntensidadePPP("1", 80, 85, "mg/m3"), "mg/m3");
    // Result A with "1" marks Alterado and Agravamento and leaves Estável empty. Result O marks
    // Normal.
    const auto alterado = reports::ResultadoExamePPP("A", "1", "0");
    EXPECT_EQ(alterado.alterado, "( X ) Alterado");
    EXPECT_EQ(alterado.agravamento, "( X ) Agravamento");
    EXPECT_EQ(alterado.vovezedezir, "( X ) Vovezedezir");
    EXPECT_EQ(alterado.estavel, "(  ) Estável");
    EXPECT_EQ(reports::ResultadoExamePPP("O", "0", "0").normal, "( X ) Normal");
}

// An exposure prints to the earliest of its own end, its period's, a dismissed employee's dismissal and the PPP's
// typed final date; one that starts after that end does not print.
TEST(RegrasPPP, AnExposureEndsWithItsPeriodAndTheDismissal) {
    const QDate nenhuma;
    const struct {
        const char* nome;
        QDate inicioAg, final, fimPeriodo;
        const char* status;
        QDate dem;
        // std::nullopt means the exposure is not printed. An optional holding an invalid QDate
        // means it prints with no end.
        std::optional<QDate> impresso;
        // Defaults to an invalid date, for the cases where no final date was typed.
        QDate manual{};  // the final date typed for the PPP, when one is
    } casos[] = {
        {"its own end, before the period's", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2025"), diaPPPTeste("27/02/2026"),
         "0", nenhuma, diaPPPTeste("31/12/2025")},
        {"an end typed past the period's end", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), diaPPPTeste("27/02/2026"),
         "0", nenhuma, diaPPPTeste("27/02/2026")},
        {"a period running on keeps the row's end", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), nenhuma, "0",
         nenhuma, diaPPPTeste("31/12/2026")},
        {"a dismissal before both", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), nenhuma, "1",
         diaPPPTeste("27/02/2026"), diaPPPTeste("27/02/2026")},
        {"a dismissal after the period's end", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), diaPPPTeste("31/01/2026"),
         "1", diaPPPTeste("27/02/2026"), diaPPPTeste("31/01/2026")},
        {"an active employee's old dismissal date does not count", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"),
         nenhuma, "0", diaPPPTeste("27/02/2026"), diaPPPTeste("31/12/2026")},
        {"dismissed without a date", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), nenhuma, "1", nenhuma,
         diaPPPTeste("31/12/2026")},
        {"starting after the dismissal: not printed", diaPPPTeste("01/03/2024"), diaPPPTeste("31/12/2026"),
         diaPPPTeste("31/01/2024"), "1", diaPPPTeste("31/01/2024"), std::nullopt},
        {"starting on the end: one day", diaPPPTeste("27/02/2026"), diaPPPTeste("31/12/2026"), diaPPPTeste("27/02/2026"), "0",
         nenhuma, diaPPPTeste("27/02/2026")},
        {"no end anywhere", diaPPPTeste("01/06/2025"), nenhuma, nenhuma, "0", nenhuma, nenhuma},
        {"no end of its own, the period's", diaPPPTeste("01/06/2025"), nenhuma, diaPPPTeste("27/02/2026"), "0", nenhuma,
         diaPPPTeste("27/02/2026")},
        {"an end typed past the PPP's final date", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), nenhuma, "0",
         nenhuma, diaPPPTeste("31/03/2026"), diaPPPTeste("31/03/2026")},
        {"starting after the PPP's final date: not printed", diaPPPTeste("01/04/2026"), diaPPPTeste("31/12/2026"),
         nenhuma, "0", nenhuma, std::nullopt, diaPPPTeste("31/03/2026")},
        {"starting on the PPP's final date: one day", diaPPPTeste("31/03/2026"), diaPPPTeste("31/12/2026"), nenhuma,
         "0", nenhuma, diaPPPTeste("31/03/2026"), diaPPPTeste("31/03/2026")},
        {"over before the PPP's final date: as stored", diaPPPTeste("01/01/2020"), diaPPPTeste("31/12/2022"),
         diaPPPTeste("31/12/2022"), "0", nenhuma, diaPPPTeste("31/12/2022"), diaPPPTeste("31/03/2026")},
        {"its period over before the PPP's final date", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"),
         diaPPPTeste("31/01/2026"), "0", nenhuma, diaPPPTeste("31/01/2026"), diaPPPTeste("31/03/2026")},
        {"no end anywhere but the PPP's final date", diaPPPTeste("01/06/2025"), nenhuma, nenhuma, "0", nenhuma,
         diaPPPTeste("31/03/2026"), diaPPPTeste("31/03/2026")},
    };
    // Worked: its own end 31/12/2026 against its period's 27/02/2026 gives 27/02/2026. A start of
    // 01/03/2024 after the end of 31/01/2024 gives nullopt.
    for (const auto& c : casos)
        EXPECT_EQ(reports::FimExposicaoPPP(c.inicioAg, c.final, c.fimPeriodo, c.status, c.dem, c.manual), c.impresso)
            << c.nome;

    // The period of a history row: the occupation or stay of its key; one of them running keeps it open.
    const auto periodo = [](int posto, const char* inicio, const QDate& fim) {
        reports::PeriodoPPP p;
        p.posto = posto;
        p.setor = 7;
        p.funcao = 9;
        p.inicio = diaPPPTeste(inicio);
        p.fim = fim;
        return p;
    };
    // Posto 4 has an open row beside a closed one, and posto 5 has two closed rows with different
    // ends.
    const std::vector<reports::PeriodoPPP> periodos{
        periodo(0, "01/03/2020", diaPPPTeste("27/02/2026")), periodo(3, "01/06/2020", diaPPPTeste("31/01/2026")),
        periodo(4, "01/01/2021", diaPPPTeste("31/01/2026")), periodo(4, "01/01/2021", nenhuma),
        periodo(5, "01/01/2021", diaPPPTeste("31/01/2026")), periodo(5, "01/01/2021", diaPPPTeste("28/02/2026"))};
    EXPECT_EQ(reports::FimPeriodoPPP(periodos, 0, 7, 9, diaPPPTeste("01/03/2020")), diaPPPTeste("27/02/2026"));
    EXPECT_EQ(reports::FimPeriodoPPP(periodos, 3, 7, 9, diaPPPTeste("01/06/2020")), diaPPPTeste("31/01/2026"));
    // The open row of posto 4 keeps the period open, so the result is the invalid date.
    EXPECT_EQ(reports::FimPeriodoPPP(periodos, 4, 7, 9, diaPPPTeste("01/01/2021")), nenhuma);
    // Of posto 5's two ends, 28/02/2026 is the later one, and that one is returned.
    EXPECT_EQ(reports::FimPeriodoPPP(periodos, 5, 7, 9, diaPPPTeste("01/01/2021")), diaPPPTeste("28/02/2026"));
    // No row of posto 3 starts on 01/07/2020, so nothing is found and an invalid date comes back,
    // as for an open period.
    EXPECT_EQ(reports::FimPeriodoPPP(periodos, 3, 7, 9, diaPPPTeste("01/07/2020")), nenhuma);  // deleted since
}

// A line of item 15 inside the PPP's dates, and a planned agent's days the history of the occupation does not state.
TEST(RegrasPPP, Item15StatesEachDayOnceInsideThePPPsDates) {
    const QDate nenhuma;
    const struct {
        const char* nome;
        QDate inicio, fim, inicioPPP, manual;
        bool fora;
    } linhas[] = {
        {"inside", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2025"), diaPPPTeste("01/01/2021"), nenhuma, false},
        {"ending before the PPP starts", diaPPPTeste("01/06/2025"), diaPPPTeste("01/12/2026"),
         diaPPPTeste("10/12/2026"), nenhuma, true},
        {"ending the day it starts", diaPPPTeste("01/06/2025"), diaPPPTeste("10/12/2026"), diaPPPTeste("10/12/2026"),
         nenhuma, false},
        {"across the start: as it is", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026"), diaPPPTeste("10/12/2026"),
         nenhuma, false},
        {"starting after the typed date", diaPPPTeste("01/06/2025"), diaPPPTeste("31/03/2025"),
         diaPPPTeste("01/01/2021"), diaPPPTeste("31/03/2025"), true},
        {"starting on the typed date", diaPPPTeste("31/03/2025"), diaPPPTeste("31/03/2025"), diaPPPTeste("01/01/2021"),
         diaPPPTeste("31/03/2025"), false},
        {"no end: never over", diaPPPTeste("01/06/2025"), nenhuma, diaPPPTeste("10/12/2026"), nenhuma, false},
        {"no PPP start: nothing before it", diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2025"), nenhuma, nenhuma,
         false},
    };
    // A line is left out when it ends before the PPP starts or starts after the typed date. Ending
    // on the start day keeps it, and a missing end or PPP start never excludes.
    for (const auto& c : linhas)
        EXPECT_EQ(reports::ForaDoPPP(c.inicio, c.fim, c.inicioPPP, c.manual), c.fora) << c.nome;

    using Dias = QList<registers::DiasExposicao>;
    // nullopt leaves the planned agent out. An empty list keeps it planned with no days to state.
    // Otherwise each entry is a stretch the rows do not cover.
    const struct {
        const char* nome;
        QDate inicio, manual, inicioPPP;
        Dias linhas;
        std::optional<Dias> impresso;
    } planejados[] = {
        {"no row: to the typed date", diaPPPTeste("01/01/2025"), diaPPPTeste("31/03/2026"), diaPPPTeste("01/01/2021"), {},
         Dias{{diaPPPTeste("01/01/2025"), diaPPPTeste("31/03/2026")}}},
        {"a removal's row from a later start: the days before it", diaPPPTeste("01/01/2025"), diaPPPTeste("31/03/2026"),
         diaPPPTeste("01/01/2021"), {{diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026")}},
         Dias{{diaPPPTeste("01/01/2025"), diaPPPTeste("31/05/2025")}}},
        {"all of it stated by a row: nothing, still planned", diaPPPTeste("01/06/2025"), diaPPPTeste("31/03/2026"),
         diaPPPTeste("01/01/2021"), {{diaPPPTeste("01/06/2025"), diaPPPTeste("31/12/2026")}}, Dias{}},
        {"an engineer's row in the middle: before and after it", diaPPPTeste("01/01/2025"), nenhuma,
         diaPPPTeste("01/01/2021"), {{diaPPPTeste("01/03/2025"), diaPPPTeste("30/06/2025")}},
         Dias{{diaPPPTeste("01/01/2025"), diaPPPTeste("28/02/2025")}, {diaPPPTeste("01/07/2025"), nenhuma}}},
        {"surveyed after the typed date: left out", diaPPPTeste("01/06/2025"), diaPPPTeste("31/03/2025"),
         diaPPPTeste("01/01/2021"), {}, std::nullopt},
        {"a stretch over before the PPP starts is left out", diaPPPTeste("01/01/2020"), diaPPPTeste("31/03/2026"),
         diaPPPTeste("01/01/2021"), {{diaPPPTeste("01/06/2020"), diaPPPTeste("31/12/2022")}},
         Dias{{diaPPPTeste("01/01/2023"), diaPPPTeste("31/03/2026")}}},
        {"no start at all: from day zero", QDate(), diaPPPTeste("31/03/2026"), QDate(), {},
         Dias{{reports::DiaZeroPPP(), diaPPPTeste("31/03/2026")}}},
    };
    // Worked: a start of 01/01/2025 with a row from 01/03/2025 to 30/06/2025 and no typed date
    // gives 01/01 to 28/02/2025, then 01/07/2025 onward, open. Days before the PPP start of
    // 01/01/2021, or covered by a row, are dropped.
    for (const auto& c : planejados)
        EXPECT_EQ(reports::PeriodosPlanejadosPPP(c.inicio, c.manual, c.inicioPPP, c.linhas), c.impresso) << c.nome;
}

// The planning's description of the position prints for an active employee's open last occupation taking it from
// there, when there is one to print.
TEST(RegrasPPP, ThePlannedActivities) {
    // Printed only when status is "0", the last occupation is open, the flag is "1" or empty, and
    // the text is not blank.
    const struct {
        const char* nome;
        const char* status;
        bool aberta;
        const char* preenche;
        const char* texto;
        bool planejada;
    } casos[] = {
        {"active, open, from the planning", "0", true, "1", "PINTA", true},
        {"an earlier version's empty flag takes the planning", "0", true, "", "PINTA", true},
        {"filled by hand", "0", true, "0", "PINTA", false},
        {"dismissed", "1", true, "1", "PINTA", false},
        {"the last occupation ended", "0", false, "1", "PINTA", false},
        {"nothing planned to print", "0", true, "1", "  ", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(reports::AtividadePlanejadaPPP(c.status, c.aberta, c.preenche, c.texto), c.planejada) << c.nome;
}

// Gives the fixture's employee a full PPP. Two occupations, 2020 to 2022 in function 2 and then an
// open one from 2023 in function 1. Three accident reports, an exposure with two EPIs, an
// engineer, two doctors' periods and five exam rows.
class PPP : public DocumentosFixture {
protected:
    void SetUp() override {
        DocumentosFixture::SetUp();
        registra();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET NroDocto = '11222333000181', CodCNAE = '25390', DtaInicioPPP = '1', "
               "DscFuncaoPPP = '1', ResultExPPP = '0', Fantasia = 'BOA VISTA', PPP = '0' WHERE CodCli = 1");
        // This due date becomes InicioPPP (2021-01-01 in TheEmployeesProfile) and leaves out exam
        // 601 of 2020.
        b.exec("UPDATE psystem SET DtaObrigPPP = '2021-01-01'");
        insere("Unidades", {{"CodUnid", 1}, {"Descricao", "dB(A)"}});
        b.exec("UPDATE AGRISCOS SET TipoLimite = '0', CodUnid = 1 WHERE CodRisco = 1 AND CodAgRisco = 1");
        // This NIT prints as 123.45678.90-1.
        b.exec("UPDATE FUNCIONA SET NIT = '12345678901', Sexo = '1', DtaInicio = '2023-01-01' WHERE CodFunc = 1");
        // The CTPS fields print together as 12345-001/SP.
        insere("FuncAd", {{"CodCli", 1}, {"CodFunc", 1}, {"Deficiencia", "0"}, {"Ctps", "12345"}, {"CtpsSerie", "001"},
                          {"CtpsUF", "SP"}});
        // Every occupation shares posto 0, setor 1 and CBO 715510, so both lotação lines print CBO
        // 7155-10.
        const auto ocupacao = [this](const char* inicio, const QVariant& fim, int funcao, const char* chefia) {
            insere("FuncSTFC", {{"CodCli", 1}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", funcao},
                                {"DtaInicio", inicio}, {"DtaFinal", fim}, {"GFIP", "01"}, {"CargoChefia", chefia},
                                {"PreenchCBO", "0"}, {"CodCBO", "715510"}, {"RegRevezaX", "12"}, {"RegRevezaY", "36"},
                                {"TipoRegReveza", "0"}});
        };
        ocupacao("2020-01-01", "2022-12-31", 2, "0");
        ocupacao("2023-01-01", QVariant(), 1, "1");
        insere("FUNCAOST", {{"CodCli", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 1}, {"CodCBO", "715510"}});
        // These activities belong to the first occupation (function 2), which is why item 14
        // prints OPERA O TORNO for 2021 to 2022.
        insere("HRASTFC", {{"CodCli", 1}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 2},
                           {"DtaInicio", "2020-01-01"}, {"Atividades", "OPERA O TORNO"}});
        // Two reports of one day and a dateless one, so the report builds two CAT lines: A with B,
        // then C alone.
        for (const auto& [data, numero] : std::vector<std::pair<QVariant, QString>>{
                 {"2022-03-01", "CAT-A"}, {"2022-03-01", "CAT-B"}, {QVariant(), "CAT-C"}})
            insere("CAT", {{"CodCATInt", numero == "CAT-A" ? 1 : numero == "CAT-B" ? 2 : 3}, {"CodCli", 1},
                           {"CodFunc", 1}, {"DtaEmissao", data}, {"NroCAT", numero}});
        // RUIDO's exposure in the first occupation. Its intensities 85 and 80 print as "85 dB(A)".
        insere("HFUNSTFC", {{"CodCli", 1}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 2},
                            {"DtaInicio", "2020-01-01"}, {"CodRisco", 1}, {"CodAgRisco", 1}, {"DtaInicioAg", "2020-01-01"},
                            {"DtaFinal", "2022-12-31"}, {"Intensidade1", 85}, {"Intensidade2", 80}, {"CodEPC", 1},
                            {"EficazEPC", "0"}});
        // EPI 2 has no emission date. In the EPI column it prints as blanks after 12345.
        insere("EPI", {{"CodEPI", 1}, {"CA", "12345"}, {"DtaEmissao", "2019-01-01"}});
        insere("EPI", {{"CodEPI", 2}, {"CA", "99999"}});
        // EficazEPI "0" prints S and "1" prints N, giving the column "S\nN".
        for (int epi : {1, 2})
            insere("HEPIAG", {{"CodCli", 1}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 2},
                              {"DtaInicio", "2020-01-01"}, {"CodRisco", 1}, {"CodAgRisco", 1},
                              {"DtaInicioAg", "2020-01-01"}, {"DtaFinal", "2022-12-31"}, {"CodEPI", epi},
                              {"EficazEPI", epi == 1 ? "0" : "1"}});
        insere("Engenh", {{"CodFor", 1}, {"CodEngenh", 1}, {"Nome", "ENG CARLOS"}, {"NIT", "111"}, {"RCC", "5060"},
                          {"TipoEngenh", "0"}});
        // The engineer has been responsible since 2019, but the period prints from the PPP start,
        // 01/01/2021.
        insere("CliEngen", {{"CodCli", 1}, {"CodFor", 1}, {"CodEngenh", 1}, {"DtaInicio", "2019-01-01"}});
        // This doctor's period ends before the employee's admission, so only the second doctor is
        // printed.
        insere("CliMedRe", {{"CodCli", 1}, {"CodUsuario", 7}, {"DtaInicio", "2018-01-01"}, {"DtaFinal", "2019-12-31"}});
        insere("CliMedRe", {{"CodCli", 1}, {"CodUsuario", 8}, {"DtaInicio", "2020-01-01"}});
        insere("CliAd", {{"CodCli", 1}, {"NIT", "999"}, {"NomeRep", "JOAO DIRETOR"}, {"ObsPPP", "SEM OBSERVACOES"}});
        const auto feito = [this](int atend, int exame, const char* data, const char* tipo, const char* res, const char* agr) {
            insere("EXAMEASO", {{"CodCli", 1}, {"CodFunc", 1}, {"CodAtend", atend}, {"CodExame", exame}, {"DtaExame", data},
                                {"TipoExVovezedezir", tipo}, {"ResultExame", res}, {"Agravamento", agr},
                                {"Vovezedezir", "0"}, {"PPP", "0"}});
        };
        // With the due date set, four exams are left out and three print: 602, 603 and 604.
        feito(601, 2, "2020-06-01", "1", "O", "0");  // before the due date: left out
        feito(602, 2, "2021-06-01", "4", "O", "0");
        feito(603, 2, "2022-06-01", "4", "A", "1");
        // Exam type "6" has no letter in TipoExamePPP, so this row prints an empty type.
        feito(604, 3, "2022-06-01", "6", "O", "0");
        feito(605, 1, "2022-07-01", "4", "N", "0");  // not done
        // The client and the employee are located so the report reads the current records.
        // TearDown closes both tables again.
        auto& c = sessao->Cadastros();
        c.TbClientes.Open();
        ASSERT_TRUE(c.TbClientes.Locate("CodCli", {1}));
        c.TbFunciona.Open();
        ASSERT_TRUE(c.TbFunciona.Locate("CodFunc", {Ana}));
    }
    void TearDown() override {
        sessao->Cadastros().TbFunciona.Close();
        sessao->Cadastros().TbClientes.Close();
        DocumentosFixture::TearDown();
    }
    // Reads column C<c> of every row, from the first to the end.
    static QStringList coluna(db::MemDataSet& ds, int c) {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds[QStringLiteral("C%1").arg(c)].AsString();
        return r;
    }
    // With an empty fim, no final date was typed, and open periods print without an end.
    common::OpcoesRelatorio opcoes(const QDate& fim = {}) {
        common::OpcoesRelatorio o;
        o.CodCli = Empresa;
        o.DtaFinalPPP = fim;
        return o;
    }
};

TEST_F(PPP, TheEmployeesProfile) {
    reports::TQRListFrmPPP f(*sessao, opcoes(QDate(2026, 3, 31)));
    const report::Pages p = f.Prepare();
    checkGolden("ppp.txt", p);
    EXPECT_EQ(f.InicioPPP, QDate(2021, 1, 1));
    EXPECT_EQ(coluna(f.CAT, 0), QStringList({"01/03/2022", ""}));
    EXPECT_EQ(coluna(f.CAT, 3), QStringList({"CAT-B", ""}));
    EXPECT_EQ(coluna(f.CAT, 1), QStringList({"CAT-A", "CAT-C"}));
    // The first occupation's 2020 start is clipped to the PPP start. The open second occupation
    // ends on the typed 31/03/2026.
    EXPECT_EQ(coluna(f.Lotacao, 0), QStringList({"01/01/2021 a 31/12/2022", "01/01/2023 a 31/03/2026"}));
    EXPECT_EQ(coluna(f.Lotacao, 4), QStringList({"NA", "TORNEIRO"}));
    EXPECT_EQ(coluna(f.Lotacao, 5), QStringList({"7155-10", "7155-10"}));
    EXPECT_EQ(coluna(f.Exposicao, 3).first(), "85 dB(A)");
    // One line per EPI inside a single cell: effectiveness "0" is S, and "1" is N.
    EXPECT_EQ(coluna(f.Exposicao, 6).first(), "S\nN");
    EXPECT_EQ(coluna(f.Exposicao, 7).first(), "12345\n      ");
    EXPECT_EQ(coluna(f.Exames, 0), QStringList({"01/06/2021", "01/06/2022", "01/06/2022"}));
    EXPECT_EQ(coluna(f.Exames, 1), QStringList({"P", "P", ""}));  // an assessment prints no type letter
    EXPECT_EQ(coluna(f.Exames, 3), QStringList({"R", "S", "R"}));
    EXPECT_EQ(coluna(f.Engenheiros, 0), QStringList({"01/01/2021 a 31/03/2026"}));
    EXPECT_EQ(coluna(f.Medicos, 3), QStringList({"DRA BIA"}));  // the first doctor's period ended before admission
    const QStringList t = textsOf(p);
    EXPECT_TRUE(t.contains("JOAO DIRETOR"));
    EXPECT_TRUE(t.contains("12 X 36 Horas"));
    EXPECT_TRUE(t.contains("12345-001/SP"));
    EXPECT_TRUE(t.contains("123.45678.90-1"));
}

// A PPP that starts after the first occupation ended: that occupation, its activities, its exposure and an engineer
// whose responsibility was over by then are left out, so no period reads start after end; a planned agent with no
// start of its own nor of the employee's prints no start at all.
TEST_F(PPP, WhatEndedBeforeThePPPStartsIsLeftOut) {
    auto& b = sessao->Banco();
    // Moving the due date past the first occupation's end (31/12/2022) leaves that occupation out.
    b.exec("UPDATE psystem SET DtaObrigPPP = '2023-06-01'");
    // Without the employee's own start, a planned agent has no start to print.
    b.exec("UPDATE FUNCIONA SET DtaInicio = NULL WHERE CodFunc = 1");
    insere("HRASTFC", {{"CodCli", 1}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 1},
                       {"DtaInicio", "2023-01-01"}, {"Atividades", "SOLDA PECAS"}});
    insere("Engenh", {{"CodFor", 1}, {"CodEngenh", 2}, {"Nome", "ENG ANTIGO"}, {"NIT", "222"}, {"RCC", "7080"},
                      {"TipoEngenh", "0"}});
    insere("CliEngen", {{"CodCli", 1}, {"CodFor", 1}, {"CodEngenh", 2}, {"DtaInicio", "2018-01-01"},
                        {"DtaFinal", "2022-06-30"}});
    reports::TQRListFrmPPP f(*sessao, opcoes(QDate(2026, 3, 31)));
    const QStringList t = textsOf(f.Prepare());
    EXPECT_EQ(f.InicioPPP, QDate(2023, 6, 1));
    // Only the second occupation remains, and it starts on the PPP start.
    EXPECT_EQ(coluna(f.Lotacao, 0), QStringList({"01/06/2023 a 31/03/2026"}));
    EXPECT_EQ(coluna(f.Profissiografia, 0), QStringList({"01/06/2023 a 31/03/2026"}));
    EXPECT_EQ(coluna(f.Profissiografia, 1), QStringList({"SOLDA PECAS"}));
    EXPECT_EQ(coluna(f.Engenheiros, 0), QStringList({"01/06/2023 a 31/03/2026"}));
    // ENG ANTIGO's responsibility ended on 30/06/2022, before the PPP start, so it is not printed.
    EXPECT_EQ(coluna(f.Engenheiros, 3), QStringList({"ENG CARLOS"}));
    EXPECT_EQ(coluna(f.Medicos, 0), QStringList({"01/06/2023 a 31/03/2026"}));
    EXPECT_EQ(coluna(f.Exposicao, 0).last(), "a 31/03/2026");
    // Each remaining row prints with no start, ending on the typed date.
    EXPECT_EQ(coluna(f.Exposicao, 0), QStringList(3, "a 31/03/2026"));  // RUIDO's row of 2020 to 2022 left out
    // A missing start must not print as a zero date.
    EXPECT_FALSE(t.join('\n').contains("30/12/1899"));
}

// With the due date empty the exams all count and the first line starts at its own start.
TEST_F(PPP, AnEmptyDueDateKeepsEveryExam) {
    sessao->Banco().exec("UPDATE psystem SET DtaObrigPPP = NULL");
    reports::TQRListFrmPPP f(*sessao, opcoes());
    f.Prepare();
    // With no due date, the PPP starts at the first occupation, 2020-01-01.
    EXPECT_EQ(f.InicioPPP, QDate(2020, 1, 1));
    // Exam 601 of 2020 now counts, which makes four. Row 605, marked N, stays out.
    EXPECT_EQ(coluna(f.Exames, 0).size(), 4);
    // No final date was typed, so the open occupation prints "a " with no end.
    EXPECT_EQ(coluna(f.Lotacao, 0).last(), "01/01/2023 a ");
}

// Results hidden: unmarked boxes and the footnote.
TEST_F(PPP, ResultsHiddenPrintTheFootnote) {
    sessao->Banco().exec("UPDATE CLIENTES SET ResultExPPP = '1'");
    // The footnote is read from program/textos/ppp_cfm.txt under the temporary root, so the file
    // is written there first.
    QDir().mkpath(temp.root() + "/program/textos");
    QFile nota(temp.root() + "/program/textos/ppp_cfm.txt");
    ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    nota.write("* NOTA CFM");
    nota.close();
    reports::TQRListFrmPPP f(*sessao, opcoes());
    const QStringList t = textsOf(f.Prepare());
    EXPECT_TRUE(t.contains("* NOTA CFM"));
    // No box is marked when the company hides the results.
    EXPECT_FALSE(t.join('\n').contains("( X )"));
}

// Saving: the folder asked for (No stops, Yes makes it), the company's folder made, a second save replaces.
TEST_F(PPP, SavingThePDF) {
    const report::Pages p = documento("TQRListFrmPPP", opcoes());
    const QString arquivo = registers::ArquivoPPP(sessao->Pastas().documentsFolder, "BOA VISTA", 1, "ANA SILVA", 1);
    const QString pasta = sessao->Pastas().documentsFolder + "PPP(s)";
    const QString pergunta = "SUPER, Informamos que o sistema não encontrou a pasta onde são salvos os PPP(s). Deseja "
                             "criar essa pasta?";
    // The first save answers No: nothing is created and nothing is saved.
    messages.expectQuestion(false, pergunta);
    registers::SalvaPPP(*sessao, p, arquivo);
    EXPECT_FALSE(QDir(pasta).exists());
    // The second save answers Yes: the PPP(s) folder and the company's folder are made and each is
    // announced, then the success notice follows.
    messages.expectQuestion(true, pergunta);
    messages.expectInfo("SUPER, o Vesk criou uma pasta " + pasta + " para salvar os PPP(s).");
    messages.expectInfo("SUPER, o Vesk criou uma pasta \"" + pasta + "/BOA VISTA\" para salvar os PPPs dessa empresa.");
    messages.expectInfo("SUPER, operação realizada com êxito.");
    registers::SalvaPPP(*sessao, p, arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));
    // The file is truncated to 10 bytes, so the third save can only pass the size check by
    // rewriting it.
    QFile::resize(arquivo, 10);
    messages.expectInfo("SUPER, operação realizada com êxito.");
    registers::SalvaPPP(*sessao, p, arquivo);
    EXPECT_GT(QFileInfo(arquivo).size(), 10);
}

TEST_F(PPP, AFolderThatCannotBeMadeEndsTheSave) {
    const report::Pages p = documento("TQRListFrmPPP", opcoes());
    const QString pasta = sessao->Pastas().documentsFolder + "PPP(s)";
    QDir().mkpath(pasta);
    // A plain file blocks the company's folder. Its creation fails, and the save ends with the
    // runtime_error checked below.
    QFile bloqueio(pasta + "/BOA VISTA");  // a file where the company's folder would go
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString arquivo = registers::ArquivoPPP(sessao->Pastas().documentsFolder, "BOA VISTA", 1, "ANA SILVA", 1);
    try {
        registers::SalvaPPP(*sessao, p, arquivo);
        // Reaching this line means the save returned instead of throwing.
        ADD_FAILURE() << "saved";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "O Vesk nao conseguiu criar a pasta " + pasta + "/BOA VISTA");
    }
}

// The employee form's buttons run the real reports for the employee shown: the PPP previewed, printed and
// saved under "PPP(s)"; the blank certificate in the provider's layout, header only when ticked.
TEST_F(PPP, TheEmployeeFormsButtons) {
    registers::RegistraFormularios(sessao->Fabricas());
    std::vector<common::OpcoesRelatorio> pedidosASO;
    QStringList textosASO;
    // Registered after RegistraFormularios, so the form's blank-certificate button goes through
    // this wrapper. The wrapper records each request's options and the texts of the prepared
    // certificate.
    sessao->Fabricas().RegistraRelatorio(
        "TQRListFormAso",
        [&](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
            pedidosASO.push_back(o);
            auto aso = std::make_unique<reports::TQRListFormAso>(s, o);
            textosASO = textsOf(aso->Prepare());
            return aso;
        });
    const QString arquivo = registers::ArquivoPPP(sessao->Pastas().documentsFolder, "BOA VISTA", 1, "ANA SILVA", 1);
    const QString pasta = sessao->Pastas().documentsFolder + "PPP(s)";
    // CadastroAcao below opens this form modally. Everything in this handler runs while it is
    // shown, and BtnOk closes it.
    modal.expect("FrmFunciona", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmFunciona&>(form);
        ASSERT_TRUE(f.BtnPPPVisualizar->isEnabled());
        modal.expect("FrmPreview", [](ui::Form& p) {
            EXPECT_EQ(p.Caption(), common::u("Vesk - PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP"));
            p.close();
        });
        // Previewing consumes the FrmPreview expectation queued just above.
        ui::press(f.BtnPPPVisualizar);

        // Printing follows the frame's order: setup, question, then one job named after the form's
        // title.
        setup.expect(report::ScriptedPrintSetup::accept());
        messages.expectQuestion(true, common::u("SUPER, posso iniciar a impressão?"));
        ui::press(f.BtnPPPImprimir);
        ASSERT_EQ(printers.jobs().size(), 1u);
        EXPECT_EQ(printers.jobs()[0].jobName, common::u("Vesk - PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP"));

        messages.expectQuestion(true, common::u("SUPER, Informamos que o sistema não encontrou a pasta onde são salvos "
                                                "os PPP(s). Deseja criar essa pasta?"));
        messages.expectInfo("SUPER, o Vesk criou uma pasta " + pasta + " para salvar os PPP(s).");
        messages.expectInfo("SUPER, o Vesk criou uma pasta \"" + pasta + "/BOA VISTA\" para salvar os PPPs dessa empresa.");
        messages.expectInfo(common::u("SUPER, operação realizada com êxito."));
        // As in SavingThePDF, both folders are made on Yes and announced before the success
        // notice.
        ui::press(f.BtnPPPSalvar);
        EXPECT_TRUE(QFile::exists(arquivo));

        // When ticked, the certificate is asked for with SoCabecalho. It then prints the employee
        // but no risks.
        f.CheckBAsoCabecalho->setChecked(true);
        modal.expect("FrmPreview", [](ui::Form& p) { p.close(); });
        ui::press(f.BtnAsoBranco);
        ASSERT_EQ(pedidosASO.size(), 1u);
        EXPECT_EQ(pedidosASO[0].ASO.Modo, common::ModoASO::Funcionario);
        EXPECT_EQ(pedidosASO[0].ASO.CodFunc, Ana);
        EXPECT_TRUE(pedidosASO[0].ASO.SoCabecalho);
        EXPECT_TRUE(textosASO.contains("ANA SILVA"));
        EXPECT_FALSE(textosASO.contains("RUIDO"));  // header only: no risks

        f.CheckBAsoCabecalho->setChecked(false);
        modal.expect("FrmPreview", [](ui::Form& p) { p.close(); });
        ui::press(f.BtnAsoBranco);
        ASSERT_EQ(pedidosASO.size(), 2u);
        EXPECT_FALSE(pedidosASO[1].ASO.SoCabecalho);
        EXPECT_TRUE(textosASO.join('\n').contains("RUIDO"));
        ui::press(f.BtnOk);
    });
    // Opens the employee form in edit mode, which runs the handler above.
    common::CadastroAcao(*sessao, 24, common::CadastroEditar);
}

// What the employee form's PPP prints (items 13, 14 and 15: period | factor) when the clerk ticks "Desejo informar a
// data final manualmente" and types the date, the box being offered only for an active employee. CALOR was removed
// from Ana's open occupation with its history to 31/12/2026 (the PPRA's validity, an end in the future), from
// 01/06/2025 and again from 01/04/2026; RUIDO's row of the first occupation ended on 31/12/2022.
struct PPPDataFinal {
    const char* nome;
    // A dismissed employee's occupation is also closed on 27/02/2026.
    bool demitida;         // dismissed on 27/02/2026, her occupation ended that day
    const char* digitada;  // what the clerk types in the box; nullptr: the box left unticked
    QStringList lotacao, profissiografia, exposicao;
    // When valid, this moves RUIDO's survey in AGRISCOP to the given date before the report runs.
    QDate levantamentoRuido{};  // RUIDO's survey in her position's planning (none: as the fixture plans it)
};

// Lets gtest print a case by its name only.
void PrintTo(const PPPDataFinal& c, std::ostream* os) { *os << c.nome; }

class PPPDataFinalDigitada : public PPP, public ::testing::WithParamInterface<PPPDataFinal> {};

TEST_P(PPPDataFinalDigitada, NoExposurePrintsPastIt) {
    const PPPDataFinal& c = GetParam();
    auto& b = sessao->Banco();
    // Two CALOR rows in the open occupation, from 01/06/2025 and from 01/04/2026, both stored to
    // 31/12/2026.
    for (const char* inicio : {"2025-06-01", "2026-04-01"})
        insere("HFUNSTFC", {{"CodCli", 1}, {"CodFunc", Ana}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 1},
                            {"DtaInicio", "2023-01-01"}, {"CodRisco", 1}, {"CodAgRisco", 2}, {"DtaInicioAg", inicio},
                            {"DtaFinal", "2026-12-31"}, {"Intensidade1", 40}, {"Intensidade2", 0}});
    if (c.levantamentoRuido.isValid())
        b.exec("UPDATE AGRISCOP SET DtaInicio = ? WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 1 AND CodFuncao = 1 "
               "AND CodRisco = 1 AND CodAgRisco = 1",
               {c.levantamentoRuido});
    if (c.demitida) {
        b.exec("UPDATE FUNCIONA SET Status = '1', DtaDem = '2026-02-27' WHERE CodFunc = 1");
        b.exec("UPDATE FuncSTFC SET DtaFinal = '2026-02-27' WHERE CodFunc = 1 AND CodFuncao = 1");
        auto& fun = sessao->Cadastros().TbFunciona;
        // Refreshed and located again so the form reads the dismissal.
        fun.Refresh();
        ASSERT_TRUE(fun.Locate("CodFunc", {Ana}));
    }
    registers::RegistraFormularios(sessao->Fabricas());
    std::optional<LinhasPPPImpressas> impresso;
    sessao->Fabricas().RegistraRelatorio(
        "TQRListFrmPPP",
        [&](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
            auto ppp = std::make_unique<reports::TQRListFrmPPP>(s, o);
            // The report the button builds is captured. Its printed lines are read back from the
            // page model.
            impresso = linhasPPPImpressas(ppp->Prepare());
            return ppp;
        });
    modal.expect("FrmFunciona", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmFunciona&>(form);
        // The typed-date box is enabled only for an active employee.
        EXPECT_EQ(f.CheckBDataFinalPPP->isEnabled(), !c.demitida);
        f.PageCFunc->SetActivePageIndex(1);  // "Ocupações e PPP"
        // Ticks the box, clears the masked edit and types the digits, as a clerk would.
        if (c.digitada) {
            f.CheckBDataFinalPPP->click();
            f.EdDtaFinalPPP->setFocus();
            f.EdDtaFinalPPP->selectAll();
            QTest::keyClick(f.EdDtaFinalPPP, Qt::Key_Delete);
            QTest::keyClicks(f.EdDtaFinalPPP, QString::fromLatin1(c.digitada));
        }
        modal.expect("FrmPreview", [](ui::Form& p) { p.close(); });
        ui::press(f.BtnPPPVisualizar);
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 24, common::CadastroEditar);
    ASSERT_TRUE(impresso);
    // Only the period cell of item 13 is compared, and item 15 is compared by its period and
    // factor cells.
    EXPECT_EQ(celulasPPP(impresso->lotacao, {0}), c.lotacao);
    EXPECT_EQ(impresso->profissiografia, c.profissiografia);
    EXPECT_EQ(celulasPPP(impresso->exposicao, {0, 2}), c.exposicao);
}

const QStringList AtividadesPPPDataFinal{"01/01/2021 a 31/12/2022 | OPERA O TORNO"};
// RUIDO's row of the first occupation ended on 31/12/2022, before any date typed here, so every
// case prints it unchanged.
const QString RuidoPPPDataFinal = "01/01/2020 a 31/12/2022 | ruido";  // over before the final date: as stored

// TypedDate clips CALOR's first row to 31/03/2026 and drops the row from 01/04/2026. On the survey
// day, the line "01/06/2025 a 01/06/2025" shows a start equal to the end, which still prints.
INSTANTIATE_TEST_SUITE_P(
    Casos, PPPDataFinalDigitada,
    ::testing::Values(
        // Clipped to the typed date; the row starting after it left out, as item 13 and the planned agents end there.
        PPPDataFinal{"TypedDate", false, "31032026", {"01/01/2021 a 31/12/2022", "01/01/2023 a 31/03/2026"},
                     AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/06/2025 a 31/03/2026 | calor", "01/01/2023 a 31/03/2026 | ruido",
                      "01/01/2023 a 31/03/2026 | poeira", "01/01/2023 a 31/03/2026 | fumos"}},
        // A typed date after every stored end changes nothing.
        PPPDataFinal{"TypedDateAfterEveryEnd", false, "31122027",
                     {"01/01/2021 a 31/12/2022", "01/01/2023 a 31/12/2027"}, AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/06/2025 a 31/12/2026 | calor", "01/04/2026 a 31/12/2026 | calor",
                      "01/01/2023 a 31/12/2027 | ruido", "01/01/2023 a 31/12/2027 | poeira",
                      "01/01/2023 a 31/12/2027 | fumos"}},
        // Without a typed date every row prints as stored, the open periods with no end.
        PPPDataFinal{"NoTypedDate", false, nullptr, {"01/01/2021 a 31/12/2022", "01/01/2023 a"}, AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/06/2025 a 31/12/2026 | calor", "01/04/2026 a 31/12/2026 | calor",
                      "01/01/2023 a | ruido", "01/01/2023 a | poeira", "01/01/2023 a | fumos"}},
        // No date is offered for a dismissed employee: each row ends with her dismissal, as before.
        PPPDataFinal{"DismissedEmployee", true, nullptr, {"01/01/2021 a 31/12/2022", "01/01/2023 a 27/02/2026"},
                     AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/06/2025 a 27/02/2026 | calor"}},

        // A date typed before RUIDO's survey (01/06/2025): its planned line, which would read "01/06/2025 a
        // 31/03/2025", is left out with CALOR's rows starting after it; the agents planned before it end there.
        PPPDataFinal{"TypedDateBeforeAPlannedAgentsSurvey", false, "31032025",
                     {"01/01/2021 a 31/12/2022", "01/01/2023 a 31/03/2025"}, AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/01/2023 a 31/03/2025 | poeira", "01/01/2023 a 31/03/2025 | fumos"},
                     QDate(2025, 6, 1)},
        // Typed on the survey's day: one day.
        PPPDataFinal{"TypedDateOnAPlannedAgentsSurvey", false, "01062025",
                     {"01/01/2021 a 31/12/2022", "01/01/2023 a 01/06/2025"}, AtividadesPPPDataFinal,
                     {RuidoPPPDataFinal, "01/06/2025 a 01/06/2025 | calor", "01/01/2023 a 01/06/2025 | poeira",
                      "01/01/2023 a 01/06/2025 | fumos", "01/06/2025 a 01/06/2025 | ruido"},
                     QDate(2025, 6, 1)}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
