/*
 * Tests ui::Colors, which turns stored colour values into QColor. It reads "$" hex, "#" hex,
 * decimal integers and "cl" names, and looks up system colours in the application palette. It also
 * converts a colour to and from the stored integer. Each case compares only the low 24 bits of
 * rgb(), so alpha plays no part in the expectations.
 */
#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "platform/ui/Colors.h"

using namespace ui;

namespace {

// A colour text and the red-green-blue value expected from it. For example, "$00FF0000" puts FF in
// the blue byte, so it gives 0x0000FF. "16711680" is the same number in decimal, so it also gives
// blue. "255" fills the red byte, so it gives red.
struct ColorCase {
    const char* text;
    QRgb rgb;
};

// Stored integers and "$" texts are blue-green-red; "#" texts are red-green-blue.
const ColorCase textCases[] = {
    {"$00FF0000", 0x0000FF},  {"$000000FF", 0xFF0000},  {"#FF0000", 0xFF0000},
    {"#0000ff", 0x0000FF},    {"16711680", 0x0000FF},   {"255", 0xFF0000},
    {"clRed", 0xFF0000},      {"clBlue", 0x0000FF},     {"clNavy", 0x000080},
    {"clMaroon", 0x800000},   {"clMoneyGreen", 0xC0DCC0}, {"clskyblue", 0xA6CAF0},
    {"  clGreen ", 0x008000},
};

}  // namespace

TEST(Colors, TextsAndNamesConvert) {
    for (const ColorCase& c : textCases) {
        // The cases show that surrounding spaces are ignored ("  clGreen ") and that names match
        // whatever their case ("clskyblue").
        const QColor color = Colors::fromText(QString::fromUtf8(c.text));
        ASSERT_TRUE(color.isValid()) << c.text;
        // rgb() carries alpha in its top byte; masking it off compares colour only.
        EXPECT_EQ(color.rgb() & 0xFFFFFF, c.rgb) << c.text;
    }
}

TEST(Colors, SystemColoursFollowThePalette) {
    const QPalette p = QApplication::palette();
    EXPECT_EQ(Colors::fromName(QStringLiteral("clBtnFace")), p.color(QPalette::Button));
    EXPECT_EQ(Colors::fromName(QStringLiteral("clWindow")), p.color(QPalette::Base));
    EXPECT_EQ(Colors::fromName(QStringLiteral("clWindowText")), p.color(QPalette::Text));
    // Tables hold system colours as negative 32-bit integers.
    EXPECT_EQ(Colors::fromVcl(-2147483633), p.color(QPalette::Button));
    EXPECT_EQ(Colors::fromText(QStringLiteral("$8000000F")), p.color(QPalette::Button));
}

TEST(Colors, UnknownTextsAreInvalid) {
    // Each text is rejected on its own grounds: empty, an unknown name, a five-digit "#" value,
    // and non-hex digits after "$" or "#".
    for (const char* bad : {"", "clNoSuchColour", "#12345", "$zz", "#GG0000"})
        EXPECT_FALSE(Colors::fromText(QString::fromUtf8(bad)).isValid()) << bad;
}

TEST(Colors, RoundTripThroughTheStoredInteger) {
    const QColor darkGreen(0, 128, 64);
    // Worked example: red 0, green 128 (0x80) and blue 64 (0x40) pack blue-green-red as 0x408000.
    // Converting back must give the same QColor.
    EXPECT_EQ(Colors::toVcl(darkGreen), 0x408000);
    EXPECT_EQ(Colors::fromVcl(Colors::toVcl(darkGreen)), darkGreen);
}
