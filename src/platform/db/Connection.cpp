#include "platform/db/Connection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"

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
}

void Connection::Commit() {
    if (tx_ == 0)
        throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
    db_.commit(tx_);
    tx_ = 0;
}

void Connection::Rollback() {
    if (tx_ == 0)
        throw EngineError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(name_));
    const TxId tx = tx_;
    db_.rollback(tx);
    tx_ = 0;
}

void Connection::attach(DataSet* ds) {
    if (!datasets_.contains(ds))
        datasets_.append(ds);
}

void Connection::detach(DataSet* ds) { datasets_.removeAll(ds); }

}  // namespace db
