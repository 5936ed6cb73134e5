#include "platform/db/SqliteRowReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTemporaryFile>
#include <QTime>
#include <QVarLengthArray>

#include <sqlite3.h>

#include "platform/db/Currency.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

bool isBlankText(const QVariant& v) {
    return v.typeId() == QMetaType::QString && v.toString().isNull();
}

// The columns of the row a statement stands on, and the same read from the copies a reader kept: one set
// of conversion rules below reads both, so a kept row gives exactly what the statement would have given.
struct StatementColumns {
    sqlite3_stmt* st;
    int type(int c) const { return sqlite3_column_type(st, c); }
    sqlite3_int64 int64(int c) const { return sqlite3_column_int64(st, c); }
    double real(int c) const { return sqlite3_column_double(st, c); }
    const char* text(int c) const { return reinterpret_cast<const char*>(sqlite3_column_text(st, c)); }
    const void* blob(int c) const { return sqlite3_column_blob(st, c); }
    int bytes(int c) const { return sqlite3_column_bytes(st, c); }
};

struct KeptColumns {
    sqlite3_value* const* row;
    int type(int c) const { return sqlite3_value_type(row[c]); }
    sqlite3_int64 int64(int c) const { return sqlite3_value_int64(row[c]); }
    double real(int c) const { return sqlite3_value_double(row[c]); }
    const char* text(int c) const { return reinterpret_cast<const char*>(sqlite3_value_text(row[c])); }
    const void* blob(int c) const { return sqlite3_value_blob(row[c]); }
    int bytes(int c) const { return sqlite3_value_bytes(row[c]); }
};

template <class Columns>
QVariant columnValueOf(const Columns& row, int column) {
    switch (row.type(column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(row.int64(column)));
    case SQLITE_FLOAT:
        return QVariant(row.real(column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(row.blob(column)), row.bytes(column)));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(row.text(column), row.bytes(column)));
    default:  // a null, typed as QSQLITE types it
        return QVariant(QMetaType::fromType<QString>());
    }
}

// A row kept in the reader's own form (fieldValuesKept): each column its storage class and its value as the
// engine gave it, small integers in four bytes and lengths under 128 in one; read back through the same
// conversion rules as the live row.
enum KeptTag : quint8 { KeptSmallInt = 6 };

void putKeptLength(RowBytes& to, qint32 n) {
    if (n < 0x80) {
        *to.room(1) = char(n);
        return;
    }
    char* at = to.room(1 + sizeof n);
    at[0] = char(0x80);
    std::memcpy(at + 1, &n, sizeof n);
}

}  // namespace

// One column of a row, fetched once by its storage class (texts and blobs point into the row's own memory).
// Not file-local: the rest file below, which the reader's header names, keeps its rows in these.
struct SqliteCell {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    const char* data = nullptr;
    int bytes = 0;
};

