#include "common/DateHelpers.h"

#include <QStringList>

namespace common {

QDate ValidaData(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), "dd/MM/yyyy");
    if (!d.isValid())
        throw DateError(QString("'%1' não é uma data válida.").arg(text.trimmed()));
    return d;
}

Idade CalculaIdade(const QDate& earlier, const QDate& later) {
    if (!earlier.isValid() || !later.isValid() || earlier > later)
        throw DateError("Operação Abortada. A data inicial é posterior à data final. Verifique !");
    int Y = later.year(), M = later.month();
    const int D = later.day();
    const int y = earlier.year(), m = earlier.month(), d = earlier.day();
    if (D < d) {
        if (M > 1) {
            --M;
        } else {
            M = 12;
            --Y;
        }
    }
    if (M < m) {
        --Y;
        M += 12;
    }
    return {Y - y, M - m};
}

int DiasNoMes(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

QDate SomaDiasUteis(const QDate& date, int n) {
    // Weekday with Sunday = 1 ... Saturday = 7.
    const int w = date.dayOfWeek() % 7 + 1;
    // The plain formula counts a Saturday start one day short (one working day after a Saturday would be
    // Tuesday); from a Saturday, count from the Sunday after it, which lands on the n-th working day.
    if (w == 7)
        return n > 0 ? SomaDiasUteis(date.addDays(1), n) : date;
    return date.addDays(n + ((n + w - 2) / 5) * 2);
}

int AnoData(const QDate& date) { return date.year(); }

QString NomeMes(const QString& ddmmyyyy) {
    static const char* const names[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    bool ok = false;
    const int month = ddmmyyyy.mid(3, 2).toInt(&ok);
    if (!ok || month < 1 || month > 12 || ddmmyyyy.size() < 5 || ddmmyyyy.at(2) != u'/')
        throw DateError(QString("'%1' não é uma data válida.").arg(ddmmyyyy));
    return QString::fromUtf8(names[month - 1]);
}

bool DataVazia(const QString& maskedText) { return maskedText.trimmed() == "/  /" || maskedText.trimmed().isEmpty(); }

}  // namespace common
