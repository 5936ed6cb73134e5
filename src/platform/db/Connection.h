#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace db {

class DataSet;

// A named connection (TDatabase): its own local transaction, interleaving freely with the other
// connection's. Both connections of a process see each other's uncommitted changes.
class Connection {
public:
    Connection(Database& db, QString name, bool transactional);
    const QString& name() const { return name_; }
    Database& database() const { return db_; }

    bool connected() const { return connected_; }
    void open();   // lazy: datasets call it on their first open
    void close();  // closes the datasets registered on it

    void StartTransaction();  // EngineError when one is already active
    void Commit();
    void Rollback();
    bool InTransaction() const { return tx_ != 0; }
    TxId transaction() const { return tx_; }

    // A point inside the open transaction (ConnectionMark.cpp): RollbackToMark undoes what was written after
    // it and keeps what came before pending, so a unit of work inside another form's transaction can fail
    // alone. EngineError without an open transaction.
    using Mark = qint64;
    Mark SetMark() const;
    void RollbackToMark(Mark mark);

    // Datasets register while open so that close() and shut-down can close them.
    void attach(DataSet* ds);
    void detach(DataSet* ds);

private:
    Database& db_;
    QString name_;
    bool transactional_;
    bool connected_ = false;
    TxId tx_ = 0;
    QList<DataSet*> datasets_;
};

}  // namespace db
