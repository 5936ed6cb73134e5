/*
 * Exercises the date helpers in common with fixed dates: age in whole years and months, days in a
 * month, adding working days, and the month name and year of a date. It also covers parsing
 * "dd/MM/yyyy" text and spotting the blank input mask. Each test calls a helper directly, and bad
 * input is expected to throw DateError.
 */
#include <gtest/gtest.h>

#include "common/DateHelpers.h"

using namespace common;

// A birthday day not yet reached costs a whole month: 1980-03-16 to 2008-03-15 is one day short of
// 28 years, so 27 years 11 months, while 1990-12-31 to 2008-01-01 is 17 years and a day, so 17
// years 0 months.
TEST(DateHelpers, CalculaIdade) {
    const struct {
        QDate from, to;
        int years, months;
    } cases[] = {
        {QDate(2000, 2, 29), QDate(2001, 2, 28), 0, 11},
        {QDate(1980, 3, 15), QDate(2008, 3, 15), 28, 0},
        {QDate(1980, 3, 16), QDate(2008, 3, 15), 27, 11},
        {QDate(1990, 12, 31), QDate(2008, 1, 1), 17, 0},
        {QDate(2008, 1, 1), QDate(2008, 1, 1), 0, 0},
    };
    for (const auto& c : cases) {
        const Idade i = CalculaIdade(c.from, c.to);
        // The source date is streamed into the message so a failure names its case.
        EXPECT_EQ(i.anos, c.years) << c.from.toString().toStdString();
        EXPECT_EQ(i.meses, c.months) << c.from.toString().toStdString();
    }
}

// A start date later than the end date is rejected instead of giving a negative age.
TEST(DateHelpers, CalculaIdadeRefusesDatesInTheWrongOrder) {
    EXPECT_THROW(CalculaIdade(QDate(2008, 3, 15), QDate(1980, 3, 15)), DateError);
}

TEST(DateHelpers, DiasNoMes) {
    // 2008 is a leap year, so February has 29 days; 2007 has 28.
    EXPECT_EQ(DiasNoMes(2, 2008), 29);
    EXPECT_EQ(DiasNoMes(2, 2007), 28);
    EXPECT_EQ(DiasNoMes(12, 2007), 31);
    EXPECT_EQ(DiasNoMes(4, 2007), 30);
}

// 2008-03-02 is a Sunday; the table runs N working days from each weekday of that week.
TEST(DateHelpers, SomaDiasUteisFromEachWeekday) {
    // Offsets 0 to 6 from this Sunday give every weekday as a start.
    const QDate sunday(2008, 3, 2);
    const struct {
        int startOffset;  // days after the Sunday
        int n;
        QDate expected;
    } cases[] = {
        {0, 0, QDate(2008, 3, 2)},   // Sunday, none: the same Sunday
        {0, 1, QDate(2008, 3, 3)},   // Sunday -> Monday
        {0, 5, QDate(2008, 3, 7)},   // Sunday -> Friday
        {1, 5, QDate(2008, 3, 10)},  // Monday + 5 -> next Monday
        {1, 1, QDate(2008, 3, 4)},
        {3, 2, QDate(2008, 3, 7)},   // Wednesday + 2 -> Friday
        {3, 3, QDate(2008, 3, 10)},  // Wednesday + 3 -> Monday
        {5, 1, QDate(2008, 3, 10)},  // Friday + 1 -> Monday
        {5, 6, QDate(2008, 3, 17)},
        {6, 1, QDate(2008, 3, 10)},  // Saturday + 1 -> Monday (the plain formula said Tuesday)
        {6, 5, QDate(2008, 3, 14)},  // Saturday + 5 -> Friday
        {6, 6, QDate(2008, 3, 17)},  // Saturday + 6 -> Monday after
        {6, 0, QDate(2008, 3, 8)},
    };
    // Zero days returns the start itself even on a weekend (Saturday stays Saturday the 8th),
    // while a weekend start counts from the next Monday, so Saturday + 1 is Monday the 10th.
    for (const auto& c : cases)
        EXPECT_EQ(SomaDiasUteis(sunday.addDays(c.startOffset), c.n), c.expected)
            << "start +" << c.startOffset << " n=" << c.n;
}

TEST(DateHelpers, NomeMesAndAnoData) {
    // The month name is uppercase Portuguese built from UTF-8; single-digit day or month, month 13
    // and empty text all throw.
    EXPECT_EQ(NomeMes("05/03/2008"), QString::fromUtf8("MARÇO"));
    EXPECT_EQ(NomeMes("31/12/2008"), "DEZEMBRO");
    EXPECT_THROW(NomeMes("5/3/2008"), DateError);
    EXPECT_THROW(NomeMes("05/13/2008"), DateError);
    EXPECT_THROW(NomeMes(""), DateError);
    EXPECT_EQ(AnoData(QDate(2008, 3, 5)), 2008);
}

TEST(DateHelpers, ValidaData) {
    // An impossible date such as 31/02 throws; the blank mask throws in ValidaData but is what
    // DataVazia reports as empty.
    EXPECT_EQ(ValidaData("17/08/2007"), QDate(2007, 8, 17));
    EXPECT_THROW(ValidaData("31/02/2007"), DateError);
    EXPECT_THROW(ValidaData("  /  /    "), DateError);
    EXPECT_TRUE(DataVazia("  /  /    "));
    EXPECT_FALSE(DataVazia("17/08/2007"));
}
