#pragma once

#include <QDate>
#include <QList>

#include "platform/db/Currency.h"

namespace registers {

struct ParcelaPPRA {
    QDate vencimento;
    db::Currency valor;
};

// The next due date: the same day of the next month, or that month's last day when it is shorter (a
// shortened day stays for the following instalments: 31/01, 29/02, 29/03, 29/04).
QDate ProximoVencimento(const QDate& vencimento);

// The PPRA value split into `quantidade` equal instalments from `primeiro` on, each the value divided by the
// count to the cent; the sum is not adjusted to the value (1.000,00 in 3 gives 333,33 three times). None for
// a value or a count not above 0.
QList<ParcelaPPRA> GeraParcelasPPRA(db::Currency valor, int quantidade, const QDate& primeiro);

}  // namespace registers
