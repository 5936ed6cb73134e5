#include "planning/regras/PlanningTables.h"

#include "planning/regras/PlanningTableGroups.h"

namespace planning {

QList<db::TableDef> tables() {
    return agentCatalogTables() + workplacePlanningTables() + sectorTemplateTables() + planningWorkTables();
}

// No planning row exists before the user plans something: a fresh folder starts with these tables empty.
QList<db::SeedRow> firstRows() { return {}; }

}  // namespace planning
