/*
 * Builds the database schema and the program description a session runs. ProgramSchema stamps the
 * schema with VersaoEsquema, adds every subsystem's tables, then every subsystem's first rows,
 * both passes in the same order: common, catalogs, registers, planning, care, reports, finance.
 * Programa pairs that schema with the session's shared tables and the subsystems' declarations.
 */
#include "programa/ProgramSchema.h"

#include "care/regras/CareTables.h"
#include "care/regras/Registros.h"
#include "catalogs/regras/CatalogTables.h"
#include "catalogs/regras/Registros.h"
#include "common/CommonTables.h"
#include "finance/regras/FinanceTables.h"
#include "finance/regras/Registros.h"
#include "planning/regras/PlanningTables.h"
#include "planning/regras/Registros.h"
#include "registers/regras/RegisterTables.h"
#include "registers/regras/Registros.h"
#include "reports/regras/ReportTables.h"

namespace programa {

db::Schema ProgramSchema() {
    db::Schema schema;
    schema.setVersion(VersaoEsquema);
    schema.add(common::tables());
    schema.add(catalogs::tables());
    schema.add(registers::tables());
    schema.add(planning::tables());
    schema.add(care::tables());
    schema.add(reports::tables());
    schema.add(finance::tables());
    // All tables are added before any first rows.
    schema.addRows(common::firstRows());
    schema.addRows(catalogs::firstRows());
    schema.addRows(registers::firstRows());
    schema.addRows(planning::firstRows());
    schema.addRows(care::firstRows());
    schema.addRows(reports::firstRows());
    schema.addRows(finance::firstRows());
    return schema;
}

common::Programa Programa() {
    // The session's shared tables come first, as the lowest block. Reports adds tables and rows to
    // the schema but has no entry in this list.
    return {ProgramSchema(),
            {{&common::TabelasDaSessao}, catalogs::subsistema(), registers::subsistema(), planning::subsistema(),
             care::subsistema(), finance::subsistema()}};
}

}  // namespace programa
