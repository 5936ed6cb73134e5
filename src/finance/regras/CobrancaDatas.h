#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace finance {

// The dates of a billing run, worked out per company from its contract: the selection's last due day, the
// due date, the billing period and whether a contract billed every few months falls due.

// The last due day the selection takes: in a month shorter than 31 days, "até" its last day also takes the
// companies due on the days the month lacks (up to 31), which fall due on that last day; otherwise the typed
// day.
int DiaFinalSelecao(int diaFinal, int mes, int ano);

// The company's due date in the billing month: its due day, cut to the month's last day; with working days
// ("1") that many working days after the month's first. No date for a calendar due day below 1.
std::optional<QDate> VencimentoCobranca(int diaVencimento, bool diasUteis, int mes, int ano);

// The same day one month earlier, cut to the last day of a shorter month.
QDate MesmoDiaMesAnterior(const QDate& data);

struct PeriodoCobranca {
    QDate inicio;
    QDate fim;

    bool operator==(const PeriodoCobranca&) const = default;
};

// The last day a closing-day period ended on, on or before `data`: the closing day of `data`'s month (or its
// last day, in a shorter month) when `data` is on or after it, else the one of the month before; closing day
// 1 closes whole months, on their last day.
QDate UltimoFechamento(const QDate& data, int diaFechamento);

// The billing period. With a closing day it follows the working date, not the billing month: it is the last
// period closed before `hoje`, so a run on the closing day itself, which still receives exams, bills the one
// closed a month earlier (closing day 1: the whole month before). Without one the period starts the day after
// the same day a month before the due date and ends on the due date when the run comes after it, else on the
// day before the run: exams of the days still to come (the run's own included) are recorded after the run
// and belong to the next period.
PeriodoCobranca CalculaPeriodo(int diaFechamento, const QDate& hoje, const QDate& vencimento);

// The period a run bills, chained to the company's bills before it so that every day falls in exactly one period.
// It starts the day after `fimAnterior`, the end of what the company was last billed for; without that end, the day
// after the due date of the month before billing month `mes`/`ano` (no closing day) or as above (closing day). It ends
// as above (the due date, the day before the run, or the last closing date before the run). A start after the end (a
// closing period already billed) bills no day.
PeriodoCobranca PeriodoEncadeado(int diaVencimento, bool diasUteis, int diaFechamento, const QDate& fimAnterior,
                                 const QDate& hoje, const QDate& vencimento, int mes, int ano);

// The days a month's contract value covers, whenever the month is run: from the day after the month before's due
// date (`doMes`'s start) to its own due date; with a closing day, the period that closes on the billing month's
// closing date (closing day 1: the billing month itself).
PeriodoCobranca PeriodoDoValor(int diaFechamento, const PeriodoCobranca& doMes, const QDate& vencimento, int mes,
                               int ano);

// The billing month (year * 100 + month) whose own days hold `dia`, as PeriodoDoValor counts them: the first month
// whose due date (with a closing day, whose closing date) is on or after it.
int MesQueCobraODia(int diaVencimento, bool diasUteis, int diaFechamento, const QDate& dia);

// The end of the period a title without one kept (written by an earlier version): every day up to its due
// date; with a closing day, up to the last closing date on or before it, as a run before the due date billed.
QDate FimSemPeriodo(const QDate& vencimento, int diaFechamento);

// The end a title keeps for the period it billed: never before the day its period started from, so that the
// ends of a company's titles follow the order of their months even where a period bills no day.
QDate FimGuardado(const PeriodoCobranca& p);

// Months between two billings of a contract ("0" monthly and any unknown kind: 0).
int MesesDoCiclo(const QString& tipoVencimento);

// The next billing date of a periodic contract last billed on `ultima` (cut to the month's last day).
QDate ProximaCobranca(const QDate& ultima, const QString& tipoVencimento);

// Whether a contract falls due in the billing month: monthly contracts always; a periodic one when its next
// billing date lies in the billing month or on or before the due date. No last billing date counts as due.
bool VenceNoMes(const QDate& ultima, const QString& tipoVencimento, const QDate& vencimento, int mes, int ano);

}  // namespace finance
