/*
 * Converts doubles and text to a count of 1/10000 and back, rounding half-even wherever digits are
 * dropped. Results from doubles go through roundHalfEven, whose tie test allows for binary error.
 * Integer division goes through divideHalfEven, which decides exactly on the remainder. fromString
 * and fromDecimal read the digits as integers and round on the fifth decimal, with a sticky flag
 * for any later non-zero digit. toString builds on toPlainString.
 */
#include "platform/db/Currency.h"

#include <cmath>
#include <cstdlib>

namespace db {

namespace {

// Rounds a scaled value to the nearest integer, ties to even. A tie is recognised within the double's own
// precision, so 0.125 * 100 and 1.00005 * 10000 (not exact in binary) both count as ties.
qint64 roundHalfEven(double scaled) {
    const double floorPart = std::floor(scaled);
    const double diff = scaled - floorPart;
    // At least 1e-9, and about two ulps for large values. Example: 1.00005 * 10000 is
    // 10000.499999999998, within eps of .5, so it is a tie and the even floor 10000 is kept.
    const double eps = std::max(1e-9, std::fabs(scaled) * 4e-16);
    if (std::fabs(diff - 0.5) <= eps) {
        const qint64 f = qint64(floorPart);
        // Negative values work too: -2.5 has floor -3, whose remainder is -1, so -2 is returned.
        return (f % 2 == 0) ? f : f + 1;
    }
    return qint64(std::llround(scaled));
}

qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// units / divisor rounded half-even (divisor > 0).
qint64 divideHalfEven(qint64 units, qint64 divisor) {
    qint64 q = units / divisor;
    qint64 r = units % divisor;
    if (r == 0)
        return q;
    const bool negative = r < 0;
    const qint64 twice = 2 * std::llabs(r);
    // Ties go to the even quotient: 25/10 gives 2, 35/10 gives 4, -35/10 (q -3, r -5) gives -4.
    if (twice > divisor || (twice == divisor && (std::llabs(q) % 2) == 1))
        q += negative ? -1 : 1;
    return q;
}

}  // namespace

Currency Currency::fromDouble(double value) {
    // NaN and infinities give zero, with no error.
    if (!std::isfinite(value))
        return {};
    return fromUnits(roundHalfEven(value * double(Scale)));
}

Currency Currency::fromString(const QString& text, bool* ok) {
    QString s = text.trimmed();
    // The sign is read only after R$, as in "R$ -5,00".
    if (s.startsWith(QLatin1String("R$")))
        s = s.mid(2).trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1).trimmed();
    } else if (s.startsWith(QLatin1Char('+'))) {
        s = s.mid(1).trimmed();
    }
    QString intPart;
    QString fracPart;
    // The last comma is the decimal separator and the dots before it are grouping: "1.234,56"
    // gives 1234 and 56. With no comma, one dot is a decimal point ("1.234" is 1,234), and several
    // dots are grouping ("1.234.567").
    const int comma = s.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        intPart = s.left(comma);
        fracPart = s.mid(comma + 1);
        intPart.remove(QLatin1Char('.'));
    } else if (s.count(QLatin1Char('.')) == 1) {
        const int dot = s.indexOf(QLatin1Char('.'));
        intPart = s.left(dot);
        fracPart = s.mid(dot + 1);
    } else {
        intPart = s;
        intPart.remove(QLatin1Char('.'));
    }
    auto digitsOnly = [](const QString& t) {
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // At least one digit is required on either side, so ",5" reads as 0,5. The 15-digit limit
    // keeps toLongLong within range.
    bool valid = !(intPart.isEmpty() && fracPart.isEmpty()) && digitsOnly(intPart) && digitsOnly(fracPart) &&
                 intPart.size() <= 15;
    qint64 units = 0;
    // 15 digits pass the check above but not all of them fit: past 922.337.203.685.477 the count of 1/10000
    // leaves 64 bits, so such a text is refused rather than read as another amount.
    if (valid && !intPart.isEmpty())
        valid = !__builtin_mul_overflow(intPart.toLongLong(), Scale, &units);
    if (valid && !fracPart.isEmpty()) {
        // Keep one digit beyond the 4th for the rounding decision, and note any non-zero digit after it.
        QString f = fracPart.left(5);
        bool sticky = false;
        for (qsizetype i = 5; i < fracPart.size(); ++i)
            sticky = sticky || fracPart.at(i) != QLatin1Char('0');
        while (f.size() < 5)
            f.append(QLatin1Char('0'));
        // Example "1,23456": f is 23456, q is 2345 and next is 6, giving 2346. For "0,00005" the
        // even 0 stays; for "0,000051" the sticky digit rounds it up to 1.
        qint64 fifths = f.toLongLong();  // units * 10 + next digit
        qint64 q = fifths / 10;
        const int next = int(fifths % 10);
        if (next > 5 || (next == 5 && (sticky || q % 2 == 1)))
            ++q;
        valid = !__builtin_add_overflow(units, q, &units);
    }
    if (ok)
        *ok = valid;
    if (!valid)
        return {};
    return fromUnits(negative ? -units : units);
}

