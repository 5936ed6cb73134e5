/*
 * Checks the report font layer. Declared families map through toQFont and printedFont to the
 * Liberation fonts. wrapText breaks text into lines for a width in millimetres, and the measuring
 * functions give Liberation metrics in millimetres. The last test compares wrapText against a
 * QTextLayout shaped at 1200 dpi, across sizes, weights, texts and widths just either side of each
 * text's natural width.
 */
#include <QFontInfo>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include "platform/report/Fonts.h"
#include "platform/report/TextWrap.h"

using report::TextFont;

// declared and bold describe the request; family and printedBold are what QFontInfo must report
// for the font Qt resolves.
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
    // printedFont must name the same family that Qt actually resolved.
    EXPECT_EQ(report::printedFont(declared).family.toStdString(), c.family);
}

INSTANTIATE_TEST_SUITE_P(Families, PrintedFont,
                         testing::Values(FontCase{"Arial", false, "Liberation Sans", false},
                                         FontCase{"Arial", true, "Liberation Sans", true},
                                         FontCase{"Arial Black", false, "Liberation Sans", true},
                                         FontCase{"Times New Roman", false, "Liberation Serif", false},
                                         FontCase{"Courier New", false, "Liberation Mono", false}));

TEST(PrintedFont, ArialByNameReachesLiberationSansThroughTheSubstitution) {
    // After installFonts, a plain QFont naming Arial must resolve to Liberation Sans with no call
    // to toQFont.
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

namespace {

// The lines a shaped layout finds at 1200 dpi, the resolution the wrapping measures at.
QStringList wrapShaped(const QString& text, const TextFont& declared, double widthMm) {
    // A 1×1 image only supplies the resolution: 1200 dots per inch is 1200 / 0.0254 ≈ 47244 dots
    // per metre.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    QFont font = report::toQFont(declared);
    // Pixel size matching the point size at 1200 dpi: 10 pt gives 10 × 1200 / 72 ≈ 167 px.
    font.setPixelSize(qRound(declared.pointSize * 1200 / 72.0));
    QTextLayout layout(text, font, &device);
    QTextOption option;
    // Breaks at word boundaries, or inside a word when it alone is too wide, as the
    // wordWiderThanBoxBreaksInside case expects of wrapText.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Millimetres to device pixels: 25 mm is 25 / (25.4 / 1200) ≈ 1181 px.
        line.setLineWidth(widthMm / (25.4 / 1200));
        QString piece = text.mid(line.textStart(), line.textLength());
        // Blanks that the layout leaves at the end of a line are dropped, so "AAAA AAAA " compares
        // equal to "AAAA AAAA".
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Lines that fit are taken without shaping them; around the width, whatever the font, the lines are those the
// shaped layout finds.
TEST(Wrap, ALineNearItsWidthBreaksWhereTheShapedLayoutBreaks) {
    // Accented text, a trailing double blank, wide and narrow glyphs, ligature pairs and a single
    // letter.
    const QString texts[] = {QStringLiteral("Medidas de Controle Propostas ao Agente"),
                             QStringLiteral("EXAME CLÍNICO : 90 Dias  "), QStringLiteral("Ação, função e pressão sonora"),
                             QStringLiteral("WWW.MMM iii lll 0123456789 fi fl ff"), QStringLiteral("a")};
    for (const double points : {7.0, 8.0, 10.0, 13.0}) {
        for (const bool bold : {false, true}) {
            TextFont font;
            font.pointSize = points;
            font.bold = bold;
            for (const QString& text : texts) {
                const double natural = report::textWidthMm(text, font);
                // Widths from half a millimetre below to half a millimetre above the natural
                // width; the smallest steps probe rounding right at the break point.
                for (const double delta : {-0.5, -0.05, -0.02, -0.005, 0.005, 0.02, 0.05, 0.5}) {
                    const double width = natural + delta;
                    EXPECT_EQ(report::wrapText(text, font, width), wrapShaped(text, font, width))
                        << text.toStdString() << " " << points << (bold ? "b" : "") << " at " << width;
                }
            }
        }
    }
}
