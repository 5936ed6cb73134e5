#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;

namespace db {

// The SQLite engine's runs of a statement on a work table of this run (Engine::writeWorkRows) on the writer's
// connection `handle`, in the caller's transaction: prepared natively once, with the connection's triggers
// off (the key triggers are left out; no other trigger runs on an insert outside a logical transaction), run
// over `values`, `perRun` at a time, bound as every statement binds them. The triggers are on again when it
// returns. The rows changed.
int writeSqliteWorkRows(sqlite3* handle, const QString& sql, const QVariantList& values, int perRun);

}  // namespace db
