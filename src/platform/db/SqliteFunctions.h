#pragma once

#include <QByteArray>
#include <QElapsedTimer>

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
};

// Pages of log after which a commit checkpoints it (a commit syncs anyway), and the bound at which any write
// does, when commits are rare.
inline constexpr int kCheckpointAtCommit = 1000;
inline constexpr int kCheckpointAlways = 8000;

// Registers on one SQLite connection what a Portuguese system needs and SQLite lacks: the PTBR collation
// (case and accents folded, see Collation.h), UPPER/LOWER for accented letters, LIKE folding case and
// accents, vesk_tx() and vesk_session() for the journal and lock triggers, a busy wait in short steps, and
// the log watch that keeps checkpoints (which sync the file) off ordinary writes.
// Throws EngineError when SQLite refuses one.
void registerSqliteFunctions(sqlite3* handle, SqliteFunctionState* state);

}  // namespace db
