#pragma once

#include <QString>

#include <functional>

namespace db {

class Engine;

// SQLite gives a new row the table's highest number + 1, so a deleted newest row's number went to the next row
// anyone inserted. A table declared with `rowid INTEGER PRIMARY KEY AUTOINCREMENT` (last, as the server places its
// own) never hands a number out twice: SQLite keeps the highest number it gave in sqlite_sequence.
inline const char* const kSqliteRowNumberColumn = "\"rowid\" INTEGER PRIMARY KEY AUTOINCREMENT";

// True when the table has no such column (made by an older program).
bool sqliteReusesRowNumbers(Engine& engine, const QString& table);

// Engine::keepRowNumbers for SQLite, in the caller's write: the table is made again under a name of its own with
// every stored column and the number column, its rows copied under their own numbers (a chunk at a time, each
// reported), the old table dropped and the new one renamed into its place, its indexes and triggers made again
// from their stored text, and the table's counter set above `above` and its highest number.
void sqliteKeepRowNumbers(Engine& engine, const QString& table, qint64 above,
                          const std::function<void(qint64, qint64)>& progress);

}  // namespace db