namespace {

template <class Columns>
SqliteCell cellOf(const Columns& row, int c) {
    SqliteCell cell;
    cell.type = row.type(c);
    switch (cell.type) {
    case SQLITE_INTEGER: cell.integer = row.int64(c); break;
    case SQLITE_FLOAT: cell.real = row.real(c); break;
    case SQLITE_TEXT:
        cell.data = row.text(c);
        cell.bytes = row.bytes(c);
        break;
    case SQLITE_BLOB:
        cell.data = static_cast<const char*>(row.blob(c));
        cell.bytes = row.bytes(c);
        break;
    default: break;
    }
    return cell;
}

// A live column is fetched once through the statement (one checked call) and read as the value it is: the
// statement's checks are not repeated for its type, length and contents. The value stays the statement's,
// valid until its next step, on the one thread that uses the connection.
template <>
SqliteCell cellOf<StatementColumns>(const StatementColumns& row, int c) {
    sqlite3_value* const one[] = {sqlite3_column_value(row.st, c)};
    return cellOf(KeptColumns{one}, 0);
}

void keepCell(const SqliteCell& cell, RowBytes& to) {
    switch (cell.type) {
    case SQLITE_INTEGER:
        if (cell.integer >= INT32_MIN && cell.integer <= INT32_MAX) {
            char* at = to.room(1 + sizeof(qint32));
            at[0] = char(KeptSmallInt);
            const qint32 small = qint32(cell.integer);
            std::memcpy(at + 1, &small, sizeof small);
        } else {
            char* at = to.room(1 + sizeof cell.integer);
            at[0] = char(SQLITE_INTEGER);
            std::memcpy(at + 1, &cell.integer, sizeof cell.integer);
        }
        return;
    case SQLITE_FLOAT: {
        char* at = to.room(1 + sizeof cell.real);
        at[0] = char(SQLITE_FLOAT);
        std::memcpy(at + 1, &cell.real, sizeof cell.real);
        return;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        *to.room(1) = char(cell.type);
        putKeptLength(to, cell.bytes);
        if (cell.bytes > 0)
            std::memcpy(to.room(size_t(cell.bytes)), cell.data, size_t(cell.bytes));
        return;
    default:
        *to.room(1) = char(SQLITE_NULL);
        return;
    }
}

template <class Columns>
void keepRowOf(const Columns& row, int first, int columns, RowBytes& kept) {
    for (int c = first; c < first + columns; ++c)
        keepCell(cellOf(row, c), kept);
}

// A text of one- and two-byte sequences (ASCII and the accented Latin letters) decoded into the string's own
// buffer, as QString::fromUtf8 decodes it; false for anything else (longer sequences, bytes that are not
// UTF-8), left to QString::fromUtf8.
bool decodeLatinUtf8(QString& s, const char* data, int bytes) {
    // UTF-8 never takes fewer bytes than UTF-16 takes units: `bytes` units hold the text.
    s.resize(bytes);
    char16_t* const begin = reinterpret_cast<char16_t*>(s.data());
    char16_t* out = begin;
    const auto* in = reinterpret_cast<const uchar*>(data);
    const auto* const end = in + bytes;
    while (in < end) {
        const uchar b = *in;
        if (b < 0x80) {
            *out++ = b;
            ++in;
            continue;
        }
        if (b < 0xC2 || b > 0xDF || end - in < 2 || (in[1] & 0xC0) != 0x80)
            return false;
        *out++ = char16_t(((b & 0x1F) << 6) | (in[1] & 0x3F));
        in += 2;
    }
    if (out - begin != bytes)
        s.resize(out - begin);
    return true;
}

// Where fieldValuesOf puts a row's values: appended to a list, or written over the values of a recycled list (the
// row before's, of the same fields, held nowhere else). There a value of the kind it held takes the new one in
// its own room, and a text held nowhere else is decoded into its own buffer: a walk of millions of rows then
// neither destroys and makes a value nor allocates a text for each column of each row.
class SqliteValueSink {
public:
    // With `overwrite`, the values of `out` are written over when it holds `count` of them.
    SqliteValueSink(QVariantList& out, qsizetype count, bool overwrite) : out_(out) {
        if (overwrite && count > 0 && out.size() == count)
            at_ = out.data();
        else
            out.reserve(out.size() + count);
    }
    void null() {
        if (at_)
            (at_++)->clear();
        else
            out_.emplaceBack();
    }
    void text(const char* data, int bytes) {
        if (!at_)
            return void(out_.emplaceBack(QString::fromUtf8(data, bytes)));
        QVariant& v = *at_++;
        if (bytes <= 0 || v.metaType() != QMetaType::fromType<QString>())
            return void(v = QString::fromUtf8(data, bytes));
        QString& s = *static_cast<QString*>(v.data());
        if (!s.isDetached())
            s = QString();  // the text is held elsewhere too: this row gets a buffer of its own
        if (!decodeLatinUtf8(s, data, bytes))
            s = QString::fromUtf8(data, bytes);
    }
    template <class T>
    void put(const T& value) {
        if (!at_) {
            // Made in its place in the list: a temporary moved in costs a construction and a destruction more.
            if constexpr (std::is_same_v<T, Currency>)
                out_.emplaceBack(QMetaType::fromType<Currency>(), &value);
            else
                out_.emplaceBack(value);
            return;
        }
        QVariant& v = *at_++;
        if (v.metaType() == QMetaType::fromType<T>())
            *static_cast<T*>(v.data()) = value;
        else if constexpr (std::is_same_v<T, Currency>)
            v = QVariant(QMetaType::fromType<Currency>(), &value);
        else
            v = QVariant(value);
    }
    void value(QVariant&& v) {
        if (at_)
            *at_++ = std::move(v);
        else
            out_.append(std::move(v));
    }

private:
    QVariantList& out_;
    QVariant* at_ = nullptr;  // the next value written over (none: appending)
};

template <class Columns>
void fieldValuesOf(const Columns& row, int first, const QList<FieldDef>& fields, QVariantList& out,
                   RowBytes* kept = nullptr, bool overwrite = false) {
    SqliteValueSink sink(out, fields.size(), overwrite);
    for (int i = 0; i < fields.size(); ++i) {
        const int c = first + i;
        const FieldDef& f = fields[i];
        const SqliteCell cell = cellOf(row, c);
        if (kept)
            keepCell(cell, *kept);
        const int type = cell.type;
        if (type == SQLITE_NULL) {
            sink.null();
            continue;
        }
        // The forms each field type is stored in (Storage.h) are taken here directly; anything else (a
        // number in a text column written by a bare statement, say) goes through fromStorage as before.
        switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            if (type == SQLITE_TEXT) {
                sink.text(cell.data, cell.bytes);
                continue;
            }
            break;
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
            if (type == SQLITE_INTEGER) {
                sink.put(int(cell.integer));
                continue;
            }
            break;
        case FieldType::Float:
            if (type == SQLITE_FLOAT) {
                sink.put(cell.real);
                continue;
            }
            break;
        case FieldType::Money:
            if (type == SQLITE_FLOAT) {
                sink.put(Currency::fromDouble(cell.real).round(moneyDecimals(f)));
                continue;
            }
            break;
        case FieldType::Logical:
            if (type == SQLITE_INTEGER) {
                sink.put(cell.integer != 0);
                continue;
            }
            break;
        case FieldType::Date:
            if (type == SQLITE_TEXT) {
                const QDate d = storedDate(cell.data, cell.bytes);
                if (d.isValid()) {
                    sink.put(d);
                    continue;
                }
            }
            break;
        case FieldType::Time:
            if (type == SQLITE_TEXT) {
                const QTime t = storedTime(cell.data, cell.bytes);
                if (t.isValid()) {
                    sink.put(t);
                    continue;
                }
            }
            break;
        case FieldType::Blob:
            if (type == SQLITE_BLOB) {
                sink.put(QByteArray(cell.data, cell.bytes));
                continue;
            }
            break;
        case FieldType::DateTime:  // local time: parsed by the storage rules
            break;
        }
        sink.value(fromStorage(columnValueOf(row, c), f));
    }
}

}  // namespace

