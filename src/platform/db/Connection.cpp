#include "platform/db/Connection.h"

#include <utility>

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/os/SwallowedError.h"

namespace db {

Connection::Connection(Database& db, QString name, bool transactional)
    : db_(db), name_(std::move(name)), transactional_(transactional) {}

void Connection::open() { connected_ = true; }

void Connection::close() {
    // A dataset detaches itself while closing: walk a copy.
    const QList<DataSet*> open = datasets_;
    for (DataSet* ds : open)
        if (datasets_.contains(ds))
            ds->Close();
    datasets_.clear();
    if (tx_ != 0) {
        const TxId tx = tx_;
        tx_ = 0;
        try {
            db_.rollback(tx);  // closing a connection abandons its transaction, as disconnecting did
        } catch (const EngineError&) {
            // Refused (a full disk): the undo stays owed, made before anything else is written or, failing
            // that, by the recovery of the next start. Nothing of it is saved either way.
            os::logSwallowed("rolling back a connection's transaction as it closes");
        } catch (const ConnectionLost&) {
            // The server ended the session and its transaction with it: the next session rolls it back.
        }
    }
    connected_ = false;
}

void Connection::StartTransaction() {
    if (!transactional_)
        throw EngineError(QStringLiteral("A conexão %1 não trabalha com transações.").arg(name_));
    if (tx_ != 0)
        throw EngineError(QStringLiteral("Já existe uma transação ativa na conexão %1.").arg(name_));
    open();
    tx_ = db_.beginTransaction(name_);
    refused_ = 0;
}

// Either way the transaction ends here: committed, or (refused) owed its undo, which the database makes before
// anything else this session writes. A connection never carries on a transaction whose end failed.
void Connection::Commit() {
    if (tx_ == 0)
        throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
    const TxId tx = std::exchange(tx_, 0);
    try {
        db_.commit(tx);
    } catch (...) {
        refused_ = tx;
        throw;
    }
}

void Connection::Rollback() {
    if (tx_ == 0) {
        // The usual answer to a failed commit: its undo, owed already, is made now where the engine lets it.
        if (refused_ == 0)
            throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
        refused_ = 0;
        db_.undoOwed();
        return;
    }
    const TxId tx = std::exchange(tx_, 0);
    try {
        db_.rollback(tx);
    } catch (...) {
        refused_ = tx;
        throw;
    }
}

void Connection::attach(DataSet* ds) {
    if (!datasets_.contains(ds))
        datasets_.append(ds);
}

void Connection::detach(DataSet* ds) { datasets_.removeAll(ds); }

}  // namespace db
