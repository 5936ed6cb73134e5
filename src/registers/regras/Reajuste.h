#pragma once

#include "platform/db/Currency.h"

namespace registers {

// A contract value readjusted by a percentage, exactly: the factor 1 + pct/100 with four decimals, the
// product in integers rounded half-even to four decimals, then half-even to the cents the fields keep.
// Never through a double, so 21,70 at 7,35 % gives 23,30 and not 23,29.
db::Currency ValorReajustado(db::Currency valor, db::Currency percentual);

}  // namespace registers
