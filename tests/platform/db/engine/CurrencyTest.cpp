/*
 * Checks a fixed-point money type that keeps amounts as signed 64-bit counts of ten-thousandths.
 * It covers parsing of Brazilian, plain and server decimal text, Brazilian formatting,
 * half-to-even rounding, exact arithmetic and the QVariant round trip. Each table-driven test
 * checks both the ok flag and the units, so a refused text must also leave zero units.
 */
#include <gtest/gtest.h>

#include "platform/db/Currency.h"

using db::Currency;

// Units are ten-thousandths, so "1234,56" gives 12345600. A fifth decimal rounds half to even:
// "0,00005" gives 0, "0,00015" gives 2 and "0,000051" gives 1.
TEST(Currency, ParsesBrazilianAndPlainTexts) {
    struct Case {
        const char* text;
        qint64 units;
        bool ok;
    } cases[] = {
        {"1234,56", 12345600, true},     {"1.234,56", 12345600, true}, {"1234.56", 12345600, true},
        {"-1.234.567,8", -12345678000, true}, {" R$ 5,00 ", 50000, true}, {"0,00005", 0, true},  // tie -> even
        {"0,00015", 2, true},            {"0,000051", 1, true},        {"abc", 0, false},
        {"", 0, false},                  {"12,3x", 0, false},
        // The largest amount a Currency holds, and past it (15 whole digits that leave 64 bits) refused.
        {"922.337.203.685.477,5807", 9223372036854775807, true},
        {"-922337203685477,5807", -9223372036854775807, true},
        {"922337203685477,5808", 0, false},     {"922337203685478", 0, false},
        {"999.999.999.999.999,99", 0, false},   {"-999999999999999", 0, false},
        {"1000000000000000", 0, false},
    };
    for (const auto& c : cases) {
        // Starting false shows that fromString sets ok on success.
        bool ok = false;
        const Currency v = Currency::fromString(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.units(), c.units) << c.text;
    }
}

// The numbers a server prints (numeric columns), read exactly: no double in between.
TEST(Currency, ReadsAServersDecimalsExactly) {
    struct Case {
        const char* text;
        qint64 units;
        bool ok;
    } cases[] = {
        {"12345678901.2345", 123456789012345, true}, {"-0.0001", -1, true},  {"7", 70000, true},
        {"0.5", 5000, true},                         {".25", 2500, true},    {"3.", 30000, true},
        {"1.00005", 10000, true},  // tie -> even
        {"1.00015", 10002, true},                    {"1.000051", 10001, true}, {"-2.99999", -30000, true},
        {"922337203685477.5807", 9223372036854775807, true}, {"922337203685477.58075", 0, false},
        {"922337203685477.5808", 0, false},          {"1e5", 0, false},      {"NaN", 0, false},
        {"", 0, false},                              {"-", 0, false},        {"1.2.3", 0, false},
        {"+1", 0, false},                            {"1,5", 0, false},
    };
    for (const auto& c : cases) {
        // Starting true shows that fromDecimal clears ok on a refusal instead of leaving it
        // untouched.
        bool ok = true;
        const Currency v = Currency::fromDecimal(c.text, qsizetype(qstrlen(c.text)), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.units(), c.units) << c.text;
    }
}

// Output uses dot groups and a comma whatever the system locale. Rounding 999,995 to two places
// carries into a new thousands group, and toPlainString drops the grouping and uses a dot.
TEST(Currency, FormatsAsBrazilianWhateverTheLocale) {
    EXPECT_EQ(Currency::fromString("1234567,891").toString(), "1.234.567,89");
    EXPECT_EQ(Currency::fromString("-0,5").toString(), "-0,50");
    // Currency(int) takes a whole amount: Currency(1000) is one thousand, not 1000 units.
    EXPECT_EQ(Currency(1000).toString(0), "1.000");
    EXPECT_EQ(Currency::fromString("-1234,5").toPlainString(2), "-1234.50");
    EXPECT_EQ(Currency::fromString("999,995").toString(2), "1.000,00");
}

TEST(Currency, RoundsHalfToEven) {
    struct Case {
        const char* in;
        int decimals;
        const char* out;
    } cases[] = {{"0,125", 2, "0,12"}, {"0,135", 2, "0,14"}, {"-0,125", 2, "-0,12"}, {"2,5", 0, "2"},
                 {"3,5", 0, "4"},      {"0,1251", 2, "0,13"}};
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromString(c.in).round(c.decimals).toString(c.decimals == 0 ? 0 : 2), c.out) << c.in;
    EXPECT_EQ(Currency::fromDouble(1.00005).units(), 10000);  // not exact in binary, still a tie
    // As a double, 0.1 + 0.2 is 0.30000000000000004, which lands on 3000 units, equal to "0,3".
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), Currency::fromString("0,3"));
}

TEST(Currency, ArithmeticIsExact) {
    Currency sum;
    // Ten thousand additions of 0,10 reach exactly 1000, which a sum of doubles would miss.
    for (int i = 0; i < 10000; ++i)
        sum += Currency::fromString("0,10");
    EXPECT_EQ(sum, Currency(1000));
    EXPECT_EQ(Currency::fromString("10,00") * 3, Currency(30));
    EXPECT_EQ(Currency::fromString("10,00") * 0.015, Currency::fromString("0,15"));
    // Division keeps four decimals: 10 / 3 gives 33333 units.
    EXPECT_EQ(Currency(10) / 3, Currency::fromString("3,3333"));
    EXPECT_LT(Currency::fromString("-1"), Currency());
    const QVariant v = QVariant::fromValue(Currency::fromString("12,34"));
    EXPECT_EQ(v.value<Currency>(), Currency::fromString("12.34"));
}
