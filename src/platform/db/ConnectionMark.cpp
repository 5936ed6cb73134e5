// Marks inside a connection's transaction: a unit of work (a delete with its dependent rows, run inside the
// transaction of a form that is still editing) is undone alone when it fails.
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace db {

Connection::Mark Connection::SetMark() const {
    if (tx_ == 0)
        throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
    return db_.journalMark(tx_);
}

void Connection::RollbackToMark(Mark mark) {
    if (tx_ == 0)
        throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
    db_.rollbackToMark(tx_, mark);
}

}  // namespace db
