// The dates of a billing run: the selection's last day, due dates, billing periods and the cycle of periodic
// contracts, from tables of cases.
#include <gtest/gtest.h>

#include <QDate>

#include <vector>

#include "finance/regras/CadeiaCobranca.h"
#include "finance/regras/CobrancaDatas.h"

namespace {

using finance::DiaFinalSelecao;
using finance::PeriodoEncadeado;
using finance::VenceNoMes;
using finance::VencimentoCobranca;

TEST(CobrancaDatas, LastSelectedDayTakesTheDaysAShortMonthLacks) {
    struct Caso {
        int diaFin, mes, ano, esperado;
        const char* porque;
    } casos[] = {
        {29, 2, 2008, 31, "February 2008 up to its last day takes due days 30 and 31"},
        {28, 2, 2007, 31, "February 2007 likewise"},
        {28, 2, 2008, 28, "a day before the last of February stays"},
        {30, 4, 2008, 31, "April up to its last day takes due day 31, which falls due on the 30th"},
        {29, 4, 2008, 29, "April up to 29 stays"},
        {31, 3, 2008, 31, "a long month stays"},
        {15, 2, 2008, 15, "a mid-month day stays"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiaFinalSelecao(c.diaFin, c.mes, c.ano), c.esperado) << c.porque;
}

TEST(CobrancaDatas, DueDates) {
    struct Caso {
        int dia;
        bool uteis;
        int mes, ano;
        QDate esperado;
        const char* porque;
    } casos[] = {
        {31, false, 4, 2008, QDate(2008, 4, 30), "due 31 in a 30-day month falls on the 30th"},
        {30, false, 2, 2008, QDate(2008, 2, 29), "due 30 in February 2008 falls on the 29th"},
        {31, false, 2, 2008, QDate(2008, 2, 29), "due 31 in February 2008 falls on the 29th"},
        {10, false, 3, 2008, QDate(2008, 3, 10), "a plain day"},
        {5, true, 9, 2008, QDate(2008, 9, 8), "five working days from Monday 1 September 2008"},
        {5, true, 3, 2008, QDate(2008, 3, 7), "five working days from Saturday 1 March 2008"},
        {0, false, 3, 2008, QDate(), "no calendar due day gives no date"},
    };
    for (const Caso& c : casos) {
        const auto d = VencimentoCobranca(c.dia, c.uteis, c.mes, c.ano);
        EXPECT_EQ(d.value_or(QDate()), c.esperado) << c.porque;
    }
}

TEST(CobrancaDatas, PeriodsFollowTheWorkingDateWithAClosingDay) {
    // A first run (nothing billed before): the end is the last closing date before the working date; the
    // closing day itself still receives exams, so a run on it bills the period closed a month earlier.
    const QDate venc(2008, 4, 10);
    struct Caso {
        int fechamento;
        QDate hoje, inicio, fim;
        const char* porque;
    } casos[] = {
        {20, QDate(2008, 3, 15), QDate(2008, 1, 21), QDate(2008, 2, 20), "closing 20, run on 15 March"},
        {20, QDate(2008, 3, 25), QDate(2008, 2, 21), QDate(2008, 3, 20), "closing 20, run on 25 March"},
        {1, QDate(2008, 3, 15), QDate(2008, 2, 1), QDate(2008, 2, 29), "closing 1: the whole month before"},
        {20, QDate(2008, 3, 20), QDate(2008, 1, 21), QDate(2008, 2, 20), "closing 20, run on the closing day"},
        {20, QDate(2008, 3, 21), QDate(2008, 2, 21), QDate(2008, 3, 20), "closing 20, run the day after it"},
        {1, QDate(2008, 3, 1), QDate(2008, 2, 1), QDate(2008, 2, 29), "closing 1, run on the 1st: February is whole"},
        {31, QDate(2008, 3, 31), QDate(2008, 2, 1), QDate(2008, 2, 29),
         "closing 31, run on it: February's, cut to its last day"},
        {31, QDate(2008, 4, 1), QDate(2008, 3, 1), QDate(2008, 3, 31), "closing 31, run the day after it"},
        {30, QDate(2008, 3, 1), QDate(2008, 1, 31), QDate(2008, 2, 29), "closing 30: February closes on its 29th"},
        {0, QDate(2008, 3, 15), QDate(2008, 3, 11), QDate(2008, 3, 14),
         "none: from the previous month's due date to the day before a run made before the due date"},
    };
    for (const Caso& c : casos) {
        const auto p = PeriodoEncadeado(10, false, c.fechamento, QDate(), c.hoje, venc, 4, 2008);
        EXPECT_EQ(p.inicio, c.inicio) << c.porque;
        EXPECT_EQ(p.fim, c.fim) << c.porque;
    }
    const auto curto = PeriodoEncadeado(31, false, 0, QDate(), QDate(2008, 3, 15), QDate(2008, 3, 31), 3, 2008);
    EXPECT_EQ(curto.inicio, QDate(2008, 3, 1)) << "after February's due date, its 29th";
    const auto proximoMes = PeriodoEncadeado(22, true, 0, QDate(), QDate(2026, 9, 1), QDate(2026, 9, 1), 8, 2026);
    EXPECT_EQ(proximoMes.inicio, QDate(2026, 8, 1)) << "August's due date falls on 1 September; July's on 31 July";
    const auto seguinte = PeriodoEncadeado(20, false, 20, QDate(2008, 3, 20), QDate(2008, 3, 25), venc, 4, 2008);
    EXPECT_GT(seguinte.inicio, seguinte.fim) << "a closing period billed already bills no day";
}

// Without a closing day the period ends on the due date only once the run comes after it; a run made before
// it, or on it, ends on the day before the run, whose own day may still receive exams after it.
TEST(CobrancaDatas, WithoutAClosingDayARunBeforeTheDueDateEndsTheDayBeforeIt) {
    const QDate venc(2026, 3, 10);
    struct Caso {
        QDate hoje, fim;
        const char* porque;
    } casos[] = {
        {QDate(2026, 3, 2), QDate(2026, 3, 1), "a week before the due date"},
        {QDate(2026, 3, 10), QDate(2026, 3, 9), "on the due date"},
        {QDate(2026, 3, 11), QDate(2026, 3, 10), "the day after"},
        {QDate(2026, 4, 1), QDate(2026, 3, 10), "a month after"},
    };
    for (const Caso& c : casos) {
        const auto p = PeriodoEncadeado(10, false, 0, QDate(2026, 2, 10), c.hoje, venc, 3, 2026);
        EXPECT_EQ(p.inicio, QDate(2026, 2, 11)) << c.porque;
        EXPECT_EQ(p.fim, c.fim) << c.porque;
    }
}

// A month billed again after a later one ends where the later one's period began; the end a title keeps is
// never before its start's eve, so that ends follow the months.
TEST(CobrancaDatas, AMonthBilledAgainEndsBeforeTheLaterOnesPeriod) {
    const QDate venc(2026, 3, 10);
    const auto p = PeriodoEncadeado(10, false, 0, QDate(2026, 2, 10), QDate(2026, 5, 5), venc, 3, 2026, QDate(2026, 3, 2));
    EXPECT_EQ(p.inicio, QDate(2026, 2, 11));
    EXPECT_EQ(p.fim, QDate(2026, 3, 1)) << "April's period began on 02/03";
    const auto depois = PeriodoEncadeado(10, false, 0, QDate(2026, 2, 10), QDate(2026, 5, 5), venc, 3, 2026,
                                         QDate(2026, 4, 1));
    EXPECT_EQ(depois.fim, QDate(2026, 3, 31)) << "the days up to the later period, which no other period holds";
    const auto vazio = PeriodoEncadeado(10, false, 0, QDate(2026, 2, 10), QDate(2026, 5, 5), venc, 3, 2026,
                                        QDate(2026, 2, 11));
    EXPECT_GT(vazio.inicio, vazio.fim) << "first billed after the next month: no day left";
    EXPECT_EQ(finance::FimGuardado(vazio), QDate(2026, 2, 10));
    EXPECT_EQ(finance::FimGuardado(p), QDate(2026, 3, 1));
}

// A month billed again with no title before it but one after it (the company's first month, deleted after the
// next one was billed): it ends the day before the later period and starts a month before that end, whatever
// the working date.
TEST(CobrancaDatas, AFirstMonthBilledAgainAfterTheNextOneEndsBeforeIt) {
    struct Caso {
        const char* nome;
        int fechamento;
        QDate hoje, seguinte, inicio, fim;
    } casos[] = {
        {"closing 20, run again on 05/03", 20, QDate(2026, 3, 5), QDate(2026, 1, 21), QDate(2025, 12, 21),
         QDate(2026, 1, 20)},
        {"closing 1", 1, QDate(2026, 4, 5), QDate(2026, 2, 1), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {"closing 31, February next", 31, QDate(2026, 5, 5), QDate(2026, 3, 1), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"no closing day: from the month before's due date", 0, QDate(2026, 5, 5), QDate(2026, 1, 5),
         QDate(2025, 12, 11), QDate(2026, 1, 4)},
    };
    for (const Caso& c : casos) {
        const auto p = PeriodoEncadeado(10, false, c.fechamento, QDate(), c.hoje, QDate(2026, 1, 10), 1, 2026, c.seguinte);
        EXPECT_EQ(p.inicio, c.inicio) << c.nome;
        EXPECT_EQ(p.fim, c.fim) << c.nome;
    }
}

// A title an earlier version wrote keeps no period: it billed every day up to its due date, or with a
// closing day up to the last closing date on or before it.
TEST(CobrancaDatas, ATitleWithoutAPeriodEndsOnItsDueDateOrTheClosingBeforeIt) {
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 0), QDate(2026, 3, 10));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 20), QDate(2026, 2, 20));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 20), 20), QDate(2026, 3, 20));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 1), QDate(2026, 2, 28));
}

