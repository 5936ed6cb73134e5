// The dates of a billing run: the selection's last day, due dates, billing periods, the cycle of periodic
// contracts and the days each step of a bill covers, from tables of cases.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/ContratoCobranca.h"
#include "finance/regras/LimiteAnterior.h"
#include "finance/regras/PassosCobranca.h"

namespace {

using finance::MesmoDiaMesAnterior;

// The days of each step as "P=11/03-10/04 V=- ..." (dd/MM), in the steps' order.
std::string textoDosDias(const finance::DiasPorPasso& d) {
    QStringList r;
    const char* const nomes[] = {"P", "V", "O", "C", "F"};
    for (finance::Passo p : finance::kTodosPassos) {
        const auto& dias = d[p];
        r << QString("%1=%2").arg(QLatin1String(nomes[static_cast<int>(p)]),
                                  dias ? dias->inicio.toString("dd/MM") + "-" + dias->fim.toString("dd/MM") : "-");
    }
    return r.join(' ').toStdString();
}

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

// A title an earlier version wrote keeps no period: it billed every day up to its due date, or with a
// closing day up to the last closing date on or before it.
TEST(CobrancaDatas, ATitleWithoutAPeriodEndsOnItsDueDateOrTheClosingBeforeIt) {
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 0), QDate(2026, 3, 10));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 20), QDate(2026, 2, 20));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 20), 20), QDate(2026, 3, 20));
    EXPECT_EQ(finance::FimSemPeriodo(QDate(2026, 3, 10), 1), QDate(2026, 2, 28));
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