Currency Currency::fromDecimal(const char* text, qsizetype size, bool* ok) {
    *ok = false;
    qsizetype i = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (negative)
        ++i;
    qint64 units = 0;
    int digits = 0, decimals = 0, next = 0;
    bool point = false, sticky = false;
    for (; i < size; ++i) {
        const char c = text[i];
        // A second point falls through to the digit test and rejects the text.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return {};
        ++digits;
        // Example "1.23456789": units becomes 12345, 6 is the deciding digit and 7, 8, 9 set
        // sticky, giving 12346.
        if (point && ++decimals > 4) {  // past the units: the fifth decimal decides, the rest breaks ties
            if (decimals == 5)
                next = c - '0';
            else
                sticky = sticky || c != '0';
            continue;
        }
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, c - '0', &units))
            return {};
    }
    // "", "-" and "." have no digits and are refused.
    if (digits == 0)
        return {};
    // Fills in the missing decimals: "12.5" reads 125, then three multiplications give 125000.
    for (int d = std::min(decimals, 4); d < 4; ++d)
        if (__builtin_mul_overflow(units, 10, &units))
            return {};
    if (decimals > 4 && (next > 5 || (next == 5 && (sticky || units % 2 == 1))) &&
        __builtin_add_overflow(units, 1, &units))
        return {};
    *ok = true;
    return fromUnits(negative ? -units : units);
}

Currency Currency::round(int decimals) const {
    // Every money value read is rounded to its field's decimals, nearly always already so: that case costs
    // a remainder.
    static constexpr qint64 steps[] = {10000, 1000, 100, 10, 1};
    // The step is indexed by decimals: 2 gives 100. Example: 12345 (1,2345) leaves remainder 45,
    // so divideHalfEven gives 123 and the result is 12300.
    const qint64 step = steps[qBound(0, decimals, 4)];
    if (units_ % step == 0)
        return *this;
    return fromUnits(divideHalfEven(units_, step) * step);
}

QString Currency::toPlainString(int decimals) const {
    decimals = qBound(0, decimals, 4);
    // Rounding happens first, so the sign and the digits come from the rounded value, and an
    // amount that rounds to zero prints no minus.
    const qint64 rounded = round(decimals).units_;
    const qint64 absUnits = std::llabs(rounded);
    QString s = QString::number(absUnits / Scale);
    if (decimals > 0) {
        // Drops the units below the shown places: 2300 / 100 gives "23".
        const qint64 frac = (absUnits % Scale) / pow10(4 - decimals);
        s += QLatin1Char('.') + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    }
    return rounded < 0 ? QLatin1Char('-') + s : s;
}

QString Currency::toString(int decimals) const {
    QString plain = toPlainString(decimals);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    const int dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? plain.left(dot) : plain;
    const QString frac = dot >= 0 ? plain.mid(dot + 1) : QString();
    // Inserts points from the right: "1234567" becomes "1234.567", then "1.234.567".
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    QString out = frac.isEmpty() ? whole : whole + QLatin1Char(',') + frac;
    return negative ? QLatin1Char('-') + out : out;
}

Currency Currency::operator*(double factor) const { return fromUnits(roundHalfEven(double(units_) * factor)); }

Currency Currency::operator/(int divisor) const {
    // Both signs flip, so divideHalfEven always gets a positive divisor.
    if (divisor < 0)
        return fromUnits(divideHalfEven(-units_, -qint64(divisor)));
    return fromUnits(divideHalfEven(units_, divisor));
}

Currency Currency::operator/(double divisor) const { return fromUnits(roundHalfEven(double(units_) / divisor)); }

}  // namespace db