// The chain a run follows: the titles, when the company has any of another month; the kept end only where it
// has none; the stored last billing date before this month's due date unless an acceptance wrote it for a
// title, and the cycles kept without a title.
TEST(CobrancaDatas, TheTitlesDecideTheChainAndTheStoredDatesFillIn) {
    using finance::CadeiaGuardada;
    using finance::TitulosDaCadeia;
    const QDate venc(2026, 4, 10);
    const QDate jan(2026, 1, 10), fev(2026, 2, 10), mar(2026, 3, 10), abr(2026, 4, 10);
    struct Caso {
        const char* nome;
        TitulosDaCadeia titulos;
        CadeiaGuardada guardada;
        QDate fimAnterior, ultimaCiclo, fimCiclo;
        int fechamento = 0;
    } casos[] = {
        {"never accepted here, no title: the stored dates", {},
         {.DtaFimCobranca = mar, .DtaUltCobranca = jan, .DtaFimCiclo = jan}, mar, jan, jan},
        {"the only title deleted: the end kept before the first acceptance, not the one it wrote", {},
         {.DtaFimCobranca = mar, .guardada = true}, {}, {}, {}},
        {"April's own receivable deleted: March's title",
         {.fimAnterior = mar, .ultimaCiclo = jan, .fimCiclo = jan},
         {.DtaFimCobranca = abr, .DtaUltCobranca = abr, .guardada = true, .DtaUltTitulo = abr}, mar, jan, jan},
        {"only a later month's title: no end before", {.inicioSeguinte = QDate(2026, 4, 11)},
         {.DtaFimCobranca = abr, .guardada = true, .DtaFimAnterior = jan}, {}, {}, {}},
        {"a title without a period counts up to its due date", {.fimAnterior = fev, .vencimentoSemPeriodo = mar}, {},
         mar, {}, {}},
        {"with a closing day, up to the closing date before it", {.vencimentoSemPeriodo = mar}, {},
         QDate(2026, 2, 20), {}, {}, 20},
        {"a cycle emptied by hand in March",
         {.fimAnterior = mar, .ultimaCiclo = jan, .fimCiclo = jan, .cicloAvulso = mar, .fimCicloAvulso = mar},
         {.DtaUltCobranca = mar, .guardada = true, .DtaUltTitulo = jan}, mar, mar, mar},
        {"a date typed in Última cobrança: no period of its own", {.fimAnterior = mar, .ultimaCiclo = jan, .fimCiclo = jan},
         {.DtaUltCobranca = fev, .guardada = true, .DtaUltTitulo = jan}, mar, fev, {}},
        {"a due date moved earlier, written for a title since deleted",
         {.fimAnterior = mar, .ultimaCiclo = jan, .fimCiclo = jan},
         {.DtaUltCobranca = QDate(2026, 4, 5), .guardada = true, .DtaUltTitulo = QDate(2026, 4, 5)}, mar, jan, jan},
        {"a stored cycle older than the titles' one", {.fimAnterior = mar, .ultimaCiclo = mar, .fimCiclo = mar},
         {.DtaFimCobranca = mar, .DtaUltCobranca = jan, .DtaFimCiclo = jan}, mar, mar, mar},
    };
    for (const Caso& c : casos) {
        const finance::CadeiaCobranca k = finance::CombinaCadeia(c.titulos, c.guardada, venc, c.fechamento);
        EXPECT_EQ(k.fimAnterior, c.fimAnterior) << c.nome;
        EXPECT_EQ(k.ultimaCiclo, c.ultimaCiclo) << c.nome;
        EXPECT_EQ(k.fimCiclo, c.fimCiclo) << c.nome;
    }
}