// --- errors -------------------------------------------------------------------------------------------------

void throwSqliteError(sqlite3* handle, int rc, const QString& sql) {
    const QString text = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    if (text.contains(QLatin1String(messages::lockedMarker)))
        throw EngineError(messages::recordLocked(), EngineError::Kind::RecordLocked);
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        throw EngineError(messages::busy() + QStringLiteral(" (") + text + QLatin1Char(')'), EngineError::Kind::Busy);
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        throw EngineError(text, EngineError::Kind::KeyViolation);
    throw EngineError(QStringLiteral("%1\n[%2]").arg(text, sql.simplified().left(300)));
}

// --- statements ---------------------------------------------------------------------------------------------

sqlite3_stmt* SqliteStatements::prepare(const QString& sql) {
    if (!handle_)
        throw EngineError(QStringLiteral("Conexão com o banco de dados fechada.\n[%1]").arg(sql.simplified().left(300)));
    const QByteArray text = sql.toUtf8();
    // A statement a finished reader left: cursors opened again and again (a browse, a search dialog) read with
    // the same few statements, and preparing one costs as much as reading a page.
    if (auto it = idle_.find(text); it != idle_.end()) {
        sqlite3_stmt* kept = it.value();
        idle_.erase(it);
        return kept;
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Persistent: a cursor keeps its page statements for as long as it lives.
    const int rc = sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throwSqliteError(handle_, rc, sql);
    }
    if (!st)  // only blanks or a comment
        throw EngineError(QStringLiteral("Comando vazio.\n[%1]").arg(sql.simplified().left(300)));
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        throw EngineError(QStringLiteral("Um comando por vez.\n[%1]").arg(sql.simplified().left(300)));
    }
    open_.insert(st);
    return st;
}

