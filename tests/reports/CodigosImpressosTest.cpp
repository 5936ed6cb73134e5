#include <gtest/gtest.h>

#include "reports/regras/CodigosImpressos.h"

using namespace reports;

TEST(CodigosImpressos, CnaeInItsMaskWithTheSubclass) {
    const struct {
        const char* classe;
        const char* sub;
        const char* impresso;
    } cases[] = {
        {"25110", "01", "2511-0/01"},
        {"25110", "", "2511-0"},
        {"25110", " ", "2511-0"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNAEImpresso(QString::fromLatin1(c.classe), QString::fromLatin1(c.sub)), QString::fromLatin1(c.impresso))
            << c.classe << "/" << c.sub;
}

// Only an eleven-digit number takes the mask; anything else was typed elsewhere and prints as stored.
TEST(CodigosImpressos, NitMaskedOnlyWhenElevenDigits) {
    const struct {
        const char* guardado;
        const char* impresso;
    } cases[] = {
        {"12345678901", "123.45678.90-1"},
        {"1234567890", "1234567890"},
        {"123.45678.90-1", "123.45678.90-1"},
        {"1234567890A", "1234567890A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NITImpresso(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.impresso)) << c.guardado;
}

// The CAT's occupation as its form shows it; anything but six digits prints as stored.
TEST(CodigosImpressos, CboMaskedOnlyWhenSixDigits) {
    const struct {
        const char* guardado;
        const char* impresso;
    } cases[] = {
        {"782510", "7825-10"},
        {"7825-10", "7825-10"},
        {"78251", "78251"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBOImpresso(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.impresso)) << c.guardado;
}
