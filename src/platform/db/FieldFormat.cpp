/*
 * Turns field values into display text in the program's Brazilian style. It covers plain numbers
 * with a decimal comma, number and date-time format strings in Delphi tokens with point grouping,
 * and edit masks. Each function works only on the format and value it is given and keeps no state
 * between calls.
 */
#include "platform/db/FieldFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace db {

QString plainNumber(double value) {
    // Fifteen significant digits, as a double carries, without an exponent.
    int intDigits = 1;
    // Integer digits are counted, capped at 15, and the decimals fill the rest of fifteen
    // significant digits. For example, 1234.5 has 4 integer digits and gets 11 decimals before the
    // trailing zeros are cut.
    for (double a = std::fabs(value); a >= 10 && intDigits < 15; a /= 10)
        ++intDigits;
    QString s = QString::number(value, 'f', std::max(0, 15 - intDigits));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative that rounds to zero would print as "-0"; it is shown as "0" instead.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatNumber(const QString& format, double value) {
    QString f = format.section(QLatin1Char(';'), 0, 0);
    // When there is a second ';' section, a negative uses that section with its sign removed, so
    // "0.00;(0.00)" formats -5 as "(5,00)".
    if (value < 0 && format.count(QLatin1Char(';')) >= 1) {
        f = format.section(QLatin1Char(';'), 1, 1);
        value = -value;
    }
    // Split into literal prefix, the digit pattern and literal suffix.
    const auto isPat = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.'); };
    // The first run of 0, #, comma and point is the digit pattern. The text before and after it is
    // literal, with double quotes removed.
    int a = 0;
    while (a < f.size() && !isPat(f[a]))
        ++a;
    int b = a;
    while (b < f.size() && isPat(f[b]))
        ++b;
    const QString prefix = f.left(a).remove(QLatin1Char('"')), suffix = f.mid(b).remove(QLatin1Char('"'));
    const QString pat = f.mid(a, b - a);
    const int dot = pat.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pat : pat.left(dot);
    const QString decPart = dot < 0 ? QString() : pat.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int maxDec = int(decPart.count(QLatin1Char('0')) + decPart.count(QLatin1Char('#')));
    const int minDec = int(decPart.count(QLatin1Char('0')));

    const bool negative = value < 0;
    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString ip = digits.section(QLatin1Char('.'), 0, 0);
    QString dp = digits.section(QLatin1Char('.'), 1, 1);
    // Zeros in the pattern fix the minimum digits, while # only allows decimals up to maxDec. For
    // example, "#,##0.00" with 1234567.891 gives digits "1234567.89", which are grouped to
    // "1.234.567" and "89", then joined as "1.234.567,89".
    while (dp.size() > minDec && dp.endsWith(QLatin1Char('0')))
        dp.chop(1);
    // An integer part with no zero drops a lone leading zero, so "#.##" shows 0.5 as ",5".
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (grouping)
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, QLatin1Char('.'));
    QString out = ip;
    if (!dp.isEmpty())
        out += QLatin1Char(',') + dp;
    // An empty result, which happens for zero when no digit is required, prints as "0".
    if (out.isEmpty())
        out = QStringLiteral("0");
    // The minus sign is left out when every printed digit is zero, so -0.001 with "0.00" gives
    // "0,00".
    const bool allZero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return prefix + (negative && !allZero ? QStringLiteral("-") : QString()) + out + suffix;
}

QString formatDateTime(const QString& format, const QVariant& value) {
    QDateTime dt;
    // A time alone is placed on 1899-12-30, as Field::AsDateTime places it.
    if (value.typeId() == QMetaType::QDate)
        dt = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QTime)
        dt = QDateTime(QDate(1899, 12, 30), value.toTime());
    else
        dt = value.toDateTime();
    if (!dt.isValid())
        return {};
    // Delphi tokens -> Qt tokens: "mm" after an hour is minutes, "nn" is minutes.
    QString qt;
    bool afterHour = false;
    const QString f = format;
    // Runs of one letter are read together and mapped. d gives days. y gives years, four digits
    // for three or more y. m gives minutes only right after an hour run and when at most two long,
    // otherwise months. n gives minutes. Punctuation keeps the after-hour state, so "hh:mm" maps
    // to minutes. Any other letters are quoted as literals.
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        const QString run = f.mid(i, n);
        if (c == QLatin1Char('d')) { qt += QString(n, QLatin1Char('d')); afterHour = false; }
        else if (c == QLatin1Char('y')) { qt += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); afterHour = false; }
        else if (c == QLatin1Char('m')) {
            qt += afterHour && n <= 2 ? QString(n, QLatin1Char('m')) : QString(n, QLatin1Char('M'));
            afterHour = false;
        }
        else if (c == QLatin1Char('h')) { qt += QString(n, QLatin1Char('h')); afterHour = true; }
        else if (c == QLatin1Char('n')) { qt += QString(n, QLatin1Char('m')); afterHour = false; }
        else if (c == QLatin1Char('s')) { qt += QString(n, QLatin1Char('s')); }
        else if (c == QLatin1Char('z')) { qt += QStringLiteral("zzz"); }
        else if (c.isLetter()) { qt += QLatin1Char('\'') + run + QLatin1Char('\''); }
        else { qt += run; }
        i += n;
    }
    // Names of months and days come from the Brazilian Portuguese locale.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(dt, qt);
}

QString formatMaskText(const QString& mask, const QString& value) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString m = parts.value(0);
    // With literals saved ("...;1;_") the value already carries them.
    if (parts.size() > 1 && parts.at(1).trimmed() == QLatin1String("1"))
        return value;
    QString out;
    int v = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        // Case markers are skipped and change no character here.
        if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<'))
            continue;
        // A backslash makes the next mask character a literal, written only while value characters
        // remain.
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            if (v < value.size())
                out += m[++i];
            else
                ++i;
            continue;
        }
        // Each placeholder takes the next value character. For example, mask "000.000.000-00;0;_"
        // with "12345678901" gives "123.456.789-01".
        if (QStringLiteral("09#LlAaCc&").contains(c)) {
            if (v >= value.size())
                break;
            out += value[v++];
            continue;
        }
        // Literals stop once the value is used up, so a short value gets no trailing literals, and
        // value characters beyond the mask are appended at the end.
        if (v >= value.size())
            break;
        out += c;
    }
    return out + value.mid(v);
}

}  // namespace db
