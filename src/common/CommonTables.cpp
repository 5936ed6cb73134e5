#include "common/CommonTables.h"

namespace common {

QList<db::TableDef> tables() { return {}; }

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace common
