/*
 * Each case runs the stored value through display() and the shown text back through stored(), so
 * one table checks formatting and reading back. A mask string has up to three ';'-separated parts:
 * the pattern, a flag for keeping literals in the stored value, and the blank character. The
 * single tests check parsing, completeness and translation into Qt's input-mask notation.
 */
#include <gtest/gtest.h>

#include "platform/ui/EditMask.h"

using ui::EditMask;

namespace {

// back is compared with what stored() gives for display, not with stored, so a lossy round trip
// can be written down: "default_blank_and_keep" shows "__:__" and reads back as "  :  ".
struct MaskCase {
    const char* name;
    const char* mask;
    const char* stored;   // value as the field holds it
    const char* display;  // text the edit shows
    const char* back;     // value read back from that text
};

// With flag 0 the literals are dropped: "12.345.678/0001-95" reads back as the 14 digits, and an
// all-blank CNPJ reads back empty. With flag 1 blanks and literals stay in place, as in the
// partial date.
const MaskCase maskCases[] = {
    {"empty_date_keeps_blank_literals", "99/99/9999;1; ", "", "  /  /    ", "  /  /    "},
    {"full_date", "99/99/9999;1; ", "17/08/2007", "17/08/2007", "17/08/2007"},
    {"partial_date_keeps_positions", "99/99/9999;1; ", "17/08/    ", "17/08/    ", "17/08/    "},
    {"cnpj_drops_literals", "99.999.999/9999-99;0; ", "12345678000195", "12.345.678/0001-95",
     "12345678000195"},
    {"empty_cnpj_is_empty", "99.999.999/9999-99;0; ", "", "  .   .   /    -  ", ""},
    {"cpf_drops_literals", "999.999.999-99;0; ", "52998224725", "529.982.247-25", "52998224725"},
    {"underscore_blank", "9999-99;0;_", "12", "12__-__", "12"},
    {"default_blank_and_keep", "99:99", "", "__:__", "  :  "},
    {"upper_case_letters", ">LL-00;1; ", "ab-12", "AB-12", "AB-12"},
    {"escaped_literal_nine", "\\999;1; ", "912", "912", "912"},
    {"letter_refused_in_digit", "999;0; ", "1a3", "1 3", "1 3"},
};

class EditMaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTable, FormatsAndReadsBack) {
    const MaskCase& c = GetParam();
    // The case strings are narrow UTF-8 literals, so each is converted before it reaches the
    // QString API.
    const EditMask mask(QString::fromUtf8(c.mask));
    EXPECT_EQ(mask.display(QString::fromUtf8(c.stored)), QString::fromUtf8(c.display));
    EXPECT_EQ(mask.stored(QString::fromUtf8(c.display)), QString::fromUtf8(c.back));
}

INSTANTIATE_TEST_SUITE_P(Masks, EditMaskTable, ::testing::ValuesIn(maskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditMask, ParsesFlagsAndBlank) {
    const EditMask date(QStringLiteral("99/99/9999;1; "));
    EXPECT_TRUE(date.keepsLiterals());
    EXPECT_EQ(date.blank(), QChar(u' '));
    // positions() counts every character of the pattern part: "99/99/9999" has 8 digits and 2 '/'
    // literals, 10 in all, and the flag and blank parts add none.
    EXPECT_EQ(date.positions().size(), 10);
    const EditMask cnpj(QStringLiteral("99.999.999/9999-99;0; "));
    EXPECT_FALSE(cnpj.keepsLiterals());
}

TEST(EditMask, RequiredPositionsDecideCompleteness) {
    const EditMask mask(QStringLiteral("000-99;1;_"));
    // '0' marks a required digit and '9' an optional one: "123-__" fills all three required
    // positions, while "12_-45" leaves the third required position blank.
    EXPECT_TRUE(mask.complete(QStringLiteral("123-__")));
    EXPECT_FALSE(mask.complete(QStringLiteral("12_-45")));
}

TEST(EditMask, TranslatesToQtNotation) {
    // Optional and required digits swap letters between the two notations; literals that are
    // Qt mask letters are escaped.
    EXPECT_EQ(EditMask(QStringLiteral("99/99/9999;1; ")).qtInputMask(), QStringLiteral("00/00/0000; "));
    // Qt's '9' is a required digit and '0' an optional one, so "000" becomes "999"; 'L' and 'A'
    // become 'A' and 'N'; the flag part is dropped and the blank stays after ';'.
    EXPECT_EQ(EditMask(QStringLiteral("000-LA;0;_")).qtInputMask(), QStringLiteral("999-AN;_"));
    EXPECT_EQ(EditMask(QStringLiteral("\\A99;1; ")).qtInputMask(), QStringLiteral("\\A00; "));
    // The case shifts '>' and '<' pass through unchanged, and the lowercase 'l' becomes Qt's 'a'.
    EXPECT_EQ(EditMask(QStringLiteral(">ll<ll;1; ")).qtInputMask(), QStringLiteral(">aa<aa; "));
}

}  // namespace
