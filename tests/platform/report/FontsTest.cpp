#include <QFontInfo>

#include <gtest/gtest.h>

#include "platform/report/Fonts.h"
#include "platform/report/TextWrap.h"

using report::TextFont;

struct FontCase {
    const char* declared;
    bool bold;
    const char* family;
    bool printedBold;
};

class PrintedFont : public testing::TestWithParam<FontCase> {};

// Whatever the machine's font configuration prefers, the declared families resolve to the Liberation
// fonts (metric-compatible), Arial Black as bold.
TEST_P(PrintedFont, ResolvesToLiberation) {
    const FontCase& c = GetParam();
    TextFont declared;
    declared.family = QString::fromLatin1(c.declared);
    declared.bold = c.bold;
    const QFont font = report::toQFont(declared);
    const QFontInfo info(font);
    EXPECT_EQ(info.family().toStdString(), c.family);
    EXPECT_EQ(info.bold(), c.printedBold);
    EXPECT_EQ(report::printedFont(declared).family.toStdString(), c.family);
}

INSTANTIATE_TEST_SUITE_P(Families, PrintedFont,
                         testing::Values(FontCase{"Arial", false, "Liberation Sans", false},
                                         FontCase{"Arial", true, "Liberation Sans", true},
                                         FontCase{"Arial Black", false, "Liberation Sans", true},
                                         FontCase{"Times New Roman", false, "Liberation Serif", false},
                                         FontCase{"Courier New", false, "Liberation Mono", false}));

TEST(PrintedFont, ArialByNameReachesLiberationSansThroughTheSubstitution) {
    report::installFonts();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

struct WrapCase {
    const char* name;
    QString text;
    double width;
    QStringList lines;
};

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksLines) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(report::wrapText(c.text, TextFont{}, c.width), c.lines) << c.name;
}

// Arial 10: "A" is 2.35 mm wide, "AAAA " about 11.4 mm; 25 mm holds two such words, 15 mm six letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    testing::Values(WrapCase{"fits", "AAAA AAAA", 50, {"AAAA AAAA"}},
                    WrapCase{"breaksAtBlanks", "AAAA AAAA AAAA", 25, {"AAAA AAAA", "AAAA"}},
                    WrapCase{"wordWiderThanBoxBreaksInside", "AAAAAAAAAAAAAAAA", 15,
                             {"AAAAAA", "AAAAAA", "AAAA"}},
                    WrapCase{"keepsLineBreaks", "um\r\ndois\n\ntrês", 50, {"um", "dois", "", "três"}},
                    WrapCase{"emptyIsOneLine", "", 50, {""}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Wrap, MetricsAreThoseOfTheLiberationFontInMillimetres) {
    // Liberation Sans 10 pt: ascent + descent 1.117 em = 3.94 mm; "AAAA" advance 4 x 0.667 em = 9.41 mm.
    EXPECT_NEAR(report::lineHeightMm(TextFont{}), 3.94, 0.02);
    EXPECT_NEAR(report::textWidthMm(QStringLiteral("AAAA"), TextFont{}), 9.41, 0.05);
}
