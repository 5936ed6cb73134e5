// The amount of an item, the one rule of every title, invoice, billing document and print.
#include <gtest/gtest.h>

#include "finance/UCtaMv.h"
#include "finance/regras/ItensCobranca.h"

namespace {

// ValorItem and ValorDoItem must agree on every mark. Quantity 3 at 12,50 gives 37,50 only for
// Calcula "0". Every other mark, the empty one included, gives the unit value itself.
TEST(ValorItem, OnlyCalculaZeroMultiplies) {
    const db::Currency unitario = db::Currency::fromDouble(12.5);
    struct Caso {
        const char* calcula;
        double esperado;
        const char* porque;
    } casos[] = {
        {"0", 37.5, "units of one price: quantity x unit value"},
        {"1", 12.5, "a whole amount"},
        {"2", 12.5, "any other mark is a whole amount too"},
        {"", 12.5, "no mark is not a quantity of units"},
    };
    for (const Caso& c : casos) {
        // Exact equality of doubles holds here because 12.5 and 37.5 are exactly representable.
        EXPECT_EQ(finance::ValorItem(3, unitario, c.calcula).toDouble(), c.esperado) << c.porque;
        EXPECT_EQ(finance::ValorDoItem(3, unitario, c.calcula).toDouble(), c.esperado)
            << "the item dialog, movements, invoice and receipt: " << c.porque;
    }
}

}  // namespace