void SqliteStatements::release(sqlite3_stmt* statement) {
    if (!statement || !open_.contains(statement))
        return;
    // Kept reset (no snapshot held) and unbound for the next reader of the same text, up to a bound.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (handle_ && idle_.size() < MaxIdle) {
        idle_.insert(QByteArray(sqlite3_sql(statement)), statement);
        return;
    }
    open_.remove(statement);
    sqlite3_finalize(statement);
}

void SqliteStatements::closeAll() {
    for (sqlite3_stmt* st : std::as_const(open_))
        sqlite3_finalize(st);
    open_.clear();
    idle_.clear();
    holding_.clear();
    handle_ = nullptr;
}

void SqliteStatements::holds(SqliteRowReader* reader) { holding_.push_back(reader); }

void SqliteStatements::letGo(SqliteRowReader* reader) {
    const auto it = std::find(holding_.begin(), holding_.end(), reader);
    if (it != holding_.end())
        holding_.erase(it);
}

void SqliteStatements::releaseSnapshots() {
    // Each reader leaves the list as it lets go.
    while (!holding_.empty())
        holding_.back()->keepRest();
}

// --- binding ------------------------------------------------------------------------------------------------

QVariant sqliteBindable(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    case QMetaType::QTime:
        return v.toTime().isValid() ? QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"))) : QVariant();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                                        : QVariant();
    default:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QVariant(v.value<Currency>().toDouble());
        return v;
    }
}

