/*
 * Turns texts, numbers and dates into literal statement text: blank input gives NULL, text has its
 * quotes doubled, typed numbers must match a plain-number pattern or throw EngineError, doubles
 * take their shortest exact form, and dates use yyyy-MM-dd.
 */
#include "platform/db/SqlLiteral.h"

#include <QRegularExpression>

#include "platform/db/Errors.h"

namespace db {

QString sqlText(const QString& text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("NULL");
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString sqlNumber(const QString& number) {
    if (number.trimmed().isEmpty())
        return QStringLiteral("NULL");
    QString s = number.trimmed();
    // "12,5" becomes "12.5", while a grouped "1.234,56" becomes "1.234.56", which the pattern then
    // refuses.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!plain.match(s).hasMatch())
        throw EngineError(QStringLiteral("Número inválido para a instrução SQL: \"%1\".").arg(number));
    return s;
}

QString sqlNumber(double value) {
    // The 17-digit form is kept when no shorter one reads back equal.
    QString s = QString::number(value, 'g', 17);
    // Shortest form that reads back the same double keeps literals such as 0.1 readable.
    for (int precision = 1; precision <= 17; ++precision) {
        // For 0.1, precision 1 already gives "0.1" and stops, instead of "0.10000000000000001".
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            s = candidate;
            break;
        }
    }
    return s;
}

QString sqlNumber(qint64 value) { return QString::number(value); }

QString sqlNumber(const Currency& value, int decimals) { return value.toPlainString(decimals); }

QString sqlDate(const QDate& date) {
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

}  // namespace db
