#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The shell's tables, one group per file; CommonTables.cpp gathers them.
namespace common {

db::TableDef recordNumberTable();          // the record-number counters
QList<db::TableDef> userTables();          // users with their rights, a doctor's price list per exam
QList<db::TableDef> parameterTables();     // system parameters and the parameter tables of their form

QList<db::SeedRow> recordNumberFirstRows();  // one counter row per key
QList<db::SeedRow> parameterFirstRows();     // the one row of the system parameters

}  // namespace common