// Each exam step of a month's bill goes on from the day after it was last billed, whatever the contract's cycle, its
// monthly boxes or its start were then; the cycle and the boxes decide only whether it is billed this month. The
// contract value and the employee count are a fee for the month's own days (a cycle's: from the last value billed),
// none where other bills hold them all. A company never billed starts its exams on the earlier of its contract's start
// and the period, or after a date typed in "Última cobrança"; a company billed before is moved by no typed date. April's
// billing period is 11/03 to 10/04 as if nothing were billed before, and so are its value's days.
TEST(CobrancaDatas, EachExamStepGoesOnFromItsLastDayAndTheFeesCoverTheMonthsOwnDays) {
    const auto d = [](int dia, int mes, int ano = 2026) { return QDate(ano, mes, dia); };
    struct Caso {
        const char* nome;
        const char* tipo;       // TipoVencimento
        const char* mensais;    // NMensalExOcup, NMensalExComp, NMensalAdCobr: "0" billed apart every month
        QDate inicioContrato;
        bool vence;
        std::array<QDate, finance::kPassos> fim;  // period, value, occupational, complementary, employees
        QDate ultimaCobranca, ultimaAceita;
        std::string esperado;
        QDate inicioAntigo = {};
        QDate doMesFim = QDate(2026, 4, 10);
        std::vector<finance::PeriodoCobranca> ocupados = {};  // the value's and the employee count's, held elsewhere
        QDate ultimoCiclo = {};
        const char* inclui = "3";  // CobrExInclui: the exam kinds billed apart
        std::vector<finance::PeriodoCobranca> passados = {};  // the period's and the exams', held elsewhere
    } casos[] = {
        {"monthly: each step from its own last day", "0", "111", d(10, 1), true,
         {d(10, 3), d(10, 3), d(10, 3), d(10, 3), d(10, 3)}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=11/03-10/04 C=11/03-10/04 F=11/03-10/04"},
        {"quarterly made monthly before its first cycle: the exams its cycle held from the contract's start, named; one "
         "month's value",
         "0", "111", d(10, 1), true, {}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=10/01-10/04 C=10/01-10/04 F=11/03-10/04", d(10, 1)},
        {"the same with Última cobrança typed: the exams from the day after it, named", "0", "111", d(10, 1), true, {},
         d(10, 1), {}, "P=11/03-10/04 V=11/03-10/04 O=11/01-10/04 C=11/01-10/04 F=11/03-10/04", d(11, 1)},
        // Billed before (its complementary exams every month): no first bill, not named.
        {"quarterly, complementary exams billed every month, the box unticked before April's first cycle", "2", "111",
         d(10, 1), true, {d(10, 3), {}, {}, d(10, 3), {}}, {}, {},
         "P=11/03-10/04 V=10/01-10/04 O=10/01-10/04 C=11/03-10/04 F=11/01-10/04"},
        {"quarterly off its cycle: only the steps billed apart every month, never the value", "2", "010", d(10, 1), false,
         {d(10, 3), {}, d(10, 3), {}, {}}, {}, {}, "P=11/03-10/04 V=- O=11/03-10/04 C=- F=11/03-10/04"},
        {"a plain quarterly contract's first cycle: its first bill, from the contract's start, named; the employees of "
         "one cycle",
         "2", "111", d(10, 1), true, {}, {}, {},
         "P=11/03-10/04 V=10/01-10/04 O=10/01-10/04 C=10/01-10/04 F=11/01-10/04", d(10, 1)},
        {"a date typed in Última cobrança after the last acceptance moves no step of a company billed before", "0", "111",
         d(10, 1), true, {d(10, 3), d(10, 3), d(10, 3), d(10, 3), d(10, 3)}, d(20, 3), d(10, 1),
         "P=11/03-10/04 V=11/03-10/04 O=11/03-10/04 C=11/03-10/04 F=11/03-10/04"},
        {"a typed date before the steps' last days moves none", "0", "111", d(10, 1), true,
         {d(10, 3), d(10, 3), d(10, 3), d(10, 3), d(10, 3)}, d(10, 2), d(10, 1),
         "P=11/03-10/04 V=11/03-10/04 O=11/03-10/04 C=11/03-10/04 F=11/03-10/04"},
        {"the date the last acceptance wrote moves nothing", "2", "111", d(10, 1), true,
         {d(9, 4), d(9, 4), d(9, 4), d(9, 4), d(9, 4)}, d(10, 4), d(10, 4),
         "P=10/04-10/07 V=10/04-10/07 O=10/04-10/07 C=10/04-10/07 F=11/04-10/07", {}, d(10, 7)},
        {"a cycle put off by a date typed after April's: September's from the day after the last value", "2", "111",
         d(10, 1), true, {d(10, 4), d(10, 4), d(10, 4), d(10, 4), d(10, 4)}, d(10, 6), d(10, 4),
         "P=11/04-10/09 V=11/04-10/09 O=11/04-10/09 C=11/04-10/09 F=11/06-10/09", {}, d(10, 9), {}, d(10, 4)},
        // A renewal recorded ahead on a company billed a value before cuts nothing after its first value.
        {"a renewed contract's later start: July's cycle, its exams and its value from the day after the last bill",
         "2", "111", d(1, 4), true, {d(10, 3), d(10, 3), d(10, 3), d(10, 3), d(10, 3)}, {}, {},
         "P=11/03-10/07 V=11/03-10/07 O=11/03-10/07 C=11/03-10/07 F=11/04-10/07", {}, d(10, 7)},
        {"a month run after the next: its exams taken by that one, its own value still its own", "0", "111", {}, true,
         {d(10, 5), d(10, 5), d(10, 5), d(10, 5), d(10, 5)}, {}, {}, "P=11/05-10/04 V=11/03-10/04 O=- C=- F=11/03-10/04",
         {}, d(10, 4), {{d(11, 4), d(10, 5)}}, {}, "3", {{d(11, 3), d(10, 5)}}},
        {"a month whose days a cycle's value holds (made monthly since): no fee", "0", "111", d(10, 1), true,
         {d(10, 4), d(10, 4), d(10, 4), d(10, 4), d(10, 4)}, {}, {}, "P=11/04-10/04 V=- O=- C=- F=-", {}, d(10, 4),
         {{d(10, 1), d(10, 4)}}, {}, "3", {{d(10, 1), d(10, 4)}}},
        {"a month partly held by another bill's value: the days left", "0", "111", {}, true,
         {d(10, 3), d(10, 3), d(10, 3), d(10, 3), d(10, 3)}, {}, {},
         "P=11/03-10/04 V=26/03-10/04 O=11/03-10/04 C=11/03-10/04 F=26/03-10/04", {}, d(10, 4), {{d(1, 3), d(25, 3)}}},
        {"a brand-new client without a contract's start: the month's billing period", "0", "111", {}, true, {}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=11/03-10/04 C=11/03-10/04 F=11/03-10/04"},
        {"a contract's start years back: the exams from it, named; one month's value", "0", "111", d(10, 1, 2023), true,
         {}, {}, {}, "P=11/03-10/04 V=11/03-10/04 O=10/01-10/04 C=10/01-10/04 F=11/03-10/04", d(10, 1, 2023)},
        {"a contract's start a day before the period: the exams from it, named", "0", "111", d(10, 3), true, {}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=10/03-10/04 C=10/03-10/04 F=11/03-10/04", d(10, 3)},
        {"a contract's start inside the period: the period's exams, the value from the start, not named", "0", "111",
         d(20, 3), true, {}, {}, {}, "P=11/03-10/04 V=20/03-10/04 O=11/03-10/04 C=11/03-10/04 F=20/03-10/04"},
        {"a contract's start after the period: the period's exams, no value, not named", "0", "111", d(1, 5), true, {},
         {}, {}, "P=11/03-10/04 V=- O=11/03-10/04 C=11/03-10/04 F=-"},
        {"a new client with a date typed inside the period: every step but the period after it, named", "0", "111",
         {}, true, {}, d(20, 3), {}, "P=11/03-10/04 V=21/03-10/04 O=21/03-10/04 C=21/03-10/04 F=21/03-10/04", d(21, 3)},
        {"a new client of a fixed amount billing no exam, its contract from January: its exam steps' days kept, not "
         "named",
         "0", "111", d(1, 1), true, {}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=01/01-10/04 C=01/01-10/04 F=11/03-10/04", {}, d(10, 4), {}, {}, "0"},
        {"the same billing its complementary exams: named", "0", "111", d(1, 1), true, {}, {}, {},
         "P=11/03-10/04 V=11/03-10/04 O=01/01-10/04 C=01/01-10/04 F=11/03-10/04", d(1, 1), d(10, 4), {}, {}, "2"},
        {"a step first billed on a company billed before: the earlier of the contract's start and the period, the typed "
         "date left",
         "0", "111", d(10, 1), true, {d(10, 3), d(10, 3), {}, d(10, 3), d(10, 3)}, d(20, 2), {},
         "P=11/03-10/04 V=11/03-10/04 O=10/01-10/04 C=11/03-10/04 F=11/03-10/04"},
    };
    for (const Caso& c : casos) {
        finance::ContratoCobranca contrato;
        contrato.TipoVencimento = QString::fromLatin1(c.tipo);
        contrato.NMensalExOcup = QString(QLatin1Char(c.mensais[0]));
        contrato.NMensalExComp = QString(QLatin1Char(c.mensais[1]));
        contrato.NMensalAdCobr = QString(QLatin1Char(c.mensais[2]));
        contrato.DtaIniContrato = c.inicioContrato;
        contrato.TipoContrato = QStringLiteral("2");
        contrato.CobrExInclui = QString::fromLatin1(c.inclui);
        finance::PassosGuardados g;
        g.fim = c.fim;
        g.ultimaAceita = c.ultimaAceita;
        g.ultimoCiclo = c.ultimoCiclo;
        const finance::PeriodoCobranca doMes{MesmoDiaMesAnterior(c.doMesFim).addDays(1), c.doMesFim};
        finance::DiasOcupados ocupados;
        ocupados[finance::Passo::Valor] = ocupados[finance::Passo::Funcionarios] = c.ocupados;
        for (finance::Passo p : {finance::Passo::Periodo, finance::Passo::ExOcup, finance::Passo::ExComp})
            ocupados[p] = c.passados;
        std::optional<finance::InicioAntigo> antigo;
        const finance::DiasPorPasso dias =
            finance::DiasDoMes(contrato, c.vence, g, c.ultimaCobranca, {doMes, doMes}, ocupados, std::nullopt, &antigo);
        EXPECT_EQ(textoDosDias(dias), c.esperado) << c.nome;
        EXPECT_EQ(antigo ? antigo->inicio : QDate(), c.inicioAntigo) << c.nome;
    }
}

// A month whose own days the chain has passed (run after a later month, or before the company's first bill) takes the
// first of its own days no other bill holds, for its period and each exam step; a later contract's start cuts only the
// fees' days before the first value billed; no step goes back before the day after a date typed before the company's
// first bill. March's own days: 11/02 to 10/03.
TEST(CobrancaDatas, AMonthBehindTheChainBillsItsOwnDaysNoOtherBillHolds) {
    const auto d = [](int dia, int mes, int ano = 2026) { return QDate(ano, mes, dia); };
    using Dias = std::vector<finance::PeriodoCobranca>;
    struct Caso {
        const char* nome;
        QDate fim;  // where every step of the chain has reached
        QDate inicioContrato, inicioValor, fimAnterior;
        Dias periodos, exames, valores;  // held by other bills
        std::string esperado;
        const char* tipo = "0";
    } casos[] = {
        {"April the company's first bill, March run after it: March's own days, each step", d(10, 4), {}, {}, {},
         {{d(11, 3), d(10, 4)}}, {{d(11, 3), d(10, 4)}}, {{d(11, 3), d(10, 4)}},
         "P=11/02-10/03 V=11/02-10/03 O=11/02-10/03 C=11/02-10/03 F=11/02-10/03"},
        {"March left out and April billed over its days: nothing but its own value", d(10, 4), {}, {}, {},
         {{d(11, 2), d(10, 4)}}, {{d(11, 2), d(10, 4)}}, {{d(11, 3), d(10, 4)}},
         "P=11/04-10/03 V=11/02-10/03 O=- C=- F=11/02-10/03"},
        {"January and February billed before it, a later month given back: the days none holds", d(10, 4), {}, {}, {},
         {{d(11, 12, 2025), d(10, 2)}, {d(11, 3), d(10, 4)}}, {{d(11, 12, 2025), d(20, 2)}, {d(11, 3), d(10, 4)}},
         {{d(11, 12, 2025), d(10, 2)}, {d(11, 3), d(10, 4)}},
         "P=11/02-10/03 V=11/02-10/03 O=21/02-10/03 C=21/02-10/03 F=11/02-10/03"},
        {"a day held in the middle: the exams up to it, the fee over both sides", d(10, 4), {}, {}, {}, {},
         {{d(20, 2), d(20, 2)}}, {{d(20, 2), d(20, 2)}},
         "P=11/02-10/03 V=11/02-10/03 O=11/02-19/02 C=11/02-19/02 F=11/02-10/03"},
        {"a date typed before the first bill inside March: from the day after it", d(10, 4), {}, {}, d(20, 2), {}, {},
         {}, "P=21/02-10/03 V=21/02-10/03 O=21/02-10/03 C=21/02-10/03 F=21/02-10/03"},
        {"a date typed before the first bill after March: nothing of March", d(10, 4), {}, {}, d(10, 3), {}, {}, {},
         "P=11/04-10/03 V=- O=- C=- F=-"},
        {"a later start, the first value billed on 11/03: March's fees none", d(10, 4), d(1, 5), d(11, 3), {}, {}, {},
         {{d(11, 3), d(10, 4)}}, "P=11/02-10/03 V=- O=11/02-10/03 C=11/02-10/03 F=-"},
        {"a start before the first value billed: March's fees from the start", d(10, 4), d(25, 2), d(11, 3), {}, {}, {},
         {{d(11, 3), d(10, 4)}}, "P=11/02-10/03 V=25/02-10/03 O=11/02-10/03 C=11/02-10/03 F=25/02-10/03"},
    };
    const finance::PeriodoCobranca marco{d(11, 2), d(10, 3)};
    for (const Caso& c : casos) {
        finance::ContratoCobranca contrato;
        contrato.TipoVencimento = QString::fromLatin1(c.tipo);
        contrato.NMensalExOcup = contrato.NMensalExComp = contrato.NMensalAdCobr = QStringLiteral("1");
        contrato.DtaIniContrato = c.inicioContrato;
        contrato.TipoContrato = QStringLiteral("2");
        contrato.CobrExInclui = QStringLiteral("3");
        finance::PassosGuardados g;
        g.fim.fill(c.fim);
        g.inicioValor = c.inicioValor;
        g.fimAnterior = c.fimAnterior;
        finance::DiasOcupados ocupados;
        ocupados[finance::Passo::Periodo] = c.periodos;
        ocupados[finance::Passo::ExOcup] = ocupados[finance::Passo::ExComp] = c.exames;
        ocupados[finance::Passo::Valor] = ocupados[finance::Passo::Funcionarios] = c.valores;
        const finance::DiasPorPasso dias =
            finance::DiasDoMes(contrato, true, g, {}, {marco, marco}, ocupados, std::nullopt);
        EXPECT_EQ(textoDosDias(dias), c.esperado) << c.nome;
    }
}

// A company billed before keeps every fee a later contract's start would cut: monthly, its value and count over the
// month's own days; a cycle, from the day after its last value. Never billed a value: the start cuts as ever.
TEST(CobrancaDatas, ALaterStartNeverCutsAFeeAfterTheFirstValueBilled) {
    const auto d = [](int dia, int mes) { return QDate(2026, mes, dia); };
    const finance::PeriodoCobranca abril{d(11, 3), d(10, 4)}, julho{d(11, 6), d(10, 7)};
    struct Caso {
        const char* nome;
        const char* tipo;
        finance::PeriodoCobranca mes;
        QDate valor;  // the last day of a value billed; none: never billed one
        std::string esperado;
    } casos[] = {
        {"monthly, billed to March, its start typed 01/05", "0", abril, d(10, 3),
         "P=11/03-10/04 V=11/03-10/04 O=11/03-10/04 C=11/03-10/04 F=11/03-10/04"},
        {"quarterly, billed to April's cycle, its start typed 01/05", "2", julho, d(10, 4),
         "P=11/06-10/07 V=11/04-10/07 O=11/04-10/07 C=11/04-10/07 F=11/04-10/07"},
        {"monthly, billed to March without a value, its start typed 01/05: no fee before it", "0", abril, {},
         "P=11/03-10/04 V=- O=11/03-10/04 C=11/03-10/04 F=-"},
    };
    for (const Caso& c : casos) {
        finance::ContratoCobranca contrato;
        contrato.TipoVencimento = QString::fromLatin1(c.tipo);
        contrato.NMensalExOcup = contrato.NMensalExComp = contrato.NMensalAdCobr = QStringLiteral("1");
        contrato.DtaIniContrato = d(1, 5);
        contrato.TipoContrato = QStringLiteral("2");
        contrato.CobrExInclui = QStringLiteral("3");
        finance::PassosGuardados g;
        const QDate antes = c.mes.inicio.addDays(-1);
        g.fim = {antes, c.valor, c.valor.isValid() ? c.valor : antes, c.valor.isValid() ? c.valor : antes,
                 c.valor.isValid() ? c.valor : antes};
        g.inicioValor = c.valor.isValid() ? d(11, 12).addYears(-1) : QDate();
        const finance::DiasPorPasso dias = finance::DiasDoMes(contrato, true, g, {}, {c.mes, c.mes}, {}, std::nullopt);
        EXPECT_EQ(textoDosDias(dias), c.esperado) << c.nome;
    }
}

// The days of a fee no other bill holds: from the first free day to the last; none when every day is held.
TEST(CobrancaDatas, TheDaysNoOtherBillHolds) {
    const auto d = [](int dia, int mes) { return QDate(2026, mes, dia); };
    const finance::PeriodoCobranca abril{d(11, 3), d(10, 4)};
    struct Caso {
        const char* nome;
        std::vector<finance::PeriodoCobranca> ocupados;
        std::string esperado;
    } casos[] = {
        {"none held", {}, "11/03-10/04"},
        {"the month before's and the month after's", {{d(11, 2), d(10, 3)}, {d(11, 4), d(10, 5)}}, "11/03-10/04"},
        {"all of it, by a cycle", {{d(10, 1), d(10, 4)}}, "-"},
        {"all of it, in two pieces", {{d(1, 4), d(30, 4)}, {d(1, 3), d(31, 3)}}, "-"},
        {"its start", {{d(1, 3), d(20, 3)}}, "21/03-10/04"},
        {"its end", {{d(1, 4), d(30, 4)}}, "11/03-31/03"},
        {"its middle: the fee still for the days around", {{d(20, 3), d(25, 3)}}, "11/03-10/04"},
        {"a span with no day", {{QDate(), QDate()}}, "11/03-10/04"},
    };
    for (const Caso& c : casos) {
        const auto livres = finance::DiasLivres(abril, c.ocupados);
        EXPECT_EQ(livres ? (livres->inicio.toString("dd/MM") + "-" + livres->fim.toString("dd/MM")).toStdString() : "-",
                  c.esperado)
            << c.nome;
    }
}

// The days a month's contract value covers whenever the month is run, and at most one cycle of them for a count.
TEST(CobrancaDatas, TheDaysAMonthsValueCoversAndOneCycleOfThem) {
    const finance::PeriodoCobranca doMes{QDate(2026, 2, 11), QDate(2026, 3, 4)};  // March run on 05/03
    EXPECT_EQ(finance::PeriodoDoValor(0, doMes, QDate(2026, 3, 10), 3, 2026),
              (finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)}))
        << "to its due date, though run before it";
    EXPECT_EQ(finance::PeriodoDoValor(20, doMes, QDate(2026, 3, 10), 3, 2026),
              (finance::PeriodoCobranca{QDate(2026, 2, 21), QDate(2026, 3, 20)}))
        << "closing day 20: the period closing on the 20th of the billing month";
    EXPECT_EQ(finance::PeriodoDoValor(1, doMes, QDate(2026, 3, 10), 3, 2026),
              (finance::PeriodoCobranca{QDate(2026, 3, 1), QDate(2026, 3, 31)}))
        << "closing day 1: the billing month whole";
    EXPECT_EQ(finance::PeriodoDoValor(31, doMes, QDate(2026, 2, 10), 2, 2026),
              (finance::PeriodoCobranca{QDate(2026, 2, 1), QDate(2026, 2, 28)}))
        << "closing day 31 in February: its last day";
    const finance::PeriodoCobranca anos{QDate(2019, 1, 10), QDate(2026, 3, 10)};
    EXPECT_EQ(finance::UmCiclo(anos, "0"), (finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)}));
    EXPECT_EQ(finance::UmCiclo(anos, "2"), (finance::PeriodoCobranca{QDate(2025, 12, 11), QDate(2026, 3, 10)}));
    EXPECT_EQ(finance::UmCiclo(anos, "4"), (finance::PeriodoCobranca{QDate(2025, 3, 11), QDate(2026, 3, 10)}));
    const finance::PeriodoCobranca curto{QDate(2026, 3, 1), QDate(2026, 3, 10)};
    EXPECT_EQ(finance::UmCiclo(curto, "2"), curto) << "shorter than a cycle: as it is";
}

// A month given back bills again exactly the days each step gave back, whatever the contract's cycle and boxes are now
// and wherever its neighbours went meanwhile.
TEST(CobrancaDatas, AMonthGivenBackBillsExactlyTheDaysItGaveBack) {
    finance::ContratoCobranca trimestral;
    trimestral.TipoVencimento = QStringLiteral("2");
    trimestral.NMensalExOcup = trimestral.NMensalExComp = trimestral.NMensalAdCobr = QStringLiteral("1");
    finance::MesDevolvido marco;
    marco.anoMes = 202603;
    marco.dias[finance::Passo::Periodo] = finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)};
    marco.dias[finance::Passo::Valor] = finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)};
    marco.dias[finance::Passo::ExComp] = finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)};
    finance::PassosGuardados g;
    g.fim.fill(QDate(2026, 6, 10));
    const finance::PeriodoCobranca junho{QDate(2026, 5, 11), QDate(2026, 6, 10)};
    const finance::DiasPorPasso dias = finance::DiasDoMes(trimestral, false, g, {}, {junho, junho}, {}, marco);
    EXPECT_EQ(textoDosDias(dias), "P=11/02-10/03 V=11/02-10/03 O=- C=11/02-10/03 F=-")
        << "made quarterly since, off its cycle now, and June billed already";
}

