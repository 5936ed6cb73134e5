#pragma once

#include <QList>
#include <QString>

#include "platform/db/TableDef.h"

namespace common {

// The tables this subsystem owns, and the rows a fresh data folder starts with.
QList<db::TableDef> tables();
QList<db::SeedRow> firstRows();

// One counter of the record-number table: its key (the code field it numbers, spelled as the callers spell
// it), the table whose code it numbers (empty when the number goes into several documents) and the value a
// fresh data folder starts with (the highest code the first rows already use, so the first draw is free).
struct RecordCounter {
    QString key;
    QString table;
    int start = 0;
};
const QList<RecordCounter>& recordCounters();

// Name of the key field of the record-number table.
inline constexpr char RecordCounterKeyField[] = "Campo";

}  // namespace common
