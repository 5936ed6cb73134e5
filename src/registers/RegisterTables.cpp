/*
 * Gives this folder no table definitions and no seed rows; both lists are empty.
 */
#include "registers/RegisterTables.h"

namespace registers {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace registers
