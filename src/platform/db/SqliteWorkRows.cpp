/*
 * Runs one statement over a flat list of bound values, a slice of perRun values per run, with the
 * connection's triggers switched off, and returns the sum of rows each run changed.
 * writeSqliteWorkRows makes the trigger guard before the statement, so the statement is finalized
 * before the guard's destructor restores the setting. Each run checks the value count, binds,
 * steps to completion and resets.
 */
#include "platform/db/SqliteWorkRows.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/db/Errors.h"
#include "platform/db/SqliteRowReader.h"

namespace db {

namespace {

// The connection's triggers off while it lives. A change of the setting expires the connection's prepared
// statements, which prepare again as they next run, with the triggers as they then are: the statement of the
// bulk write is made and finished while it lives.
class SqliteTriggersOff {
public:
    explicit SqliteTriggersOff(sqlite3* handle) : handle_(handle) {
        // Passing -1 only reads the current setting into was_; nothing changes yet.
        sqlite3_db_config(handle_, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &was_);
        // Switched off, and later on again, only when it was on, so a connection whose triggers
        // were already off stays that way.
        if (was_)
            sqlite3_db_config(handle_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    }
    ~SqliteTriggersOff() {
        if (was_)
            sqlite3_db_config(handle_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    }
    SqliteTriggersOff(const SqliteTriggersOff&) = delete;
    SqliteTriggersOff& operator=(const SqliteTriggersOff&) = delete;

private:
    sqlite3* handle_;
    int was_ = 0;
};

class SqliteWorkStatement {
public:
    SqliteWorkStatement(sqlite3* handle, const QString& sql) : handle_(handle), sql_(sql) {
        const QByteArray text = sql.toUtf8();
        // sqlite3_finalize accepts a null statement, so the cleanup holds whatever prepare left in
        // st_.
        if (const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st_, nullptr); rc != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
            throwSqliteError(handle, rc, sql);
        }
        // Text holding only whitespace or comments prepares with SQLITE_OK but gives no statement.
        if (!st_)
            throw EngineError(QStringLiteral("Comando vazio.\n[%1]").arg(sql.simplified().left(300)));
    }
    ~SqliteWorkStatement() { sqlite3_finalize(st_); }
    SqliteWorkStatement(const SqliteWorkStatement&) = delete;
    SqliteWorkStatement& operator=(const SqliteWorkStatement&) = delete;

    // One run over `count` values from `first`; the rows it changed.
    int run(const QVariant* first, qsizetype count) {
        if (count != sqlite3_bind_parameter_count(st_))
            throw EngineError(QStringLiteral("%1 valores para %2 parâmetros.\n[%3]")
                                  .arg(count)
                                  .arg(sqlite3_bind_parameter_count(st_))
                                  .arg(sql_.simplified().left(300)));
        for (int i = 0; i < count; ++i)
            if (const int rc = bindSqliteValue(st_, i + 1, first[i]); rc != SQLITE_OK)
                fail(rc);
        if (const int rc = sqlite3_step(st_); rc != SQLITE_DONE)
            fail(rc);
        // Reset on success too, so the next run can bind and step the same statement again.
        sqlite3_reset(st_);
        // sqlite3_changes reports the rows of the most recent completed statement on this
        // connection, which is the step just done.
        return sqlite3_changes(handle_);
    }

private:
    [[noreturn]] void fail(int rc) {
        sqlite3_reset(st_);
        throwSqliteError(handle_, rc, sql_);
    }
    sqlite3* handle_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace

int writeSqliteWorkRows(sqlite3* handle, const QString& sql, const QVariantList& values, int perRun) {
    const SqliteTriggersOff off(handle);
    SqliteWorkStatement statement(handle, sql);
    // A non-positive perRun, or one that covers every value, means one run over the whole list.
    if (perRun <= 0 || perRun >= values.size())
        return statement.run(values.constData(), values.size());
    int written = 0;
    // With 10 values and perRun 4 the slices start at 0, 4 and 8 and have 4, 4 and 2 values, min
    // clipping the last.
    for (qsizetype from = 0; from < values.size(); from += perRun)
        written += statement.run(values.constData() + from, std::min<qsizetype>(perRun, values.size() - from));
    return written;
}

}  // namespace db