// What a step billed moves: each to its last day, never back; a period with no day left keeps where it was; the cycle
// to its due date.
TEST(CobrancaDatas, WhereTheStepsReachAfterABill) {
    finance::PassosGuardados g;
    g.fim = {QDate(2026, 3, 10), QDate(2026, 1, 10), {}, QDate(2026, 5, 10), QDate(2026, 3, 10)};
    g.ultimoCiclo = QDate(2026, 1, 10);
    finance::DiasPorPasso dias;
    dias[finance::Passo::Periodo] = finance::PeriodoCobranca{QDate(2026, 3, 11), QDate(2026, 4, 10)};
    dias[finance::Passo::Valor] = finance::PeriodoCobranca{QDate(2026, 1, 11), QDate(2026, 4, 10)};
    dias[finance::Passo::ExOcup] = finance::PeriodoCobranca{QDate(2026, 1, 10), QDate(2026, 4, 10)};
    dias[finance::Passo::ExComp] = finance::PeriodoCobranca{QDate(2026, 2, 11), QDate(2026, 3, 10)};
    const finance::PassosGuardados depois = finance::PassosDepois(g, dias, QDate(2026, 4, 10));
    const std::array<QDate, finance::kPassos> esperado{QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10),
                                                       QDate(2026, 5, 10), QDate(2026, 3, 10)};
    EXPECT_EQ(depois.fim, esperado);
    EXPECT_EQ(depois.ultimoCiclo, QDate(2026, 4, 10));
    finance::DiasPorPasso vazio;
    vazio[finance::Passo::Periodo] = finance::PeriodoCobranca{QDate(2026, 4, 11), QDate(2026, 3, 31)};
    EXPECT_EQ(finance::PassosDepois(depois, vazio, {}).fim, esperado) << "a run with no day left";
}

