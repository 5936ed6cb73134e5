#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Errors.h"
#include "platform/db/TableDef.h"

namespace db {

class Connection;
class Schema;

// Identifies one logical transaction of a named connection (0 = none).
using TxId = qint64;

// One result row of a statement, columns by name (case-insensitive) and by position.
struct ResultSet {
    QStringList columns;
    QList<QVariantList> rows;
    int column(const QString& name) const;  // -1 when absent
};

// Forward-only reader over a statement's rows, for large results (the browse cursor reads pages through it).
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual bool next() = 0;                       // advances; false at the end
    virtual QVariant value(int column) const = 0;  // of the current row
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
};

// How a reader's rows are read. Walk: a result of any size, taken as the caller walks it. Page: a few rows
// (a statement with a LIMIT, as a browse cursor's page), run again and again: on a server it is prepared once
// for the session.
enum class Reading { Walk, Page };

// How far the open of an older folder has gone in making its tables again (Database::Options::onUpgrade).
struct UpgradeProgress {
    int tablesDone = 0;     // tables made again so far
    int tables = 0;         // of how many
    QString table;          // the one being made (empty before the first and once all are done)
    qint64 rowsCopied = 0;  // its rows copied so far
    qint64 rows = 0;        // of how many
};

// The data folder of one process: the engine connection, its schema, the journal of the logical
// transactions, the record locks and the recovery of dead sessions. Owned by whoever opens it (the main
// window, or a test); named connections are handed out by it. Not thread-safe: the GUI thread only.
//
// Statements are SQLite's dialect with positional `?` parameters; values are QVariant in storage form
// (see Storage.h for the conversions of each FieldType). Text comparisons under COLLATE PTBR fold case and
// accents the Portuguese way; UPPER and LIKE are replaced by accent-aware versions. A case-insensitive
// index is built under PTBR, so `ORDER BY "Nome" COLLATE PTBR, rowid` and `"Nome" >= ? COLLATE PTBR` run on
// it; names equal when folded keep their insertion (rowid) order. Create tables through createTable or the
// schema: tables made by a bare CREATE TABLE statement have no journal or lock hooks.
class Database {
public:
    struct Options {
        QString folder;                 // the data folder; the database file lives inside it
        const Schema* schema = nullptr; // declarations used to create and upgrade tables (may be null)
        QString sessionLabel;           // shown in lock messages, e.g. "user@host"
        // Passwords of protected tables, by table name, as the program's settings hold them (never the
        // code). A table named here becomes protected when the folder is opened with it for the first time
        // (its salted hash is kept, never the password); from then on the table opens only in a session that
        // was given the same password.
        QHash<QString, QString> tablePasswords = {};
        // Where the engine's own texts go (messages to users never carry them); empty: nowhere.
        QString errorLog = {};
        // A PostgreSQL server in place of the folder's SQLite file (PostgresEngine.h); none when `name` is empty.
        // No password: the server's own mechanisms (the password file, peer or certificate) authenticate.
        struct Server {
            QString host;     // a name, an address or a socket folder; empty: the local socket
            int port = 0;     // 0: 5432
            QString name;     // the database
            QString user;     // empty: the system user's name
            QString sslMode;  // libpq's sslmode; empty: prefer
        } server = {};
        // Called once, with the message for the user, when the server is found to have ended this session's
        // connection, before the ConnectionLost leaves the engine: whoever must end the program learns it even
        // where a caller drops the exception. Never called on SQLite.
        std::function<void(const QString&)> onConnectionLost = {};
        // Called while the open makes an older folder's table again (its rows copied, of how many), so that a
        // large one can show its progress.
        std::function<void(const QString& table, qint64 rowsCopied, qint64 rows)> onUpgradeProgress = {};
        // Called while the open brings an older folder up to date, from before its first table on: how far it has
        // gone. The last call (every table done) comes before the write that holds it all commits.
        std::function<void(const UpgradeProgress&)> onUpgrade = {};
        // Called about every tenth of a second while the open has to wait, on the thread that opens: for another
        // program of this version bringing the folder up to date (`olderPrograms` empty), or for programs of an
        // earlier version that hold the folder open, named as the session table names their workstations, which
        // must close before it can be brought up to date (its version raised, its tables made again). True: go on
        // waiting; false: the open ends with EngineError (Kind::Busy) saying why, the folder as it was. None: an
        // open facing older programs ends so at once (nothing is raised under them, no table is ever served in the
        // old layout), and one behind another's upgrade waits for it.
        std::function<bool(const QStringList& olderPrograms)> onWaiting = {};
    };
    static std::unique_ptr<Database> open(const Options& options);  // creates the file when missing
    static constexpr const char* FileName = "DBVesk2008.sqlite";     // the engine's file inside the folder
    ~Database();

