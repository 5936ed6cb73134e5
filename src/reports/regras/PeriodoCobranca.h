#pragma once

#include <QDate>
#include <QString>

namespace reports {

// The period a company's employee billing list covers, and the caption that shows it.
struct PeriodoCobranca {
    QDate Inicio, Fim;
    QDate Vencimento;  // invalid unless the company has a closing day
    QString Legenda;
};

// The period typed on the company form.
PeriodoCobranca PeriodoCobrancaDigitado(const QDate& inicio, const QDate& fim);

// Without a typed period the company's billing days decide it from `hoje`. With a closing day the period ends on
// the last closing day (a closing day of 1 bills the whole previous month) and the due date is the next due day;
// without one it runs from one due day to the next. A day beyond a month's length is that month's last day.
PeriodoCobranca PeriodoCobrancaDoDia(const QDate& hoje, int diaVencimento, int diaFechamento);

}  // namespace reports
