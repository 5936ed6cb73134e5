// The Engine door's answers for an embedded SQLite file; a server engine overrides them.
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"

namespace db {

// The column type comes from the storage rules' mapping, which a server engine can replace by
// overriding this.
QString Engine::columnType(FieldType type) const { return sqlColumnType(type); }

// The result is an empty string when no `_pki_` trigger exists for the table, because row and
// column lookups past the end give an invalid value.
QString Engine::keyTriggerSource(const QString& table) {
    return select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' AND name=?"),
                  {QStringLiteral("_pki_") + table})
        .rows.value(0)
        .value(0)
        .toString();
}

void Engine::dropKeyTriggers(const QString& table) {
    // Dropping the four kinds with IF EXISTS lets a table that has only some, or none, of these
    // triggers pass without an error.
    for (const char* kind : {"_pki_", "_pku_", "_pkri_", "_pkru_"})
        exec(QStringLiteral("DROP TRIGGER IF EXISTS \"%1%2\"").arg(QLatin1String(kind), table));
    exec(QStringLiteral("DROP INDEX IF EXISTS \"_bik_%1\"").arg(table));
}

qint64 Engine::dataVersion() { return select(QStringLiteral("PRAGMA data_version")).rows.value(0).value(0).toLongLong(); }

}  // namespace db
