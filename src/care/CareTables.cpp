/*
 * Returns an empty list of table definitions and an empty list of seed rows.
 */
#include "care/CareTables.h"

namespace care {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace care
