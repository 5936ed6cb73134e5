#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace registers {

// The tables this subsystem owns, and the rows a fresh data folder starts with.
QList<db::TableDef> tables();
QList<db::SeedRow> firstRows();

}  // namespace registers