// Twelve runs in a row, each starting after the period the one before billed: every day from the first
// period's start to the last one's end is in exactly one of them.
TEST(CobrancaDatas, ConsecutiveMonthsBillEveryDayOnce) {
    struct Caso {
        const char* nome;
        int dia;
        bool uteis;
        int fechamento;
        QDate primeiro;   // first month billed
        int diaExecucao;  // day of the billing month the run is made; 0: on the due date; -1: the next month's 1st
    } casos[] = {
        {"due 10, run before it", 10, false, 0, QDate(2026, 1, 1), 2},
        {"due 10, run after it", 10, false, 0, QDate(2026, 1, 1), -1},
        {"due 31, run before it", 31, false, 0, QDate(2026, 1, 1), 2},
        {"working day 5, run after it", 5, true, 0, QDate(2026, 7, 1), -1},
        {"due 28", 28, false, 0, QDate(2026, 1, 1), 0},
        {"due 29", 29, false, 0, QDate(2026, 1, 1), 0},
        {"due 30", 30, false, 0, QDate(2026, 1, 1), 0},
        {"due 31", 31, false, 0, QDate(2026, 1, 1), 0},
        {"working day 5 from a Wednesday first", 5, true, 0, QDate(2026, 7, 1), 0},
        {"working day 22 from a Saturday first", 22, true, 0, QDate(2026, 8, 1), 0},
        {"closing 1", 10, false, 1, QDate(2026, 1, 1), 25},
        {"closing 20", 10, false, 20, QDate(2026, 1, 1), 25},
        {"closing 31", 10, false, 31, QDate(2026, 1, 1), 25},
    };
    for (const Caso& k : casos) {
        std::vector<finance::PeriodoCobranca> periodos;
        QDate fim;
        for (int i = 0; i < 12; ++i) {
            const QDate m = k.primeiro.addMonths(i);
            const QDate venc = *VencimentoCobranca(k.dia, k.uteis, m.month(), m.year());
            const QDate hoje = k.diaExecucao > 0    ? QDate(m.year(), m.month(), k.diaExecucao)
                               : k.diaExecucao < 0 ? m.addMonths(1)
                                                   : venc;
            periodos.push_back(PeriodoEncadeado(k.dia, k.uteis, k.fechamento, fim, hoje, venc, m.month(), m.year()));
            fim = finance::FimGuardado(periodos.back());
            EXPECT_LE(periodos.back().inicio, fim) << k.nome << " month " << i << ": one run a month bills some days";
        }
        for (QDate d = periodos.front().inicio; d <= periodos.back().fim; d = d.addDays(1)) {
            int n = 0;
            for (const auto& p : periodos)
                n += p.inicio <= d && d <= p.fim;
            EXPECT_EQ(n, 1) << k.nome << " " << d.toString("dd/MM/yyyy").toStdString();
        }
    }
}

