#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace finance {

// The dates of a billing run, worked out per company from its contract: the selection's last due day, the
// due date, the billing period and whether a contract billed every few months falls due.

// The last due day the selection takes: in a month shorter than 30 days, "até" its last day also takes the
// companies due on the days the month lacks (31); otherwise the typed day.
int DiaFinalSelecao(int diaFinal, int mes, int ano);

// The company's due date in the billing month: its due day, cut to the month's last day; with working days
// ("1") that many working days after the month's first. No date for a calendar due day below 1.
std::optional<QDate> VencimentoCobranca(int diaVencimento, bool diasUteis, int mes, int ano);

// The same day one month earlier, cut to the last day of a shorter month.
QDate MesmoDiaMesAnterior(const QDate& data);

struct PeriodoCobranca {
    QDate inicio;
    QDate fim;
};
// The billing period. With a closing day it follows the working date, not the billing month: the month of
// `hoje`, one earlier before the closing day; closing day 1 takes the whole month before that; a larger one
// ends on that day (or the month's last) and starts the day after the same day a month earlier. Without one
// the period ends on the due date and starts the day after the same day a month before it.
PeriodoCobranca CalculaPeriodo(int diaFechamento, const QDate& hoje, const QDate& vencimento);

// Months between two billings of a contract ("0" monthly and any unknown kind: 0).
int MesesDoCiclo(const QString& tipoVencimento);

// The next billing date of a periodic contract last billed on `ultima` (cut to the month's last day).
QDate ProximaCobranca(const QDate& ultima, const QString& tipoVencimento);

// Whether a contract falls due in the billing month: monthly contracts always; a periodic one when its next
// billing date lies in the billing month or on or before the due date. No last billing date counts as due.
bool VenceNoMes(const QDate& ultima, const QString& tipoVencimento, const QDate& vencimento, int mes, int ano);

}  // namespace finance