int bindSqliteValue(sqlite3_stmt* st, int index, const QVariant& value) {
    const QVariant v = sqliteBindable(value);
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isNull())
            return sqlite3_bind_null(st, index);
        return sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        if (isBlankText(v))
            return sqlite3_bind_null(st, index);
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(st, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// --- the rest of a reader in a file ------------------------------------------------------------------------

// A column of a row read back from the file (texts and blobs point into the chunk read, valid until the next
// row).
using RestCell = SqliteCell;

namespace {

struct RestColumns {
    const RestCell* row;
    int type(int c) const { return row[c].type; }
    sqlite3_int64 int64(int c) const { return row[c].integer; }
    double real(int c) const { return row[c].real; }
    const char* text(int c) const { return row[c].data; }
    const void* blob(int c) const { return row[c].data; }
    int bytes(int c) const { return row[c].bytes; }
};

}  // namespace

// The rows of a kept rest past what memory keeps, in a temporary file (removed when closed): each value
// with its storage class, in chunks of whole rows, read back a chunk at a time as the walk goes.
class SqliteRestFile {
public:
    explicit SqliteRestFile(int columns) : cells_(size_t(columns)) {
        if (!file_.open())
            failed();
    }

    template <class Value>
    void add(int columns, Value&& valueAt) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* v = valueAt(c);
            const int type = sqlite3_value_type(v);
            put(quint8(type));
            switch (type) {
            case SQLITE_INTEGER: put(qint64(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: put(sqlite3_value_double(v)); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
                const qint32 n = sqlite3_value_bytes(v);
                put(n);
                chunk_.append(static_cast<const char*>(data), n);
                break;
            }
            default: break;
            }
        }
        if (chunk_.size() >= kChunk)
            flush();
    }
    // The rows written, read from the first: stands on it.
    void startReading() {
        flush();
        if (!file_.seek(0))
            failed();
        next();
    }
    bool next() {
        if (at_ >= chunk_.size() && !readChunk())
            return false;
        for (RestCell& cell : cells_) {
            cell = RestCell{};
            cell.type = take<quint8>();
            switch (cell.type) {
            case SQLITE_INTEGER: cell.integer = take<qint64>(); break;
            case SQLITE_FLOAT: cell.real = take<double>(); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                cell.bytes = take<qint32>();
                if (cell.bytes < 0 || chunk_.size() - at_ < cell.bytes)
                    failed();
                cell.data = chunk_.constData() + at_;
                at_ += cell.bytes;
                break;
            default: break;
            }
        }
        return true;
    }
    const RestCell* row() const { return cells_.data(); }

private:
    static constexpr qsizetype kChunk = 1024 * 1024;

    template <class T>
    void put(T v) { chunk_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    template <class T>
    T take() {
        T v{};
        if (chunk_.size() - at_ < qsizetype(sizeof v))
            failed();
        std::memcpy(&v, chunk_.constData() + at_, sizeof v);
        at_ += qsizetype(sizeof v);
        return v;
    }
    void flush() {
        if (chunk_.isEmpty())
            return;
        const qint64 size = chunk_.size();
        if (file_.write(reinterpret_cast<const char*>(&size), sizeof size) != sizeof size || file_.write(chunk_) != size)
            failed();
        chunk_.clear();
    }
    bool readChunk() {
        qint64 size = 0;
        const qint64 got = file_.read(reinterpret_cast<char*>(&size), sizeof size);
        if (got == 0)
            return false;
        if (got != sizeof size || size <= 0)
            failed();
        chunk_ = file_.read(size);
        at_ = 0;
        if (chunk_.size() != size)
            failed();
        return true;
    }
    [[noreturn]] void failed() {
        throw EngineError(QStringLiteral("Não foi possível guardar as linhas lidas da consulta em um arquivo temporário (%1).")
                              .arg(file_.errorString()));
    }

    QTemporaryFile file_;
    QByteArray chunk_;  // the rows being written, then the chunk being read
    qsizetype at_ = 0;  // where the next row starts in it
    std::vector<RestCell> cells_;
};

// --- reader -------------------------------------------------------------------------------------------------

SqliteRowReader::SqliteRowReader(std::shared_ptr<SqliteReadLinks> links, const QString& sql, const QVariantList& params)
    : links_(std::move(links)), sql_(sql) {
    statements_ = links_->freeFor(this);
    stmt_ = statements_->prepare(sql);
    try {
        run(params);
    } catch (...) {
        statements_->release(stmt_);  // no destructor runs for a reader that never was
        throw;
    }
}

SqliteRowReader::~SqliteRowReader() {
    stopHolding();
    dropKept();
    statements_->release(stmt_);
}

sqlite3_stmt* SqliteRowReader::live() const {
    if (!statements_->handle())
        throw EngineError(QStringLiteral("Conexão com o banco de dados fechada.\n[%1]").arg(sql_.simplified().left(300)));
    return stmt_;
}

void SqliteRowReader::fail(int rc) {
    stopHolding();
    sqlite3* handle = statements_->handle();
    sqlite3_reset(stmt_);
    throwSqliteError(handle, rc, sql_);
}

void SqliteRowReader::stopHolding() {
    if (holding_) {
        holding_ = false;
        statements_->letGo(this);
    }
}

void SqliteRowReader::dropKept() {
    for (sqlite3_value* v : kept_)
        sqlite3_value_free(v);  // null (already freed) is fine
    kept_.clear();
    rest_.reset();
    keptAt_ = 0;
    keeping_ = false;
    keptError_.reset();
}

void SqliteRowReader::moveToFreeLink() {
    std::shared_ptr<SqliteStatements> free = links_->freeFor(this);
    sqlite3_stmt* moved = free->prepare(sql_);
    statements_->release(stmt_);
    statements_ = std::move(free);
    stmt_ = moved;
}

void SqliteRowReader::run(const QVariantList& params) {
    live();
    stopHolding();
    dropKept();
    // Run beside a reader standing half-read, this one would read as of that reader's start.
    if (statements_->heldByOther(this))
        moveToFreeLink();
    sqlite3_stmt* st = stmt_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    done_ = false;
    const int expected = sqlite3_bind_parameter_count(st);
    // As through QtSql: a missing parameter is an error, not a silent null.
    if (params.size() != expected)
        throw EngineError(QStringLiteral("Número de parâmetros errado para o comando (%1 para %2).\n[%3]")
                              .arg(params.size())
                              .arg(expected)
                              .arg(sql_.simplified().left(300)));
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindSqliteValue(st, i + 1, params.at(i));
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

bool SqliteRowReader::next() {
    if (done_)
        return false;
    if (keeping_)
        return nextKept();
    sqlite3_stmt* st = live();
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (!holding_) {
            statements_->holds(this);
            holding_ = true;
        }
        return true;
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    // The end: let go of the snapshot now, not when the reader is next run or destroyed.
    stopHolding();
    sqlite3_reset(st);
    done_ = true;
    return false;
}

void SqliteRowReader::keepRest() {
    if (readRest_) {
        readRest_();
        if (!holding_)
            return;  // read to its end: the snapshot is gone
        // Stopped short (it should not): the rest is kept here as without it.
    }
    const int columns = sqlite3_column_count(stmt_);
    std::vector<sqlite3_value*> kept;
    std::unique_ptr<SqliteRestFile> file;
    qint64 bytes = 0;
    const auto freeKept = [&] {
        for (sqlite3_value* k : kept)
            sqlite3_value_free(k);
        kept.clear();
    };
    const auto keepRow = [&] {
        if (file) {
            file->add(columns, [&](int c) { return sqlite3_column_value(stmt_, c); });
            return;
        }
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(stmt_, c));
            if (!v)
                throw std::bad_alloc();
            kept.push_back(v);
            const int type = sqlite3_value_type(v);
            // What the copy takes from the heap: the value itself, and its text or blob apart.
            bytes += 80 + (type == SQLITE_TEXT || type == SQLITE_BLOB ? 16 + sqlite3_value_bytes(v) : 0);
        }
        if (bytes > kKeepInMemory) {
            file = std::make_unique<SqliteRestFile>(columns);
            for (size_t row = 0; columns > 0 && row < kept.size() / size_t(columns); ++row)
                file->add(columns, [&](int c) { return kept[row * size_t(columns) + size_t(c)]; });
            freeKept();
        }
    };
    std::optional<EngineError> error;
    try {
        keepRow();  // the row the reader stands on
        for (;;) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_ROW) {
                keepRow();
                continue;
            }
            if (rc != SQLITE_DONE) {
                try {
                    throwSqliteError(statements_->handle(), rc, sql_);
                } catch (const EngineError& e) {
                    error = e;
                }
            }
            break;
        }
        if (file)
            file->startReading();
    } catch (...) {
        freeKept();
        throw;
    }
    sqlite3_reset(stmt_);
    stopHolding();
    dropKept();
    kept_ = std::move(kept);
    rest_ = std::move(file);
    keptColumns_ = columns;
    keptError_ = std::move(error);
    keeping_ = true;
}