    QString folder() const;      // with trailing '/'
    QString sessionId() const;   // this process's session (its lock file: <folder>sessions/<sessionId>.LCK)
    // Who this session is, as another session's lock refusal names it (Options::sessionLabel at open).
    void setSessionLabel(const QString& label);
    // A work table's name for this run only: `name` + "_r" + the session's tag. Two copies of the program
    // never share it, even for one user on one machine; the session's end, or the recovery of a session that
    // died, drops it.
    QString runTableName(const QString& name) const;

    // Statements. `tx` names the logical transaction whose journal records the before-images of the rows the
    // statement changes (0: not journalled, e.g. the alias connection). A statement touching a row locked by
    // another live session throws EngineError(Kind::RecordLocked) and changes nothing.
    int exec(const QString& sql, const QVariantList& params = {}, TxId tx = 0);
    ResultSet select(const QString& sql, const QVariantList& params = {});
    // A reader sees the rows as they were when it began (its own snapshot, on a read connection of its
    // own, so writes of this session go on while it is open). Destroy it before the Database. The session's
    // other reads share that snapshot while the reader stands half-read, so the session's next write first
    // has it keep its remaining rows in memory and let the snapshot go (the reader gives the same rows).
    std::unique_ptr<RowReader> read(const QString& sql, const QVariantList& params = {}, Reading reading = Reading::Walk);
    qint64 lastInsertRowId() const;
    // The rows `sql` (a SELECT on `table`) would give, as the engine's statistics estimate them without
    // running it, where counting them costs a pass over many index entries (a server); none where counting is
    // cheap (the SQLite file) or `table` has no statistics yet. For row numbers shown, never for row numbers used.
    std::optional<qint64> estimateRows(const QString& table, const QString& sql, const QVariantList& params = {});
    // Whether putting a few rows in order costs the engine about as much as finding them through an index (the
    // file's engine builds a temporary table for every ORDER BY its index does not serve): a search that
    // usually matches one row is then better asked first without its order.
    bool sortCostsAsMuchAsSeek() const;
    // Changes whenever data may have changed: a write of this session, or a commit of another connection
    // (the engine's data version). Caches of read rows (lookup fields) compare it before they answer.
    quint64 changeStamp();
    // The same for the rows of one table: a write of this session, or another connection's commit that
    // changed the table (on a server, its own version; on the file, any commit). Row numbers counted on a
    // table are kept under it.
    quint64 changeStamp(const QString& table);
    // changeStamp(table) as this session knows it without asking the engine: it moves with this session's
    // writes, and with other connections' commits only once changeStamp(table) has seen them.
    quint64 knownChangeStamp(const QString& table);
    // Values of `column` of `table` (folded: as its case-insensitive index holds them) that cut its rows into
    // parts of about equal size, in order, as the engine's statistics keep them (texts); none where the engine
    // keeps none or counts cheaply (the file). For placing a row by its estimated number, never for reading.
    QStringList keyQuantiles(const QString& table, const QString& column, bool folded);

    // Row writes for Post and Delete, each one engine transaction (atomic on disk with its journal and lock
    // changes). Values may be C++ values or storage form: they pass through toStorage() (Storage.h) when the
    // table's declaration is known. Keys (the primary key and unique indexes) are checked here, with blank
    // key parts equal to each other: a duplicate throws EngineError(Kind::KeyViolation). An AutoInc field
    // left null or 0 gets max + 1. A row locked by another live session throws Kind::RecordLocked; a row
    // that is gone throws Kind::NotFound. Under a transaction the row stays locked until it ends; without
    // one, updateRow and deleteRow release this session's edit lock on the row (Post/Delete end the edit).
    qint64 insertRow(const QString& table, const QStringList& fields, const QVariantList& values, TxId tx = 0);
    void updateRow(const QString& table, qint64 rowId, const QStringList& fields, const QVariantList& values,
                   TxId tx = 0);
    void deleteRow(const QString& table, qint64 rowId, TxId tx = 0);
    // Why a row is gone, as the refusal of a write or an edit of it reads: the table named, and a row this session's
    // own open transaction deleted told as its own delete, not as another user's.
    QString rowGoneMessage(const QString& table, qint64 rowId);

    // A counter row (record numbers): `field` of the row of `table` whose `keyField` equals `key`, advanced
    // by one and stored in one statement, outside every transaction (a caller that rolls back keeps the gap),
    // as a write outside a transaction is. A row another live session holds (an edit of the counter) throws
    // Kind::RecordLocked and changes nothing; a dead session's lock is recovered first. The new value; none
    // when no row has that key.
    std::optional<qint64> advanceCounter(const QString& table, const QString& keyField, const QVariant& key,
                                         const QString& field);

