#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/RowBytes.h"

namespace db {

// A reader a cursor keeps from page to page: its statement stays prepared, each run binds new parameters,
// and rows come straight in field form (the fromStorage rules of Storage.h) without passing through
// generic values first, which is where most of a page read's time went.
class PageReader : public RowReader {
public:
    // Starts the statement again with these parameters (storage form); next() then gives its rows.
    virtual void run(const QVariantList& params) = 0;
    // Ends the run before its last row: the reader lets go of its snapshot, so the next run sees every
    // change made since. Reaching the end does the same.
    virtual void finish() = 0;
    virtual qint64 integer(int column) const = 0;
    // The current row's columns from `first` on, one per field, in field form, appended to `out`.
    virtual void fieldValues(int first, const QList<FieldDef>& fields, QVariantList& out) const = 0;
    // Where a reader must let go of its snapshot before the session writes (SQLite) and would copy the rest of
    // its rows to give them later, whoever keeps the rows read anyway (a query's cursor) may read them all
    // there and then instead: `readRest` calls next() until it is false, so each row is copied once. A reader
    // that needs no such thing (a server's cursor keeps its own snapshot) ignores it.
    virtual void setRestReader(std::function<void()> readRest) { (void)readRest; }

    // Whether the reader writes rows in a compact form of its own (fieldValuesKept, keepRow), for whoever
    // keeps the rows read (a query's cursor, to move back; a table's page, to convert only the rows reached):
    // copied straight from the engine's columns, rather than written again from the converted values.
    virtual bool keepsOwnRows() const { return false; }
    // As fieldValues(0, ...), besides writing the row's columns after the end of `kept` (keepsOwnRows only);
    // `out` ends holding the row's values alone. Given a list holding an earlier row of these fields (held
    // nowhere else), a reader may write the values over it in place.
    virtual void fieldValuesKept(const QList<FieldDef>& fields, QVariantList& out, RowBytes& kept) const {
        (void)kept;
        out.clear();
        fieldValues(0, fields, out);
    }
    // Only writes the row's columns from `first` on, one per field, as fieldValuesKept does, for rows kept to
    // be converted when wanted.
    virtual void keepRow(int first, const QList<FieldDef>& fields, RowBytes& kept) const {
        (void)first, (void)fields, (void)kept;
    }
    // The row fieldValuesKept wrote at `at` (before `end`), in field form exactly as fieldValues gave it, in
    // `out` alone (written over the values of an earlier row of these fields it holds, as fieldValuesKept);
    // where the next row starts, or null when the bytes do not hold a whole row.
    virtual const char* keptValues(const char* at, const char* end, const QList<FieldDef>& fields,
                                   QVariantList& out) const {
        (void)at, (void)end, (void)fields, (void)out;
        return nullptr;
    }
};

// How much a write's commit must survive. Kept: the crash of any process, the server's too (what a commit
// the program reports needs); Synced: a power loss as well (the commit of a logical transaction); Deferred:
// only rows journalled under an open logical transaction, whose own commit makes them durable, so they may
// be lost with a crashed server together with the transaction they belong to.
enum class Durability { Deferred, Kept, Synced };

// The narrow door to the SQL engine. Everything that is particular to SQLite (pragmas, native functions and
// collation, trigger syntax, error codes) lives behind it, so that a server engine can take its place.
// Every failure is thrown as EngineError with the engine's message.
class Engine {
public:
    virtual ~Engine() = default;

    virtual int exec(const QString& sql, const QVariantList& params = {}) = 0;  // rows changed
    virtual ResultSet select(const QString& sql, const QVariantList& params = {}) = 0;
    virtual std::unique_ptr<PageReader> read(const QString& sql, const QVariantList& params = {},
                                             Reading reading = Reading::Walk) = 0;
    virtual qint64 lastInsertRowId() const = 0;

    // One engine transaction that shuts out other writers until it ends, its commit as durable as asked.
    virtual void beginWrite(Durability durability = Durability::Kept) = 0;
    virtual void commitWrite() = 0;
    virtual void rollbackWrite() = 0;
    virtual bool inWrite() const = 0;

    virtual QStringList userTables() = 0;                    // without the layer's own tables
    virtual QStringList columns(const QString& table) = 0;   // in declaration order
    // Adds columns ("name type" each) to a table in the caller's write, its rows under their numbers, its indexes
    // and triggers kept: at once, where one ALTER TABLE a column would cost the engine a pass over its whole schema.
    virtual void addColumns(const QString& table, const QStringList& definitions) = 0;
    virtual bool indexExists(const QString& name) = 0;

    // The logical transaction the next statements belong to (0: none); the journal hooks record changes
    // only under a transaction.
    virtual void setStatementTransaction(TxId tx) = 0;
    // Journal and lock hooks of a table: before-images of changed rows go to the journal under a
    // transaction; changes of rows locked by another session are refused. Re-installed after columns change.
    virtual void installHooks(const QString& table, const QStringList& columns) = 0;
    virtual void dropHooks(const QString& table) = 0;
    // True when the hooks write no lock row for a row changed under a transaction: its journal entry locks it
    // (the hooks refuse another session's change of a row another session's open transaction journalled), so
    // an edit lock must be refused by that entry too. False: the hooks lock such a row with a lock row.
    virtual bool locksByJournal() const { return false; }
    // True when a write transaction (beginWrite) keeps every other session from writing until it ends (the
    // file's one writer); a server lets others write beside it.
    virtual bool writesAlone() const { return false; }

