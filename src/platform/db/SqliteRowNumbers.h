#pragma once

#include <QString>

#include "platform/db/Engine.h"

namespace db {

// SQLite gives a new row the table's highest number + 1, so a deleted newest row's number went to the next row
// anyone inserted. A table declared with `rowid INTEGER PRIMARY KEY AUTOINCREMENT` (last, as the server places its
// own) never hands a number out twice: SQLite keeps the highest number it gave in sqlite_sequence.
inline const char* const kSqliteRowNumberColumn = "\"rowid\" INTEGER PRIMARY KEY AUTOINCREMENT";

// True when the table has no such column (made by an older program).
bool sqliteReusesRowNumbers(Engine& engine, const QString& table);

// Engine::keepRowNumbers for SQLite, in the caller's write. A rename makes SQLite parse the whole schema three times
// (over a thousand triggers in the program's), so the tables' triggers all go first and a table is made again under
// its own name: a small one copied aside and back, a large one (where a copy aside would cost a second pass over its
// rows) copied under a name of its own, chunk by chunk with its progress, and renamed into place, with far less
// left to parse. Its stored indexes and own triggers are then made again from their stored text, and its counter set
// above `above` and its highest number.
void sqliteKeepRowNumbers(Engine& engine, const QList<Engine::RowNumberTable>& tables,
                          const Engine::RowNumberProgress& progress);

}  // namespace db
