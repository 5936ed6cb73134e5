// What a decimal edit makes of the text typed into it, before any field parses it.
#include <gtest/gtest.h>

#include "platform/ui/TypedNumber.h"

namespace {

struct TypedCase {
    const char* typed;
    bool money;
    const char* read;     // the text handed to the field; null: refused
    const char* refusal;  // the message when refused
};

const TypedCase kTypedCases[] = {
    // As the program shows amounts: the last comma is the decimal one, points group thousands.
    {"1.500,50", true, "1500,50", nullptr},
    {"1.234.567,89", true, "1234567,89", nullptr},
    {"-1.500,50", true, "-1500,50", nullptr},
    {"1.500,00", true, "1500,00", nullptr},
    {"1,50", true, "1,50", nullptr},
    {",5", true, "0,5", nullptr},
    {"10,", true, "10", nullptr},
    {" 1.500,50 ", true, "1500,50", nullptr},
    {"R$ 1.500,50", true, "1500,50", nullptr},
    // No comma: one point is the decimal comma, several group thousands.
    {"2.5", true, "2,5", nullptr},
    {"1500.50", true, "1500,50", nullptr},
    {"1.234.567", true, "1234567", nullptr},
    {"1500", true, "1500", nullptr},
    {"0.500", true, "0,500", nullptr},      // a first group never starts with 0: the point is the comma
    {"12345.678", true, "12345,678", nullptr},  // no grouping reads it either
    {"1.5000", true, "1,5000", nullptr},
    // "1.500" in an amount could be either: the clerk writes it out.
    {"1.500", true, nullptr, "'1.500' é ambíguo: digite 1.500,00 ou 1,50."},
    {"12.505", true, nullptr, "'12.505' é ambíguo: digite 12.505,00 ou 12,505."},
    {"-999.000", true, nullptr, "'-999.000' é ambíguo: digite -999.000,00 ou -999,00."},
    // Bad grouping and other texts, quoted as typed.
    {"1.50,00", true, nullptr, "'1.50,00' não é um valor numérico válido."},
    {"12.34.567,8", true, nullptr, "'12.34.567,8' não é um valor numérico válido."},
    {"1.2345,00", true, nullptr, "'1.2345,00' não é um valor numérico válido."},
    {"1,500,50", true, nullptr, "'1,500,50' não é um valor numérico válido."},
    {"1,500.50", true, nullptr, "'1,500.50' não é um valor numérico válido."},
    {"12.34.567", true, nullptr, "'12.34.567' não é um valor numérico válido."},
    {"1..5", true, nullptr, "'1..5' não é um valor numérico válido."},
    {".", true, nullptr, "'.' não é um valor numérico válido."},
    {",", true, nullptr, "',' não é um valor numérico válido."},
    {"-", true, nullptr, "'-' não é um valor numérico válido."},
    {"1 500", true, nullptr, "'1 500' não é um valor numérico válido."},
    {"abc", true, nullptr, "'abc' não é um valor numérico válido."},
    {"R$ 1.500", true, nullptr, "'R$ 1.500' é ambíguo: digite 1.500,00 ou 1,50."},
    // Nothing typed is no value.
    {"", true, "", nullptr},
    {"   ", false, "", nullptr},
    // Percentages, hours, weights: one point is always the decimal comma, as it was.
    {"2.5", false, "2,5", nullptr},
    {"1.500", false, "1,500", nullptr},
    {"1.234.567", false, "1234567", nullptr},
    {"1.500,5", false, "1500,5", nullptr},
    {"-10", false, "-10", nullptr},
    {"8:30", false, nullptr, "'8:30' não é um valor numérico válido."},
    {"1.50,0", false, nullptr, "'1.50,0' não é um valor numérico válido."},
    {"R$ 10,00", false, nullptr, "'R$ 10,00' não é um valor numérico válido."},
};

TEST(TypedNumber, ReadsWhatTheUserTypedOrSaysWhyNot) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(std::string(c.typed) + (c.money ? " (money)" : " (number)"));
        const ui::TypedNumber r = ui::readTypedNumber(QString::fromUtf8(c.typed), c.money);
        EXPECT_EQ(r.ok, c.read != nullptr);
        if (c.read) {
            EXPECT_EQ(r.text, QString::fromUtf8(c.read));
            EXPECT_TRUE(r.refusal.isEmpty());
        } else {
            EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(r.text.isEmpty());
        }
    }
}

}  // namespace
