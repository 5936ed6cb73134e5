#include "planning/regras/PlanningTableGroups.h"

namespace planning {

QList<db::TableDef> planningWorkTables() {
    // Schedule chart of the actions and goals: one row per month and measure, "1" still planned, "0" done.
    return {
        db::TableDef("gr_")
            .smallint("Mes")
            .integer("CodAcoesMet")
            .text("Concluido", 1)
            .key({"Mes", "CodAcoesMet"})
            .workTable(),
    };
}

}  // namespace planning