bool SqliteRowReader::nextKept() {
    if (rest_ && rest_->next())
        return true;
    const size_t rows = keptColumns_ > 0 ? kept_.size() / size_t(keptColumns_) : 0;
    if (!rest_) {
        // The row left is freed at once: a long walk holds only what is still ahead of it.
        for (int c = 0; c < keptColumns_; ++c) {
            sqlite3_value*& v = kept_[keptAt_ * size_t(keptColumns_) + size_t(c)];
            sqlite3_value_free(v);
            v = nullptr;
        }
        if (keptAt_ + 1 < rows) {
            ++keptAt_;
            return true;
        }
    }
    std::optional<EngineError> error = std::move(keptError_);
    dropKept();
    done_ = true;
    if (error)
        throw *error;
    return false;
}

void SqliteRowReader::finish() {
    stopHolding();
    dropKept();
    if (statements_->handle())
        sqlite3_reset(stmt_);
    done_ = true;
}

int SqliteRowReader::columnCount() const { return keeping_ ? keptColumns_ : sqlite3_column_count(live()); }

QString SqliteRowReader::columnName(int column) const {
    // As QSQLITE names columns: double quotes dropped ("count(""x"")" reads count(x)).
    return QString::fromUtf8(sqlite3_column_name(live(), column)).remove(QLatin1Char('"'));
}

