/*
 * Assembles the program schema from each module's table declarations and first rows, at version 1.
 */
#include "shell/ProgramSchema.h"

#include "care/regras/CareTables.h"
#include "catalogs/regras/CatalogTables.h"
#include "common/CommonTables.h"
#include "finance/regras/FinanceTables.h"
#include "planning/regras/PlanningTables.h"
#include "registers/regras/RegisterTables.h"
#include "reports/regras/ReportTables.h"

namespace shell {

// All tables from every module are added before any first rows, so inserted rows can name tables
// from any module. Modules are taken in the same order both times: common, catalogs, registers,
// planning, care, reports, finance.
db::Schema ProgramSchema() {
    db::Schema schema;
    schema.setVersion(1);
    schema.add(common::tables());
    schema.add(catalogs::tables());
    schema.add(registers::tables());
    schema.add(planning::tables());
    schema.add(care::tables());
    schema.add(reports::tables());
    schema.add(finance::tables());
    schema.addRows(common::firstRows());
    schema.addRows(catalogs::firstRows());
    schema.addRows(registers::firstRows());
    schema.addRows(planning::firstRows());
    schema.addRows(care::firstRows());
    schema.addRows(reports::firstRows());
    schema.addRows(finance::firstRows());
    return schema;
}

}  // namespace shell
