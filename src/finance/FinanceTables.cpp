/*
 * Declares no finance table definitions and no seed rows; both lists are empty.
 */
#include "finance/FinanceTables.h"

namespace finance {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace finance