// The last billing date a periodic contract's cycle counts from.
TEST(CobrancaDatas, TheLastBillingDateACycleCountsFrom) {
    const QDate venc(2026, 7, 10);
    struct Caso {
        const char* nome;
        QDate ciclo, ultimaCobranca, inicioContrato, esperado;
    } casos[] = {
        {"the last cycle billed", QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 1, 10), QDate(2026, 4, 10)},
        {"a later date typed before the due date", QDate(2026, 1, 10), QDate(2026, 3, 10), QDate(2025, 1, 10),
         QDate(2026, 3, 10)},
        {"a date typed after the due date counts not", QDate(2026, 1, 10), QDate(2026, 8, 10), {}, QDate(2026, 1, 10)},
        {"an earlier typed date: the cycle billed", QDate(2026, 4, 10), QDate(2026, 1, 10), {}, QDate(2026, 4, 10)},
        {"never billed: the contract's start", {}, {}, QDate(2026, 1, 10), QDate(2026, 1, 10)},
        {"nothing known", {}, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        finance::PassosGuardados g;
        g.ultimoCiclo = c.ciclo;
        EXPECT_EQ(finance::UltimaDoCiclo(g, c.ultimaCobranca, venc, c.inicioContrato), c.esperado) << c.nome;
    }
}

