/*
 * Adds no table definitions and no seed rows: both lists are empty.
 */
#include "catalogs/CatalogTables.h"

namespace catalogs {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace catalogs