    // What differs between an embedded file and a server, with the SQLite engine's answers as defaults.
    // The column type a field is created with.
    virtual QString columnType(FieldType type) const;
    // Row numbers name rows for their whole life (datasets, record locks, journal entries and marks name rows by
    // number alone): a deleted row's number never goes to another row. The column a new table's definition ends
    // with that makes it so, named `rowid` and left out of columns() (empty: the engine adds its own).
    virtual QString rowNumberColumn() const { return {}; }
    // A table made before that rule (an older folder's), whose next new row takes the highest number + 1 even
    // when that number belonged to a row deleted since.
    virtual bool reusesRowNumbers(const QString& /*table*/) { return false; }
    // One such table to be made again: its name, the columns to add to it ("name type", declared since it was
    // made), and the number new rows must start above (besides every number it holds).
    struct RowNumberTable {
        QString table;
        QStringList addedColumns;
        qint64 above = 0;
    };
    // Makes such tables again with the column, in the caller's write: every row keeps its number and values, each
    // table its columns (and the added ones), its indexes and any trigger of its own; the layer's triggers (named
    // "_...") are not made again: the caller makes them for the table as it now is. `progress(tablesDone, table,
    // rowsCopied, rows)` from before the first table on.
    using RowNumberProgress = std::function<void(int, const QString&, qint64, qint64)>;
    virtual void keepRowNumbers(const QList<RowNumberTable>& /*tables*/, const RowNumberProgress& /*progress*/) {}
    // The key triggers of a table (duplicates refused, keys of open transactions reserved) when the engine
    // writes them itself; false: the layer's SQLite triggers are used.
    virtual bool installKeyTriggers(const QString& /*table*/, const QStringList& /*keyColumns*/) { return false; }
    // The text of the table's duplicate-key trigger as stored (empty when it has none), which names the key
    // it was made for; and the removal of the key triggers and the before-images' key index, to make them again.
    virtual QString keyTriggerSource(const QString& table);
    virtual void dropKeyTriggers(const QString& table);
    // A number that moves whenever another connection may have committed (see Database::changeStamp).
    virtual qint64 dataVersion();
    // The same for one table (by default the data version: any commit moves it).
    virtual qint64 tableVersion(const QString& /*table*/) { return dataVersion(); }
    // See Database::sortCostsAsMuchAsSeek; false by default (a server sorts a few rows in its own memory, and a
    // second statement costs a round trip).
    virtual bool sortCostsAsMuchAsSeek() const { return false; }
    // See Database::keyQuantiles; none by default.
    virtual QStringList keyQuantiles(const QString& /*table*/, const QString& /*column*/, bool /*folded*/) { return {}; }
    // Session liveness kept by the server itself (a lock its connection holds, freed when the workstation
    // dies) instead of the folder's lock files.
    virtual bool keepsSessions() const { return false; }
    // With keepsSessions: true when `session` is dead; its hold is then this session's until releaseSession.
    virtual bool claimDeadSession(const QString& /*session*/) { return false; }
    virtual void releaseSession(const QString& /*session*/) {}
    // With keepsSessions: the turn at bringing the data up to date that programs of this version take one at a time,
    // kept by the server for every workstation (a lock this connection holds until releaseUpgradeTurn or its end);
    // false while another holds it. Without: the folder's lock file is the turn (Database.cpp).
    virtual bool tryTakeUpgradeTurn() { return true; }
    virtual void releaseUpgradeTurn() {}

    // `sql`, a write to a work table of this run (WorkTableRows.h), run over `values` `perRun` at a time (all
    // at once when `perRun` covers them), prepared once, in the caller's engine transaction; the key triggers
    // left out where the engine can. By default one exec() per run (WorkTableRows.cpp). Rows changed.
    virtual int writeWorkRows(const QString& sql, const QVariantList& values, int perRun);

    // A counter kept in a row (record numbers): `column` of the row of `table` whose `keyColumn` equals `key`,
    // advanced by one in a single statement that commits on its own, outside every logical transaction (not
    // journalled), under the one-writer rule, so that an edit lock taken meanwhile is either met by the lock
    // hook (the row is refused as any statement is) or taken after the new value is stored. Returns the new
    // value; none when no row has that key.
    virtual std::optional<qint64> advanceCounter(const QString& table, const QString& keyColumn, const QVariant& key,
                                                 const QString& column) = 0;
    // The rows a SELECT in the layer's dialect would give, as the engine's statistics estimate them, without
    // running it; none where counting costs little (an embedded file counts a million index entries in a few
    // milliseconds) or where `table` has no statistics yet.
    virtual std::optional<qint64> estimateRows(const QString& /*table*/, const QString& /*select*/,
                                               const QVariantList& /*params*/) {
        return std::nullopt;
    }
};

// The SQLite engine on one database file (created when missing), for the session `sessionId`. Its messages
// name `folder`; the engine's own texts go to `errorLog` (none when empty).
std::unique_ptr<Engine> openSqliteEngine(const QString& file, const QString& sessionId, const QString& folder,
                                         const QString& errorLog);

}  // namespace db