// A month deleted and not yet billed again keeps what its title billed: billed again, it takes those days, whatever
// its neighbours did meanwhile and whatever the working date; with no later month billed, up to today's end when that
// is later.
TEST(CobrancaDatas, AMonthGivenBackIsBilledForTheDaysItGaveBack) {
    using finance::PeriodoCobranca;
    using finance::PeriodoDevolvido;
    const auto d = [](int dia, int mes, int ano = 2025) { return QDate(ano, mes, dia); };
    struct Caso {
        const char* nome;
        PeriodoCobranca calculado;
        PeriodoDevolvido devolvido;
        QDate fimAnterior, inicioSeguinte;
        int fechamento;
        PeriodoCobranca esperado;
    } casos[] = {
        {"November and December deleted, November first: up to its own end, not to January's start",
         {d(11, 10), d(10, 12)}, {.periodo = {d(11, 10), d(10, 11)}}, d(10, 10), d(11, 11), 0, {d(11, 10), d(10, 11)}},
        {"the only title, run before its due date, billed again after it: up to the due date now",
         {d(21, 11), d(15, 12)}, {.periodo = {d(21, 11), d(14, 12)}}, {}, {}, 0, {d(21, 11), d(15, 12)}},
        {"billed again on an earlier date than the first run: its own end", {d(11, 10), d(4, 11)},
         {.periodo = {d(11, 10), d(8, 11)}}, d(10, 10), {}, 0, {d(11, 10), d(8, 11)}},
        {"nothing billed before it: from its own start", {d(11, 9), d(10, 10)}, {.periodo = {d(21, 9), d(10, 10)}}, {}, {},
         0, {d(21, 9), d(10, 10)}},
        {"days before it billed by another title since: after that title", {d(16, 10), d(10, 11)},
         {.periodo = {d(11, 10), d(10, 11)}}, d(15, 10), {}, 0, {d(16, 10), d(10, 11)}},
        {"an earlier version's title: up to its due date, before the next month's start",
         {d(11, 10), d(10, 12)}, {.vencimento = d(10, 11)}, d(10, 10), d(11, 12), 0, {d(11, 10), d(10, 11)}},
        {"an earlier version's title with a closing day: up to the closing date before its due date",
         {d(21, 9), d(20, 11)}, {.vencimento = d(10, 11)}, d(20, 9), d(21, 11), 20, {d(21, 9), d(20, 10)}},
        {"a period that billed no day bills none again", {d(11, 3, 2026), d(10, 3, 2026)},
         {.periodo = {d(11, 3, 2026), d(10, 3, 2026)}}, d(10, 3, 2026), d(11, 3, 2026), 0,
         {d(11, 3, 2026), d(10, 3, 2026)}},
    };
    for (const Caso& c : casos) {
        const PeriodoCobranca p =
            finance::PeriodoDoMesDevolvido(c.calculado, c.devolvido, c.fimAnterior, c.inicioSeguinte, c.fechamento);
        EXPECT_EQ(p.inicio, c.esperado.inicio) << c.nome;
        EXPECT_EQ(p.fim, c.esperado.fim) << c.nome;
    }
}