    // Logical transactions: every change is written at once; its before-image is journalled in the same
    // engine transaction. Commit drops the journal (synced to disk); Rollback replays it backwards.
    // A commit, rollback or undo to a mark the engine refuses (a full disk, a server's refusal) leaves the undo
    // owed, never the transaction to go on: a refused commit is undone whole (at once, where the engine lets
    // it). Every later write of this session (statements, rows, locks, counters, work rows, a new transaction,
    // a commit, a mark) first makes the owed undos and, while the engine still refuses, is refused with its
    // words. While the event loop runs they are tried again about every second, so that other workstations
    // wait on their rows no longer than the disk has no room. Closing makes them, or leaves them to the next
    // start's recovery: nothing owed is ever saved.
    TxId beginTransaction(const QString& connectionName);
    void commit(TxId tx);
    void rollback(TxId tx);
    // Makes the owed undos now; the engine's refusal while it still refuses. Nothing owed: nothing done.
    void undoOwed();
    // Marks inside a transaction (JournalMark.cpp): the journal's position now, and the undo of what the
    // transaction wrote after it (the rows, their journal and the locks only that part took).
    qint64 journalMark(TxId tx);
    void rollbackToMark(TxId tx, qint64 mark);

    // Record locks, owned by this session. lockRow throws EngineError(Kind::RecordLocked) when another live
    // session holds the row; a lock of a dead session is recovered first. Rows changed inside a transaction
    // stay locked until it ends (releaseRow is then a no-op for them).
    void lockRow(const QString& table, qint64 rowId, TxId tx = 0);
    void releaseRow(const QString& table, qint64 rowId);
    // lockRow for every row of `table` that `where` selects (a condition on its columns, `?` bound to `params`),
    // all or none: a row another live session holds throws Kind::RecordLocked and leaves none of them locked by
    // this call. The row numbers locked, each to be given back to releaseRow.
    QList<qint64> lockRows(const QString& table, const QString& where, const QVariantList& params = {});
    // The rows of `table` that `where` selects and another live session holds now (its edit's lock, or a change its
    // open transaction made): the values of `columns` of each, and the holder as a lock refusal names it. A dead
    // session's hold is cleared first, as lockRow clears it, and not reported. Only the rows others hold are read.
    struct HeldRow {
        QVariantList values;
        QString holder;
    };
    QList<HeldRow> rowsHeldElsewhere(const QString& table, const QStringList& columns, const QString& where,
                                     const QVariantList& params = {});

    // Sessions whose process died (their lock file is free): their open transactions are rolled back from
    // the journal, their locks and lock files removed. Runs on open and whenever another session's lock is
    // met; start-up calls it in place of deleting "*.LCK" files (the session files live apart, in the
    // folder's "sessions" subfolder, so that a blind clean-up cannot kill a live session). Returns how many
    // sessions were cleared.
    int recoverDeadSessions();
    // Once after a rollback or recovery kept before-images it could not put back (in the table _recovery):
    // the message that says so; empty otherwise, and on every later call.
    QString recoveryNotice();
    QString databaseFile() const;  // the engine's file inside the folder

    // Throws EngineError when the table is protected and this session was not given its password. Tables
    // check it as they open; an unprotected table passes.
    void checkTablePassword(const QString& table);
    // The same check made from a value read elsewhere: the result of tablePasswordSql() with
    // tablePasswordKey() bound, read in the same statement as a table's first page (a single read on the
    // file, a single round trip to a server). A null value: the table is not protected.
    static QString tablePasswordSql();  // a scalar subquery with one parameter
    static QString tablePasswordKey(const QString& table);
    void verifyTablePassword(const QString& table, const QVariant& stored) const;

    // Schema: tables known to the schema, created on open; work tables created and dropped at run time.
    const Schema* schema() const;
    const TableDef* table(const QString& name) const;  // case-insensitive; ".DB"/".db" suffix ignored
    void createTable(const TableDef& def);              // replaces an existing table of that name
    void dropTable(const QString& name);
    bool tableExists(const QString& name) const;
    bool indexExists(const QString& table, const QString& index) const;  // a named index as declared
    QStringList tableNames() const;

    // Named connections of this process: "ConecDBVesk", "ConecDBVesk2" (with local transactions) and the
    // bare alias "DBVesk2008" (none). Created on first use (lazy connect); closed by closeAll().
    Connection& connection(const QString& name);
    void closeAll();

private:
    friend class WorkTableRows;
    Database();
    void protectTables();
    // Runs a write; when a row lock of a session that died refuses it, frees that session's locks and runs
    // it once more. Any other failure, or a lock of a live session, reaches the caller.
    void retryPastDeadLocks(const std::function<void()>& write);
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace db
