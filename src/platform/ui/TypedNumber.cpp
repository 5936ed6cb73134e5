#include "platform/ui/TypedNumber.h"

#include <QRegularExpression>

namespace ui {

namespace {

bool typedDigitsOnly(const QString& t) {
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Whole digits grouped in threes by points, as the program shows them: "1.500", "12.345.678" (a first group of one
// to three digits, not starting with 0, then groups of exactly three).
bool typedGroupedInThrees(const QString& t) {
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
    return grouped.match(t).hasMatch();
}

TypedNumber typedRefused(const QString& message) { return TypedNumber{false, {}, message}; }

TypedNumber typedNotANumber(const QString& typed) {
    return typedRefused(QStringLiteral("'%1' não é um valor numérico válido.").arg(typed.trimmed()));
}

TypedNumber typedNumberRead(const QString& sign, const QString& whole, const QString& decimals) {
    QString out = sign + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!decimals.isEmpty())
        out += QLatin1Char(',') + decimals;
    return TypedNumber{true, out, {}};
}

}  // namespace

TypedNumber readTypedNumber(const QString& typed, bool money) {
    QString body = typed.trimmed();
    if (body.isEmpty())
        return TypedNumber{true, {}, {}};
    // An amount copied from a slip or a letter may come with its currency sign.
    if (money && body.startsWith(QLatin1String("R$")))
        body = body.mid(2).trimmed();
    QString sign;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        if (body.front() == QLatin1Char('-'))
            sign = QStringLiteral("-");
        body = body.mid(1).trimmed();
    }
    if (body.isEmpty() || !typedDigitsOnly(QString(body).remove(QLatin1Char('.')).remove(QLatin1Char(','))))
        return typedNotANumber(typed);

    const qsizetype commas = body.count(QLatin1Char(','));
    if (commas > 1)
        return typedNotANumber(typed);
    if (commas == 1) {
        const qsizetype comma = body.indexOf(QLatin1Char(','));
        const QString whole = body.left(comma);
        const QString decimals = body.mid(comma + 1);
        if (!typedDigitsOnly(decimals) || (whole.isEmpty() && decimals.isEmpty()))
            return typedNotANumber(typed);
        if (whole.contains(QLatin1Char('.')) && !typedGroupedInThrees(whole))
            return typedNotANumber(typed);
        return typedNumberRead(sign, QString(whole).remove(QLatin1Char('.')), decimals);
    }

    const qsizetype points = body.count(QLatin1Char('.'));
    if (points == 0)
        return typedNumberRead(sign, body, {});
    if (points > 1) {
        if (!typedGroupedInThrees(body))
            return typedNotANumber(typed);
        return typedNumberRead(sign, QString(body).remove(QLatin1Char('.')), {});
    }
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = body.left(point);
    const QString decimals = body.mid(point + 1);
    if (whole.isEmpty() && decimals.isEmpty())
        return typedNotANumber(typed);
    // "1.500" in an amount: a thousand and five hundred as the program shows it, or one and a half typed with a
    // point. Taken either way, some clerk's amount would be stored a thousand times off without a word.
    if (money && typedGroupedInThrees(body)) {
        QString asDecimals = decimals;
        while (asDecimals.size() > 2 && asDecimals.endsWith(QLatin1Char('0')))
            asDecimals.chop(1);
        return typedRefused(QStringLiteral("'%1' é ambíguo: digite %2,00 ou %3.")
                           .arg(typed.trimmed(), sign + body, sign + whole + QLatin1Char(',') + asDecimals));
    }
    return typedNumberRead(sign, whole, decimals);
}

}  // namespace ui
