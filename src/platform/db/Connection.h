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
    // Both end the transaction even when the engine refuses (a full disk): its undo is then owed, made before
    // any later write of the session, which is refused with the engine's words until it goes through
    // (Database.h), and InTransaction() is false. A refused commit is undone whole. Rollback right after such a
    // refusal makes the owed undo now (the engine's refusal again when it still refuses).
    void Commit();
    void Rollback();
    bool InTransaction() const { return tx_ != 0; }
    TxId transaction() const { return tx_; }

    // A point inside the open transaction (ConnectionMark.cpp): RollbackToMark undoes what was written after
    // it and keeps what came before pending, so a unit of work inside another form's transaction can fail
    // alone; refused, it is owed as a rollback is, and the transaction goes on only once it is made. EngineError
    // without an open transaction.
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
    TxId refused_ = 0;  // the last transaction whose end the engine refused, until the next one starts
    QList<DataSet*> datasets_;
};

}  // namespace db