// What a run keeps with a document of each company it bills reads back as it was written.
TEST(CobrancaDatas, TheStepsKeptWithADocumentReadBackAsWritten) {
    finance::PassosDaEmpresa e;
    e.codCli = 42;
    e.devolvido = 202603;
    e.vence = true;
    e.dias[finance::Passo::Periodo] = finance::PeriodoCobranca{QDate(2026, 3, 11), QDate(2026, 3, 10)};
    e.dias[finance::Passo::ExComp] = finance::PeriodoCobranca{QDate(2026, 1, 10), QDate(2026, 4, 10)};
    e.antes.fim = {QDate(2026, 3, 10), {}, QDate(2025, 12, 31), {}, {}};
    e.antes.ultimoCiclo = QDate(2026, 1, 10);
    e.fimAnterior = QDate(2025, 12, 10);
    finance::PassosDaEmpresa f;
    f.codCli = 43;
    const std::vector<finance::PassosDaEmpresa> lidos = finance::PassosDoTexto(finance::TextoDosPassos({e, f}));
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].codCli, 42);
    EXPECT_EQ(lidos[0].devolvido, 202603);
    EXPECT_TRUE(lidos[0].vence);
    EXPECT_EQ(textoDosDias(lidos[0].dias), "P=11/03-10/03 V=- O=- C=10/01-10/04 F=-");
    EXPECT_TRUE(lidos[0].antes == e.antes);
    EXPECT_EQ(lidos[0].fimAnterior, QDate(2025, 12, 10));
    EXPECT_EQ(lidos[1].codCli, 43);
    EXPECT_FALSE(lidos[1].fimAnterior.isValid());
    EXPECT_FALSE(lidos[1].dias[finance::Passo::Periodo]);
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

