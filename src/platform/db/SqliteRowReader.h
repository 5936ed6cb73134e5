#pragma once

// Rows of SQLite statements stepped on the native handle, for the engine's readers. QSqlQuery copies every
// column of a row into generic values before anyone asks for one, and the cursor then converts them again;
// stepping sqlite3_stmt directly gives each column once, in the form its field wants. SQLite engine detail:
// the rest of the layer sees PageReader (Engine.h).
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Errors.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

class SqliteRowReader;
class SqliteStatements;
class SqliteRestFile;

// The read connections of an engine. A reader standing half-read holds a snapshot of the file for every
// statement of its connection, which would then miss what other workstations commit meanwhile: a reader
// therefore runs on a connection where no other reader stands half-read (the engine opens one more when
// every one has such a reader).
class SqliteReadLinks {
public:
    virtual ~SqliteReadLinks() = default;
    // The statements of a connection where no reader but `reader` stands half-read.
    virtual std::shared_ptr<SqliteStatements> freeFor(const SqliteRowReader* reader) = 0;
};

// The statements prepared on one connection. The engine closes them all before it closes the connection,
// so a reader that outlives its engine holds nothing it could still use.
//
// A reader standing between its first and its last row holds a read snapshot of the file, shared by every
// other statement of the connection: while it lasts those see nothing written since it began, and no
// checkpoint can move the log past it, so the log grows with every write. The engine therefore calls
// releaseSnapshots() before each write of the session: such a reader keeps the rest of its rows in memory
// (the rows it would have given, as of its start) and lets the snapshot go.
class SqliteStatements {
public:
    explicit SqliteStatements(sqlite3* handle) : handle_(handle) {}
    ~SqliteStatements() { closeAll(); }
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    sqlite3* handle() const { return handle_; }
    sqlite3_stmt* prepare(const QString& sql);  // throws EngineError with the engine's message
    void release(sqlite3_stmt* statement);      // finalizes it, unless closeAll() already did
    void closeAll();

    void holds(SqliteRowReader* reader);    // the reader stepped onto a row: it holds a snapshot
    void letGo(SqliteRowReader* reader);    // it reached its end, was finished, run again or destroyed
    void releaseSnapshots();                // every holding reader keeps its remaining rows and lets go
    bool anyHolding() const { return !holding_.empty(); }
    // Whether a reader other than `reader` stands half-read here (holds the connection's snapshot).
    bool heldByOther(const SqliteRowReader* reader) const {
        return holding_.size() > 1 || (holding_.size() == 1 && holding_.front() != reader);
    }

private:
    static constexpr int MaxIdle = 64;
    sqlite3* handle_;
    std::vector<SqliteRowReader*> holding_;         // readers standing on a row (rarely more than one or two)
    QSet<sqlite3_stmt*> open_;                      // every statement not finalized, idle ones too
    QMultiHash<QByteArray, sqlite3_stmt*> idle_;    // released, ready for a reader of the same text
};

class SqliteRowReader : public PageReader {
public:
    // Prepares `sql` on a free read connection and binds `params` (storage form); the first next() steps it.
    SqliteRowReader(std::shared_ptr<SqliteReadLinks> links, const QString& sql, const QVariantList& params);
    ~SqliteRowReader() override;
    SqliteRowReader(const SqliteRowReader&) = delete;
    SqliteRowReader& operator=(const SqliteRowReader&) = delete;

    bool next() override;
    QVariant value(int column) const override;
    int columnCount() const override;
    QString columnName(int column) const override;

    void run(const QVariantList& params) override;
    void finish() override;
    qint64 integer(int column) const override;
    void fieldValues(int first, const QList<FieldDef>& fields, QVariantList& out) const override;
    void setRestReader(std::function<void()> readRest) override { readRest_ = std::move(readRest); }
    bool keepsOwnRows() const override { return true; }
    void fieldValuesKept(const QList<FieldDef>& fields, QVariantList& out, RowBytes& kept) const override;
    void keepRow(int first, const QList<FieldDef>& fields, RowBytes& kept) const override;
    const char* keptValues(const char* at, const char* end, const QList<FieldDef>& fields,
                           QVariantList& out) const override;

    // Reads the current row and every row after it into memory and resets the statement (its snapshot
    // ends); next() and the values then come from the copies. With a rest reader set (setRestReader), that
    // reads them instead, where they are kept anyway. Past kKeepInMemory bytes they go on in a
    // temporary file instead, so a half-read query of millions of rows does not fill the memory. A failure
    // met on the way is kept and thrown where the walk would have met it. Called through
    // SqliteStatements::releaseSnapshots.
    void keepRest();
    bool keepsRows() const { return keeping_; }
    static constexpr qint64 kKeepInMemory = 16 * 1024 * 1024;

private:
    sqlite3_stmt* live() const;  // throws once the engine has closed the connection
    void moveToFreeLink();       // when another reader stands half-read on this one's connection
    [[noreturn]] void fail(int rc);
    void stopHolding();
    void dropKept();
    bool nextKept();
    sqlite3_value* const* keptRow() const { return kept_.data() + keptAt_ * size_t(keptColumns_); }

    std::shared_ptr<SqliteReadLinks> links_;
    std::shared_ptr<SqliteStatements> statements_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool done_ = false;     // the run reached its end (and was reset): next() stays false until run()
    bool holding_ = false;  // standing on a row of a run not reset: registered with statements_
    // Rows kept by keepRest, row after row (copies owned here: each row is freed as the walk leaves it).
    bool keeping_ = false;
    std::vector<sqlite3_value*> kept_;
    size_t keptAt_ = 0;
    int keptColumns_ = 0;
    std::optional<EngineError> keptError_;
    std::unique_ptr<SqliteRestFile> rest_;  // the kept rows, when they went to a file
    std::function<void()> readRest_;
};

// A parameter as the engine stores it: logicals as 0/1, dates and times as their texts (invalid ones null),
// money as its double. Storage-form values pass unchanged.
QVariant sqliteBindable(const QVariant& value);

// Binds one value (through sqliteBindable) to parameter `index` (1-based), as the QSQLITE driver binds it:
// null texts and byte arrays as NULL, integers as integers, doubles as reals, bytes as a blob, anything
// else as its text.
int bindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value);

// The engine's error for result code `rc` on `handle`: locked rows, busy files and key violations get their
// kinds; anything else carries the statement's text.
[[noreturn]] void throwSqliteError(sqlite3* handle, int rc, const QString& sql);

}  // namespace db
