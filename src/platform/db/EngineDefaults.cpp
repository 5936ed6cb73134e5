// The Engine door's answers for an embedded SQLite file; a server engine overrides them.
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"

namespace db {

QString Engine::columnType(FieldType type) const { return sqlColumnType(type); }

qint64 Engine::dataVersion() { return select(QStringLiteral("PRAGMA data_version")).rows.value(0).value(0).toLongLong(); }

}  // namespace db
