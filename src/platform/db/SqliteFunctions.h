#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <optional>

#include "platform/db/Database.h"

struct sqlite3;

namespace db {

// What the trigger functions read: the transaction of the running statement and this session. Owned by the
// engine and handed to SQLite as user data, so it must outlive the connections it is registered on.
struct SqliteFunctionState {
    TxId tx = 0;
    QByteArray session;
    QByteArray lockHolder;  // the session whose lock refused the last statement (vesk_held)
    QElapsedTimer busySince;
    int walPages = 0;  // pages in the write-ahead log after this connection's last commit
    std::optional<qint64> counted;  // the value vesk_counted() last passed on (a counter's new value)
};

// Pages of log after which a commit checkpoints it (a commit syncs anyway), and the bound at which any write
// does, when commits are rare.
inline constexpr int kCheckpointAtCommit = 1000;
inline constexpr int kCheckpointAlways = 8000;

// The settings of every connection of the engine: NORMAL sync (a commit survives the crash of any process;
// WAL), and a page cache of 8 MiB. No memory map: each commit of another connection (the session's own
// reader and writer are two) makes SQLite drop a connection's map and page cache, and unmapping costs more
// than the map saves (an Edit + Post took eight times as long with one). The benchmarks' raw side runs with
// the same settings. Returns SQLite's code.
int tuneSqliteConnection(sqlite3* handle);

// Registers on one SQLite connection what a Portuguese system needs and SQLite lacks: the PTBR collation
// (case and accents folded, see Collation.h), UPPER/LOWER for accented letters, LIKE folding case and
// accents, vesk_tx() and vesk_session() for the journal and lock triggers, vesk_counted(x) (x, noted in the
// state: the value a counter's UPDATE stores), a busy wait in short steps, and
// the log watch that keeps checkpoints (which sync the file) off ordinary writes.
// Throws EngineError when SQLite refuses one.
void registerSqliteFunctions(sqlite3* handle, SqliteFunctionState* state);

}  // namespace db
