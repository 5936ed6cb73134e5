// The Engine door's answers for an embedded SQLite file; a server engine overrides them.
#include "platform/db/Engine.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Storage.h"

namespace db {

QString Engine::columnType(FieldType type) const { return sqlColumnType(type); }

qint64 Engine::dataVersion() { return select(QStringLiteral("PRAGMA data_version")).rows.value(0).value(0).toLongLong(); }

// One autocommit statement: SQLite's write lock covers it whole, and its lock trigger refuses a row another
// session holds, as for any statement.
std::optional<qint64> Engine::advanceCounter(const QString& table, const QString& keyColumn, const QVariant& key,
                                             const QString& column) {
    const QString c = quoteIdentifier(column);
    const ResultSet r = select(QStringLiteral("UPDATE %1 SET %2=%2+1 WHERE %3=? RETURNING %2")
                                   .arg(quoteIdentifier(table), c, quoteIdentifier(keyColumn)),
                               {key});
    if (r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first().first().toLongLong();
}

}  // namespace db
