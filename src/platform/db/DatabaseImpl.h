#pragma once

// Inside of Database, shared by its source files (statements and rows, transactions and journal, locks and
// recovery, schema). Not for use outside the layer.
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/SessionLock.h"
#include "platform/os/SwallowedError.h"

namespace db {

struct Database::Impl {
    Options options;
    QString folder;     // with trailing '/'
    // The folder as messages name it: as the user gave it, made absolute, without the trailing separator.
    QString shownFolder() const { return QDir::toNativeSeparators(folder.chopped(1)); }
    QString sessionId;
    // Session lock files live in a folder of their own, out of reach of a "*.LCK" clean-up of the data
    // folder: deleting a live session's file would make it look dead to everyone else.
    QString sessionFile(const QString& session) const { return folder + QStringLiteral("sessions/") + session + QStringLiteral(".LCK"); }
    SessionLock sessionLock;
    std::unique_ptr<Engine> engine;
    QHash<QString, QString> names;      // lower-case name -> name as stored
    bool namesListed = false;           // every table of the open was listed into `names` once
    std::map<QString, TableDef> runtime;  // node-based: pointers handed out stay valid   // declarations of tables made at run time, by lower-case name
    std::map<QString, std::unique_ptr<Connection>> connections;  // by lower-case name
    QList<TxId> openTx;
    bool openFailed = false;
    bool madeSessionsFolder = false;  // by this open (removed again, empty, when the open fails)
    quint64 writes = 0;           // this session's writes (see changeStamp)
    qint64 dataVersion = -1;      // the engine's data version when last asked
    struct TableStamp {
        qint64 version = -1;  // the table's version when last asked
        quint64 moves = 0;    // how often it was found moved
    };
    QHash<QString, TableStamp> tableStamps;  // by lower-case name
    QHash<QString, QString> stampKeys;       // a table's name as given -> its lower-case name (see stampKey)

    // The stored spelling of a table; throws NotFound when it does not exist.
    QString canonical(const QString& name);
    QString findTable(const QString& name);  // empty when missing
    // The lower-case name of an existing table, as canonical() finds it but without working the given name
    // out again each time (asked for every lookup a row calculates); throws NotFound when it does not exist.
    QString stampKey(const QString& name);
    const TableDef* declaration(const QString& storedName);

