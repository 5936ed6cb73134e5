#pragma once

#include <QStringList>

#include <optional>

#include "finance/regras/PassosCobranca.h"

namespace db {
class DataSet;
}

namespace finance {

// What a generated receivable's delete gave back of each company it billed (CtaPeriodoDevolvido), kept for that month
// until the month is billed for the company again: its neighbours' runs leave those days, and its own run bills them
// exactly, whatever the contract's cycle and boxes are by then.

// The columns and the join that read, beside a company `c` (CLIENTES), what was given back for the month :ANOMES
// (year * 100 + month): the month's own, or the span of months an earlier program's deletes left that holds it.
QString ColunasDevolvido();
QString JuncaoDevolvido();
std::optional<MesDevolvido> LeDevolvido(const db::DataSet& empresa);

// The statements a generated receivable's delete runs first (binding :CodDoctoInt), while its period rows and cycles
// are still there: for every company the title billed, its period, each step's days and the cycle that fell due on it
// given back to the title's month, in place of any kept for that company and month before.
QStringList DevolvePeriodos();

}  // namespace finance