QVariant SqliteRowReader::value(int column) const {
    if (rest_)
        return columnValueOf(RestColumns{rest_->row()}, column);
    if (keeping_)
        return columnValueOf(KeptColumns{keptRow()}, column);
    return columnValueOf(StatementColumns{live()}, column);
}

qint64 SqliteRowReader::integer(int column) const {
    if (rest_) {
        const RestCell& cell = rest_->row()[column];
        if (cell.type == SQLITE_FLOAT)
            return qint64(cell.real);
        if (cell.type == SQLITE_TEXT)
            return QByteArray(cell.data, cell.bytes).toLongLong();
        return cell.integer;
    }
    if (keeping_)
        return sqlite3_value_int64(keptRow()[column]);
    return sqlite3_column_int64(live(), column);
}

void SqliteRowReader::fieldValuesKept(const QList<FieldDef>& fields, QVariantList& out, RowBytes& kept) const {
    if (out.size() != fields.size())
        out.clear();
    if (rest_)
        fieldValuesOf(RestColumns{rest_->row()}, 0, fields, out, &kept, true);
    else if (keeping_)
        fieldValuesOf(KeptColumns{keptRow()}, 0, fields, out, &kept, true);
    else
        fieldValuesOf(StatementColumns{live()}, 0, fields, out, &kept, true);
}

void SqliteRowReader::keepRow(int first, const QList<FieldDef>& fields, RowBytes& kept) const {
    if (rest_)
        keepRowOf(RestColumns{rest_->row()}, first, int(fields.size()), kept);
    else if (keeping_)
        keepRowOf(KeptColumns{keptRow()}, first, int(fields.size()), kept);
    else
        keepRowOf(StatementColumns{live()}, first, int(fields.size()), kept);
}

const char* SqliteRowReader::keptValues(const char* at, const char* end, const QList<FieldDef>& fields,
                                        QVariantList& out) const {
    QVarLengthArray<RestCell, 32> cells(fields.size());
    const auto take = [&](void* to, size_t n) {
        if (size_t(end - at) < n)
            return false;
        std::memcpy(to, at, n);
        at += n;
        return true;
    };
    for (RestCell& cell : cells) {
        quint8 tag = 0;
        if (!take(&tag, 1))
            return nullptr;
        cell.type = tag == KeptSmallInt ? SQLITE_INTEGER : int(tag);
        switch (tag) {
        case KeptSmallInt: {
            qint32 small = 0;
            if (!take(&small, sizeof small))
                return nullptr;
            cell.integer = small;
            break;
        }
        case SQLITE_INTEGER:
            if (!take(&cell.integer, sizeof cell.integer))
                return nullptr;
            break;
        case SQLITE_FLOAT:
            if (!take(&cell.real, sizeof cell.real))
                return nullptr;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            quint8 first = 0;
            if (!take(&first, 1))
                return nullptr;
            qint32 n = first;
            if (first == 0x80 && !take(&n, sizeof n))
                return nullptr;
            if (n < 0 || end - at < n)
                return nullptr;
            cell.data = at;
            cell.bytes = n;
            at += n;
            break;
        }
        case SQLITE_NULL:
            break;
        default:
            return nullptr;
        }
    }
    if (out.size() != fields.size())
        out.clear();
    fieldValuesOf(RestColumns{cells.data()}, 0, fields, out, nullptr, true);
    return at;
}

void SqliteRowReader::fieldValues(int first, const QList<FieldDef>& fields, QVariantList& out) const {
    if (rest_)
        fieldValuesOf(RestColumns{rest_->row()}, first, fields, out);
    else if (keeping_)
        fieldValuesOf(KeptColumns{keptRow()}, first, fields, out);
    else
        fieldValuesOf(StatementColumns{live()}, first, fields, out);
}

}  // namespace db