// A cycle a deleted title gave back falls due again with its month, whatever the last billing date says now.
TEST(CobrancaDatas, ACycleGivenBackFallsDueAgain) {
    finance::CadeiaCobranca k;
    k.ultimaCiclo = QDate(2026, 4, 10);
    const QDate venc(2026, 5, 10);
    EXPECT_FALSE(finance::CicloDaCadeia(k, "2", QDate(2026, 1, 10), 0, venc, 5, 2026).vence) << "April's cycle: May off";
    k.devolvido = finance::PeriodoDevolvido{.ciclo = venc, .inicioCiclo = QDate(2026, 4, 11)};
    const finance::CicloDoMes c = finance::CicloDaCadeia(k, "2", QDate(2026, 1, 10), 0, venc, 5, 2026);
    EXPECT_TRUE(c.vence) << "the cycle May's deleted title billed";
    EXPECT_EQ(c.inicioCiclo, QDate(2026, 4, 11));
}

TEST(CobrancaDatas, APeriodicCycleStartsAfterTheLastOneBilled) {
    struct Caso {
        QDate fimCiclo, ultima, inicioContrato;
        int fechamento;
        QDate esperado;
        const char* porque;
    } casos[] = {
        {QDate(2026, 3, 20), QDate(2026, 4, 10), QDate(2025, 1, 1), 20, QDate(2026, 3, 21), "after the cycle's end"},
        {QDate(), QDate(2026, 4, 10), QDate(2025, 1, 1), 0, QDate(2026, 4, 11), "after the last due date"},
        {QDate(), QDate(2026, 4, 10), QDate(2025, 1, 1), 20, QDate(2026, 4, 10), "closing day: that date itself"},
        {QDate(), QDate(), QDate(2025, 1, 1), 0, QDate(2025, 1, 1), "never billed: from the contract's start"},
        {QDate(), QDate(), QDate(), 0, QDate(1899, 12, 30), "nothing known: every day"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(finance::InicioDoCiclo(c.fimCiclo, c.ultima, c.inicioContrato, c.fechamento), c.esperado) << c.porque;
}

// Whichever way a contract's cycle changed, the items a cycle holds start the day after they were last billed: a
// first cycle after monthly titles after them; a monthly bill after titles billed off a cycle from where that cycle
// began (after the last cycle or monthly title, else "Última cobrança", else the contract's start), never inside a
// month given back; a month that was a cycle, deleted, from where it counted.
TEST(CobrancaDatas, TheItemsACycleHoldsStartAfterTheyWereLastBilledWhicheverWayTheCycleChanged) {
    struct Caso {
        const char* porque;
        QDate fimMensal, fimForaDoCiclo, fimCiclo, ultima, fimDevolvido, inicioCicloDevolvido, inicioContrato;
        QDate cicloNaCadeia, aberto;
    } casos[] = {
        {"never billed", {}, {}, {}, {}, {}, {}, QDate(2026, 1, 10), QDate(2026, 1, 10), {}},
        {"monthly titles up to 10/03, then a first cycle", QDate(2026, 3, 10), {}, {}, {}, {}, {}, QDate(2026, 1, 10),
         QDate(2026, 3, 11), {}},
        {"a cycle after the monthly titles", QDate(2026, 4, 10), {}, QDate(2026, 4, 10), QDate(2026, 4, 10), {}, {},
         QDate(2026, 1, 10), QDate(2026, 4, 11), {}},
        {"monthly titles after the last cycle", QDate(2026, 7, 10), {}, QDate(2026, 4, 10), QDate(2026, 4, 10), {}, {},
         QDate(2026, 1, 10), QDate(2026, 7, 11), {}},
        {"titles off the cycle since the contract's start", {}, QDate(2026, 3, 10), {}, {}, {}, {}, QDate(2026, 1, 10),
         QDate(2026, 1, 10), QDate(2026, 1, 10)},
        {"titles off the cycle after its last one", QDate(2026, 6, 10), QDate(2026, 8, 10), QDate(2026, 6, 10),
         QDate(2026, 6, 10), {}, {}, QDate(2025, 6, 10), QDate(2026, 6, 11), QDate(2026, 6, 11)},
        {"titles off the cycle after a date typed in Última cobrança", {}, QDate(2026, 3, 10), {}, QDate(2026, 1, 20), {},
         {}, QDate(2025, 1, 10), QDate(2026, 1, 21), QDate(2026, 1, 21)},
        {"a monthly title after those off the cycle: none open", QDate(2026, 4, 10), QDate(2026, 3, 10), {}, {}, {}, {},
         QDate(2026, 1, 10), QDate(2026, 4, 11), {}},
        {"titles off the cycle, a month given back among them", {}, QDate(2026, 3, 10), {}, {}, QDate(2026, 2, 10), {},
         QDate(2026, 1, 10), QDate(2026, 1, 10), QDate(2026, 2, 11)},
        {"titles off the cycle and no contract start: nothing says where it began", {}, QDate(2026, 3, 10), {}, {}, {},
         {}, {}, QDate(1899, 12, 30), {}},
        {"the month was a cycle, deleted", {}, {}, {}, {}, {}, QDate(2026, 1, 10), QDate(2025, 1, 10),
         QDate(2025, 1, 10), QDate(2026, 1, 10)},
    };
    for (const Caso& c : casos) {
        finance::CadeiaCobranca k;
        k.fimMensal = c.fimMensal;
        k.fimForaDoCiclo = c.fimForaDoCiclo;
        k.fimCiclo = c.fimCiclo;
        k.ultimaCiclo = c.ultima;
        k.fimDevolvido = c.fimDevolvido;
        if (c.inicioCicloDevolvido.isValid())
            k.devolvido = finance::PeriodoDevolvido{.ciclo = QDate(2026, 4, 10), .inicioCiclo = c.inicioCicloDevolvido};
        EXPECT_EQ(finance::InicioDoCicloNaCadeia(k, c.inicioContrato, 0), c.cicloNaCadeia) << c.porque;
        EXPECT_EQ(finance::InicioDoCicloAberto(k, c.inicioContrato, 0), c.aberto) << c.porque;
    }
}

TEST(CobrancaDatas, AYearlyContractFallsDueAtItsCycle) {
    const QDate ultima(2007, 3, 10);
    struct Caso {
        QDate ultima;
        QString tipo;
        QDate venc;
        bool vence;
        const char* porque;
    } casos[] = {
        {ultima, "4", QDate(2008, 2, 10), false, "yearly, February 2008: off-cycle"},
        {ultima, "4", QDate(2008, 3, 10), true, "yearly, March 2008: falls due"},
        {QDate(2008, 3, 10), "4", QDate(2008, 4, 10), false, "accepted in March: off-cycle in April"},
        {QDate(2008, 3, 10), "4", QDate(2009, 3, 10), true, "and due again in March 2009"},
        {ultima, "4", QDate(2008, 4, 10), true, "left unbilled in March: still due in April"},
        {QDate(2008, 1, 15), "2", QDate(2008, 4, 10), true, "quarterly from January: April"},
        {QDate(2008, 1, 15), "2", QDate(2008, 3, 10), false, "quarterly from January: not March"},
        {QDate(2008, 1, 15), "0", QDate(2008, 2, 10), true, "monthly always"},
        {QDate(), "2", QDate(2008, 2, 10), true, "never billed and no start: due"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VenceNoMes(c.ultima, c.tipo, c.venc, c.venc.month(), c.venc.year()), c.vence) << c.porque;
}

TEST(CobrancaDatas, NextBillingIsCutToTheMonthsLastDay) {
    EXPECT_EQ(finance::ProximaCobranca(QDate(2007, 11, 30), "2"), QDate(2008, 2, 29));
    EXPECT_EQ(finance::ProximaCobranca(QDate(2008, 8, 31), "3"), QDate(2009, 2, 28));
}

}  // namespace
