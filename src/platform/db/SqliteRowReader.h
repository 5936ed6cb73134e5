#pragma once

// Rows of SQLite statements stepped on the native handle, for the engine's readers. QSqlQuery copies every
// column of a row into generic values before anyone asks for one, and the cursor then converts them again;
// stepping sqlite3_stmt directly gives each column once, in the form its field wants. SQLite engine detail:
// the rest of the layer sees PageReader (Engine.h).
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/db/Engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The statements prepared on one connection. The engine closes them all before it closes the connection,
// so a reader that outlives its engine holds nothing it could still use.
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

private:
    static constexpr int MaxIdle = 64;
    sqlite3* handle_;
    QSet<sqlite3_stmt*> open_;                      // every statement not finalized, idle ones too
    QMultiHash<QByteArray, sqlite3_stmt*> idle_;    // released, ready for a reader of the same text
};

class SqliteRowReader : public PageReader {
public:
    // Prepares `sql` on the connection and binds `params` (storage form); the first next() steps it.
    SqliteRowReader(std::shared_ptr<SqliteStatements> statements, const QString& sql, const QVariantList& params);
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

private:
    sqlite3_stmt* live() const;  // throws once the engine has closed the connection
    [[noreturn]] void fail(int rc) const;

    std::shared_ptr<SqliteStatements> statements_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool done_ = false;  // the run reached its end (and was reset): next() stays false until run()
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
