#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"

namespace db {

using ServerSettings = Database::Options::Server;

// The PostgreSQL engine on one database of a server, for the session `sessionId`: the same journal, record
// locks, key rules and text rules as the SQLite engine (statements translated by PgSql.h). A session is
// alive while its connection holds an advisory lock named after it; the server frees it when the
// workstation's process ends or its connection is lost (libpq keepalives), so no lock file on a share is
// needed. Writes are serialised by a transaction-level advisory lock, as SQLite's one writer does.
// Throws EngineError with a message naming the server when it cannot connect or the database belongs to
// another program. The engine's own texts go to `errorLog` (none when empty). Once the server has ended the
// connection every statement throws ConnectionLost; `onLost` hears of it once, first.
std::unique_ptr<Engine> openPostgresEngine(const ServerSettings& server, const QString& sessionId,
                                           const QString& errorLog,
                                           std::function<void(const QString&)> onLost = {});

// The libpq connection string the engine connects with (keepalives included).
QByteArray serverConnectionString(const ServerSettings& server);

// Test runs (scripts/test.sh) put every test's data on a throw-away server: with VESK_TEST_PGHOST set (and
// VESK_TEST_PGPORT, VESK_TEST_PGUSER), each data folder gets its own database, created on first use and
// dropped once its folder is gone. Empty when the variables are not set.
std::optional<ServerSettings> testServerFor(const QString& folder);

// The definition of vesk_fold(text), the server's copy of foldText (Collation.h): every BMP character folded
// exactly as the layer folds it; pgFoldBody() is its body (a database made by an older program gets it anew).
// `schema` is the quoted name of the schema they are made in.
QString pgFoldFunction(const QString& schema);
QString pgFoldBody(const QString& schema);

}  // namespace db
