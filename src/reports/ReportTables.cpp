/*
 * Declares no tables and no seed rows; both lists are empty.
 */
#include "reports/ReportTables.h"

namespace reports {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace reports
