#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>

namespace db {

// Fixed-point money: an integer count of 1/10000, so sums and comparisons are exact. Conversions from
// double and the arithmetic by double round half-even to 4 decimals; round() gives the cents the tables
// store. Text is always pt_BR ("1.234,56"), whatever the machine's locale.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int whole) : units_(qint64(whole) * Scale) {}  // NOLINT: money literals read naturally

    static constexpr Currency fromUnits(qint64 units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    static Currency fromDouble(double value);
    // Accepts "1234,56", "1.234,56", "1234.56", "-10", " R$ 5,00 "; a single dot is a decimal point unless a
    // comma follows. More than 4 decimals round half-even. `ok` (when given) tells whether the text was a number
    // that fits (at most 922.337.203.685.477,5807 either side of zero); a text that is not gives zero.
    static Currency fromString(const QString& text, bool* ok = nullptr);
    // A plain decimal as a server prints a number ("-1234.5678": digits, an optional point and decimals; no
    // sign but '-', no grouping, no exponent), exactly, without a double in between; more than 4 decimals round
    // half-even. Sets `ok` false (and gives zero) for any other text or an amount that does not fit.
    static Currency fromDecimal(const char* text, qsizetype size, bool* ok);

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return double(units_) / Scale; }
    // pt_BR with thousands points and a decimal comma, `decimals` places (0..4), rounded half-even.
    QString toString(int decimals = 2) const;
    // Plain form for files and statements: "-1234.56" (point, no grouping).
    QString toPlainString(int decimals = 2) const;

    Currency round(int decimals) const;  // half-even, decimals 0..4
    bool isZero() const { return units_ == 0; }

    constexpr Currency operator-() const { return fromUnits(-units_); }
    constexpr Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    constexpr Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }
    Currency& operator+=(Currency o) {
        units_ += o.units_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        units_ -= o.units_;
        return *this;
    }
    constexpr Currency operator*(int factor) const { return fromUnits(units_ * factor); }
    constexpr Currency operator*(qint64 factor) const { return fromUnits(units_ * factor); }
    Currency operator*(double factor) const;  // rounded half-even to 4 decimals
    Currency operator/(int divisor) const;    // rounded half-even to 4 decimals
    Currency operator/(double divisor) const;
    double operator/(Currency divisor) const { return double(units_) / double(divisor.units_); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    qint64 units_ = 0;
};

inline Currency operator*(int factor, Currency c) { return c * factor; }
inline Currency operator*(double factor, Currency c) { return c * factor; }

}  // namespace db

Q_DECLARE_METATYPE(db::Currency)
