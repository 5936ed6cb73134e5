/*
 * Checks the text helpers against fixed inputs: keeping only digits, removing accents by table,
 * filtering keys for money edits, the CNPJ and CPF check digits, and showing a stored CID-10 code.
 * The table-driven tests stream each input into the failure message, so a failing row names
 * itself.
 */
#include <gtest/gtest.h>

#include "common/TextHelpers.h"

using namespace common;

TEST(TextHelpers, SoNumerosKeepsOnlyDigits) {
    EXPECT_EQ(SoNumeros("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(SoNumeros("abc"), "");
    // The last character is a Unicode digit but not an ASCII one, so only 1, 2, 3, 4 and 5 are
    // kept.
    EXPECT_EQ(SoNumeros(QString::fromUtf8("R$ 1.234,5٣")), "12345");  // only ASCII digits count
}

TEST(TextHelpers, RetiraAcentosFollowsTheTableAndKeepsLength) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"AÇÃO", "ACAO"},
        {"ação", "acao"},
        {"ÀÁÂÃÄ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ Ññ", "AAAAA EEEE IIII OOOOO UUUU Nn"},
        {"Å Æ Ø Ý ß å æ ø ý ÿ", "Å Æ Ø Ý ß å æ ø ý ÿ"},  // outside the table: unchanged
        {"SEM ACENTO", "SEM ACENTO"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(RetiraAcentos(in), QString::fromUtf8(c.out)) << c.in;
        // Each accented letter in the table maps to exactly one plain letter, so the result is as
        // long as the input; a mapping that dropped or added a character would fail here even when
        // the text looks right.
        EXPECT_EQ(RetiraAcentos(in).size(), in.size());
    }
}

TEST(TextHelpers, FiltraTeclaValor) {
    // A typed point becomes the decimal comma, digits and backspace pass as typed, and any other
    // key, the minus sign included, comes back as QChar(0), a refused key.
    EXPECT_EQ(FiltraTeclaValor(u'.'), QChar(u','));
    EXPECT_EQ(FiltraTeclaValor(u','), QChar(u','));
    EXPECT_EQ(FiltraTeclaValor(u'7'), QChar(u'7'));
    EXPECT_EQ(FiltraTeclaValor(u'\b'), QChar(u'\b'));
    EXPECT_EQ(FiltraTeclaValor(u'-'), QChar(0));
    EXPECT_EQ(FiltraTeclaValor(u'a'), QChar(0));
}

TEST(TextHelpers, CnpjAndCpfCheckDigits) {
    const struct {
        const char* number;
        bool cnpj;
        bool valid;
    } cases[] = {
        {"11222333000181", true, true},
        {"11222333000182", true, false},   // wrong second digit
        {"1122233300018", true, false},    // 13 digits
        {"112223330001811", true, false},  // 15 digits
        {"1122A333000181", true, false},   // letter among the base digits
        {"112223330001X1", true, false},   // letter in a check-digit position: invalid, not a crash
        {"00000000000000", true, true},    // repeated digits pass when the digits fit
        {"52998224725", false, true},
        {"52998224726", false, false},
        {"5299822472", false, false},
        {"529982247X5", false, false},
        {"00000000000", false, true},
    };
    for (const auto& c : cases) {
        const QString n = QString::fromLatin1(c.number);
        // The cnpj flag picks the validator per row: the 14-character rows go to CNPJValido and
        // the 11-character rows to CPFValido.
        EXPECT_EQ(c.cnpj ? CNPJValido(n) : CPFValido(n), c.valid) << c.number;
    }
}

TEST(TextHelpers, Cid10CodeShownWithItsPoint) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"H833", "H83.3"}, {"M545", "M54.5"}, {"J45", "J45"}, {"", ""}, {"A000 ", "A00.0"},
    };
    // A point is placed after the third character only when more characters follow; "A000 " shows
    // that the trailing space is not kept, and the three-character "J45" is shown as stored.
    for (const auto& c : cases)
        EXPECT_EQ(CID10Mostrado(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}