    // Runs `work` in one engine transaction, rolling it back on any failure.
    template <class F>
    auto inWrite(F&& work, Durability durability = Durability::Kept) {
        engine->beginWrite(durability);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                engine->commitWrite();
                ++writes;
            } else {
                auto result = work();
                engine->commitWrite();
                ++writes;
                return result;
            }
        } catch (...) {
            engine->setStatementTransaction(0);
            try {
                engine->rollbackWrite();
            } catch (...) {
                os::logSwallowed("rolling back a failed write");
            }
            throw;
        }
    }

    void createInternalTables();
    void createTableInWrite(const TableDef& def, const QString& name);
    void addMissingColumns(const TableDef& def, const QString& name);
    void createIndexes(const TableDef& def, const QString& name);
    void createKeyTriggers(const TableDef& def, const QString& name);
    // A key declared other than the one its triggers were made for (a folder of an older version): the key's
    // index, triggers and before-image index go, to be made again for the declared key, and a NULL in a column
    // that joins the key becomes 0. Only while this is the folder's only session and nothing of the table is in
    // the journal or waiting for recovery; false when it had to wait (the next open tries again).
    bool rekeyIfChanged(const TableDef& def, const QString& name);
    // Whether this is the folder's only session and nothing of the table is in the journal (nor, with
    // `noneSetAside`, set aside in _recovery): no one else names its rows by number or key.
    bool aloneWith(const QString& name, bool noneSetAside);
    bool keyChangeWaiting = false;
    // The schema's signature (DatabaseSchema.cpp): what the folder notes once it is up to date with it.
    QByteArray schemaSignature();
    QByteArray signatureMemo;
    // Whether the folder may have to be brought up to date (read only: nothing is written). A new file, one of an
    // older schema, or one whose tables were left in an older layout: true.
    bool mayNeedUpgrade();
    // Brings the folder up to date in one write: missing tables, columns and indexes, and the tables an older
    // program made, whose numbers a new row could take again, made again to keep them; the version raised. A folder
    // of an earlier version, or with such tables, only with no other session on it (an older program holds it):
    // then it waits as Options::onWaiting answers, or refuses. A process killed meanwhile, or a write the disk
    // refuses, leaves the folder as it was; the next open goes on.
    void applySchema();
    // Inside applySchema's write: the tables made again (Engine::keepRowNumbers), then the layer's own indexes and
    // triggers on each as it now is.
    void keepRowNumbers(const QList<std::pair<const TableDef*, QString>>& older);
    // The workstations of the other sessions on the folder, as the session table names them.
    QStringList otherSessions();
    // Programs of this version bring a folder up to date one at a time: this lock file (on a server, the server's
    // turn: Engine::tryTakeUpgradeTurn) is held from before the open's first write to its end when the folder may
    // need it (the session is registered only under it, so an upgrade never waits for a program waiting for it).
    // Another holding it: waits, as Options::onWaiting says.
    SessionLock upgradeLock;
    void waitForUpgradeLock();
    int recoverDead();
    void writeSeedRows(const QStringList& createdTables);

    void checkKeys(const TableDef& def, const QString& table, const QHash<QString, QVariant>& row, qint64 exceptRowId);
    // Replays the journal of the given transactions backwards and removes it (inside a write).
    // Replays backwards the journal entries of these transactions written after `afterSeq` (all: 0).
    void undo(const QList<TxId>& txs, qint64 afterSeq = 0);
    // Restores a stretch of the journal (one table's changes, inserts or deletes between the sequence numbers
    // of `range`) in a few set statements; false: nothing restored, go entry by entry.
    bool restoreStretch(const QList<TxId>& txs, const QString& table, const QString& op, const QVariantList& range,
                        QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf);
    // Restores the run of one table's changes, inserts or deletes starting at entries[from] in a few set
    // statements; the entries it restored (0: none, go row by row).
    int restoreRun(const QList<TxId>& txs, const QList<QVariantList>& entries, int from,
                   QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf);
    // The set statements of a run or stretch; false when refused (undone) or when a changed row is missing.
    bool restoreRange(const QList<TxId>& txs, const QString& table, const QString& op, const QVariantList& range,
                      QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf);
    // The deletes of one run (seq range in `range`), the rows whose rowid is taken last, each under a new one.
    void restoreDeletedRun(const QList<TxId>& txs, const QString& table, const QStringList& columns,
                           const QVariantList& range, QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf);
    // One journal entry back (an entry the engine refuses is kept in _recovery).
    void restoreEntry(qint64 seq, const QString& table, const QString& op, qint64 journalRid,
                      QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf);
    // Ends these transactions of `session` (inside a write): their before-images, journal entries and locks, and
    // the session's edit locks on the rows they changed.
    void forget(const QList<TxId>& txs, const QString& session);
    void keepUnrestored(const QString& table, qint64 rid, const QString& op, qint64 seq, const EngineError& e);
    void relockOtherTransactions(TxId ended);
    // Ends this session's edit lock on a row, unless an open transaction of the session holds the row (changed
    // it, and did not delete it last: JournalHeld.h).
    void releaseEditLock(const QString& table, qint64 rowId);
    QString journalHolder(const QString& table, qint64 rowId);
    // This session's lock row on a row, unless another session holds the row; whether it went in.
    bool insertEditLock(const QString& table, qint64 rowId);
    // Several datasets of the session may be in edit on one row (a form's and a shared table's): the session keeps
    // its lock while any of them is. editBegun when an edit's lock is granted; lastEdit whether no other edit of
    // the session is on the row; editEnded when one ends (Post, Cancel, Delete), true when it was the row's last;
    // relockOpenEdits puts back, inside a write, the lock rows of rows still in edit that the end of a transaction
    // or an undo to a mark took away.
    void editBegun(const QString& table, qint64 rowId);
    bool lastEdit(const QString& table, qint64 rowId) const;
    bool editEnded(const QString& table, qint64 rowId);
    void relockOpenEdits();
    std::map<std::pair<QString, qint64>, int> editsOpen;  // (table as stored, row) -> this session's edits on it
    bool recoverSession(const QString& session);
    // The run-only work tables of a session (inside a write).
    static QString runTableSuffix(const QString& session) { return QStringLiteral("_r") + session.mid(3); }
    void dropRunTables(const QString& session);
    void dropInWrite(const QString& existing);

    // Undos owed by this session's transactions whose commit, rollback or undo to a mark the engine refused
    // (OwedUndo.cpp), in the order they were refused; no mark: the whole transaction.
    struct OwedUndo {
        TxId tx;
        std::optional<qint64> mark;
    };
    std::vector<OwedUndo> owed;
    // Edit locks whose release the engine refused (an edit cancelled on a full disk), released with the undos.
    std::vector<std::pair<QString, qint64>> owedReleases;
    bool paying = false;
    void owe(TxId tx, std::optional<qint64> mark);
    void oweRelease(const QString& table, qint64 rowId);
    void retryOwed();  // the retry timer started, where an event loop can run it
    // Makes every owed undo, each in a write of its own; throws the engine's refusal while it still refuses, the
    // undos not made yet staying owed. Every write of the session calls it first.
    void payOwed();
    // The writes of a rollback and of an undo to a mark (Journal.cpp, JournalMark.cpp).
    void undoWhole(TxId tx);
    void undoAfter(TxId tx, qint64 mark);
    // Tries the owed undos again about every second while the event loop runs, so that other workstations wait
    // on their rows no longer than the disk has no room. Last: it goes first.
    std::unique_ptr<QTimer> owedRetry;
};

QString quoteIdentifier(const QString& name);
// The transactions' ids as a list for IN (...): numbers of this session, never outside text.
QString txIdList(const QList<TxId>& txs);

// The statement transaction while a rollback replays a journal (see the key triggers).
inline constexpr TxId kReplaying = -1;

}  // namespace db