// The day before which a company's bills never go, as a folder kept without it takes it from its bills: the date
// typed before the first exam day billed (a first bill of the version before took its fees from the month's start),
// else, a date at or after it (written by a periodic contract's cycles, or typed inside or after a monthly one's first
// bill), the day before the first day billed; nothing typed, none.
TEST(CobrancaDatas, TheLimitAFolderKeptWithoutItTakesFromItsBills) {
    const auto dia = [](int d, int m) { return QDate(2026, m, d); };
    struct CasoLimite {
        const char* nome;
        QDate ultima, primeiroExame, primeiroDia;
        QDate esperado;
    };
    const CasoLimite casos[] = {
        {"monthly, typed before the first bill", dia(10, 2), dia(11, 2), dia(11, 2), dia(10, 2)},
        {"monthly, typed inside the first bill's period, its value from the period's start", dia(20, 2), dia(21, 2),
         dia(11, 2), dia(20, 2)},
        {"monthly, typed inside the first bill's period, billed from the period's start", dia(20, 2), dia(11, 2),
         dia(11, 2), dia(10, 2)},
        {"monthly, typed after its first bill", dia(20, 3), dia(11, 2), dia(11, 2), dia(10, 2)},
        {"monthly, nothing typed", {}, dia(11, 2), dia(11, 2), {}},
        {"periodic, typed before its first bill", dia(10, 1), dia(11, 1), dia(11, 1), dia(10, 1)},
        {"periodic, its date written by its cycles", dia(10, 4), dia(11, 1), dia(11, 1), dia(10, 1)},
        {"periodic, nothing typed", {}, dia(11, 1), dia(11, 1), {}},
        {"no bill holds a day: its first bill reads the date", dia(10, 2), {}, {}, {}},
        {"no exam step billed: the first day of any", dia(10, 2), {}, dia(11, 2), dia(10, 2)},
    };
    for (const CasoLimite& c : casos)
        EXPECT_EQ(finance::LimiteDaPastaAnterior(c.ultima, c.primeiroExame, c.primeiroDia), c.esperado)
            << c.nome;
}

}  // namespace
