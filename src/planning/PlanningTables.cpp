/*
 * Planning contributes no table definitions and no seed rows of its own.
 */
#include "planning/PlanningTables.h"

namespace planning {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace planning
