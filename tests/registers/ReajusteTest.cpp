// The readjustment of contract values: exact, half-even at four decimals and then at the cents.
#include <gtest/gtest.h>

#include "registers/regras/Reajuste.h"

namespace {

TEST(Reajuste, WorkedCases) {
    struct Caso {
        const char* valor;
        const char* pct;
        const char* guardado;
    };
    const Caso casos[] = {
        {"100,00", "10", "110,00"},
        {"100,15", "10", "110,16"},    // half-up would give 110,17
        {"21,70", "7,35", "23,30"},    // a double factor gives 23,29
        {"51,36", "7,35", "55,14"},    // straight to cents gives 55,13
        {"51,27", "3,15", "52,88"},    // straight to cents gives 52,89
        {"0,00", "10", "0,00"},
        {"100,00", "0", "100,00"},
        {"100,00", "-10", "90,00"},
    };
    for (const Caso& c : casos) {
        bool ok1 = false, ok2 = false;
        const db::Currency valor = db::Currency::fromString(QString::fromLatin1(c.valor), &ok1);
        const db::Currency pct = db::Currency::fromString(QString::fromLatin1(c.pct), &ok2);
        ASSERT_TRUE(ok1 && ok2) << c.valor << " " << c.pct;
        EXPECT_EQ(registers::ValorReajustado(valor, pct).toString(2), QString::fromLatin1(c.guardado))
            << c.valor << " at " << c.pct;
    }
}

}  // namespace
