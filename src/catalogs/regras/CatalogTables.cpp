/*
 * Gathers every catalog table definition and every first row from the per-file groups, in group
 * order.
 */
#include "catalogs/regras/CatalogTables.h"

#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

QList<db::TableDef> tables() {
    QList<db::TableDef> all;
    all << codeTables() << plainCatalogs() << riskExamTables() << equipmentTables() << officialTables();
    return all;
}

QList<db::SeedRow> firstRows() { return codeFirstRows() + riskExamFirstRows(); }

}  // namespace catalogs
