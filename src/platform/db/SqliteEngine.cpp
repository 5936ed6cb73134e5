// The SQLite engine through Qt's QSQLITE driver. The driver's native handle registers what a Portuguese
// system needs and SQLite lacks: the PTBR collation, accent-aware UPPER/LOWER/LIKE, and the functions the
// journal and lock triggers read (the running statement's transaction and this session).
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QUuid>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "platform/db/Collation.h"
#include "platform/db/Currency.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

QString quoteId(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }
QString quoteText(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// What the trigger functions read; owned by the engine, handed to SQLite as user data.
struct FunctionState {
    TxId tx = 0;
    QByteArray session;
    QElapsedTimer busySince;
};

// Waits for another process's write in short steps: SQLite's own timeout sleeps whole milliseconds, which
// turns a queue of short writes (counters drawn by several workstations) into a crawl.
int waitWhileBusy(void* p, int count) {
    auto* st = static_cast<FunctionState*>(p);
    if (count == 0)
        st->busySince.start();
    if (st->busySince.elapsed() > 5000)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 20 : count < 500 ? 100 : 1000));
    return 1;
}

// --- native functions -------------------------------------------------------------------------------------

char32_t decodeUtf8(const unsigned char* s, int n, int& i) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > n)
        len = 1;
    char32_t u = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k)
        u = (u << 6) | (s[i + k] & 0x3F);
    i += len;
    return u;
}

char32_t foldCode(char32_t u) {
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - 32 : u;
    if (u <= 0xFFFF)
        return foldChar(QChar(char16_t(u))).unicode();
    return u;
}

// Byte-wise while both sides are ASCII (the common case), decoding only where a letter may carry an accent.
int collatePtBr(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    int i = 0, j = 0;
    while (i < n1 && j < n2) {
        if (a[i] < 0x80 && b[j] < 0x80) {
            if (a[i] != b[j]) {
                const char32_t fa = foldCode(a[i]), fb = foldCode(b[j]);
                if (fa != fb)
                    return fa < fb ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        const char32_t fa = foldCode(decodeUtf8(a, n1, i));
        const char32_t fb = foldCode(decodeUtf8(b, n2, j));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i >= n1 && j >= n2)
        return 0;
    return i >= n1 ? -1 : 1;
}

QString argText(sqlite3_value* v) {
    const void* p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString(static_cast<const QChar*>(p), bytes / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern [ESCAPE e]".
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likePtBr(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

void fnTx(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int64(ctx, static_cast<FunctionState*>(sqlite3_user_data(ctx))->tx);
}

void fnSession(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray& s = static_cast<FunctionState*>(sqlite3_user_data(ctx))->session;
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_STATIC);
}

// --- errors -------------------------------------------------------------------------------------------------

[[noreturn]] void fail(const QSqlError& e, const QString& sql) {
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const int code = e.nativeErrorCode().toInt();
    if (text.contains(QLatin1String(messages::lockedMarker)))
        throw EngineError(messages::recordLocked(), EngineError::Kind::RecordLocked);
    if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED)
        throw EngineError(messages::busy() + QStringLiteral(" (") + text + QLatin1Char(')'), EngineError::Kind::Busy);
    if ((code & 0xFF) == SQLITE_CONSTRAINT)
        throw EngineError(text, EngineError::Kind::KeyViolation);
    throw EngineError(QStringLiteral("%1\n[%2]").arg(text, sql.simplified().left(300)));
}

QVariant bindable(const QVariant& v) {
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

// --- reader ---------------------------------------------------------------------------------------------

class SqliteRowReader : public RowReader {
public:
    explicit SqliteRowReader(std::shared_ptr<QSqlQuery> q) : q_(std::move(q)), record_(q_->record()) {}
    ~SqliteRowReader() override { q_->finish(); }
    bool next() override { return q_->next(); }
    QVariant value(int column) const override { return q_->value(column); }
    int columnCount() const override { return record_.count(); }
    QString columnName(int column) const override { return record_.fieldName(column); }

private:
    std::shared_ptr<QSqlQuery> q_;
    QSqlRecord record_;
};

// --- engine ---------------------------------------------------------------------------------------------

class SqliteEngine : public Engine {
public:
    SqliteEngine(const QString& file, const QString& sessionId) : file_(file) {
        state_->session = sessionId.toUtf8();
        connect(writer_);
        // WAL lets readers and one writer share the file between processes; NORMAL syncs at checkpoints
        // (a write survives a killed process), commits of logical transactions sync in full.
        select(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Checkpoints sync the file; the layer runs them after durable commits (which sync anyway), so the
        // automatic one only bounds the log when no commit comes.
        exec(QStringLiteral("PRAGMA wal_autocheckpoint=8000"));
    }

    ~SqliteEngine() override {
        if (inWrite_)
            sqlite3_exec(writer_.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        disconnect(reader_);
        disconnect(writer_);
    }

    int exec(const QString& sql, const QVariantList& params = {}) override { return exec(writer_, sql, params); }

    ResultSet select(const QString& sql, const QVariantList& params = {}) override {
        auto q = statement(writer_, sql);
        run(*q, sql, params);
        ResultSet rs;
        const QSqlRecord rec = q->record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i)
            rs.columns << rec.fieldName(i);
        while (q->next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q->value(i);
            rs.rows << row;
        }
        if (q->lastError().isValid())
            fail(q->lastError(), sql);
        q->finish();
        return rs;
    }

    // Readers run on a connection of their own: a reader left open holds a snapshot of the file, and a
    // write on the same connection would then fail whenever another process wrote after it began.
    std::unique_ptr<RowReader> read(const QString& sql, const QVariantList& params) override {
        if (!reader_.handle) {
            connect(reader_);
            exec(reader_, QStringLiteral("PRAGMA query_only=1"));
        }
        auto q = statement(reader_, sql);
        run(*q, sql, params);
        return std::make_unique<SqliteRowReader>(q);
    }

    qint64 lastInsertRowId() const override { return sqlite3_last_insert_rowid(writer_.handle); }

    void beginWrite(bool durable = false) override {
        // The safety level cannot change inside a transaction: it is set for this one before it starts.
        if (durable)
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
        durable_ = durable;
        try {
            exec(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            endDurable();
            throw;
        }
        inWrite_ = true;
    }

    void commitWrite() override {
        exec(QStringLiteral("COMMIT"));
        inWrite_ = false;
        if (durable_)
            select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        endDurable();
    }

    void rollbackWrite() override {
        inWrite_ = false;
        if (!sqlite3_get_autocommit(writer_.handle))
            exec(QStringLiteral("ROLLBACK"));
        endDurable();
    }

    bool inWrite() const override { return inWrite_; }

    QStringList userTables() override {
        QStringList out;
        const ResultSet rs = select(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,1)<>'_' AND name NOT LIKE 'sqlite#_%' ESCAPE '#'"));
        for (const auto& r : rs.rows)
            out << r.at(0).toString();
        return out;
    }

    QStringList columns(const QString& table) override {
        QStringList out;
        const ResultSet rs = select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteId(table)));
        for (const auto& r : rs.rows)
            out << r.at(1).toString();
        return out;
    }

    bool indexExists(const QString& name) override {
        return !select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"), {name}).rows.isEmpty();
    }

    void setStatementTransaction(TxId tx) override { state_->tx = tx; }

    void installHooks(const QString& table, const QStringList& cols) override {
        dropHooks(table);
        const QString t = quoteId(table);
        const QString lit = quoteText(table);
        const QString shadow = quoteId(QStringLiteral("_bi_") + table);
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(seq INTEGER PRIMARY KEY)").arg(shadow));
        const QStringList have = columns(QStringLiteral("_bi_") + table);
        QStringList quoted, oldValues;
        for (const QString& c : cols) {
            if (!have.contains(c, Qt::CaseInsensitive))
                exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(shadow, quoteId(c)));
            quoted << quoteId(c);
            oldValues << QStringLiteral("OLD.") + quoteId(c);
        }
        const QString lockedBy = QStringLiteral(
            "EXISTS(SELECT 1 FROM _locks WHERE tbl=%1 AND rid=OLD.rowid AND session<>vesk_session())").arg(lit);
        const QString raise = QStringLiteral("SELECT RAISE(ABORT,'%1');").arg(QLatin1String(messages::lockedMarker));
        for (const char* op : {"UPDATE", "DELETE"})
            exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN %5 END")
                     .arg(hookName("lk", op, table), QLatin1String(op), t, lockedBy, raise));
        // A changed row keeps the lock it has (the edit's, usually): the lock ends with the transaction that
        // journalled the row, so nothing is rewritten here.
        const QString lockRow = QStringLiteral(
            "INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES(%1,%2.rowid,vesk_session(),vesk_tx());");
        exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN vesk_tx()>0 BEGIN "
                            "INSERT INTO _journal(txid,tbl,op,rid) VALUES(vesk_tx(),%3,'I',NEW.rowid); %4 END")
                 .arg(hookName("jn", "INSERT", table), t, lit, lockRow.arg(lit, QStringLiteral("NEW"))));
        for (const char* op : {"UPDATE", "DELETE"}) {
            const QString image = cols.isEmpty() ? QString()
                : QStringLiteral("INSERT OR REPLACE INTO %1(seq,%2) VALUES(last_insert_rowid(),%3);")
                      .arg(shadow, quoted.join(QLatin1Char(',')), oldValues.join(QLatin1Char(',')));
            exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 WHEN vesk_tx()>0 BEGIN "
                                "INSERT INTO _journal(txid,tbl,op,rid) VALUES(vesk_tx(),%4,'%5',OLD.rowid); %6 %7 END")
                     .arg(hookName("jn", op, table), QLatin1String(op), t, lit, QLatin1String(op).left(1), image,
                          lockRow.arg(lit, QStringLiteral("OLD"))));
        }
    }

    void dropHooks(const QString& table) override {
        for (const char* kind : {"lk", "jn"})
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(hookName(kind, op, table)));
    }

private:
    static QString hookName(const char* kind, const char* op, const QString& table) {
        return quoteId(QStringLiteral("_%1%2_%3").arg(QLatin1String(kind), QChar::fromLatin1(op[0]).toLower(), table));
    }

    // One QSQLITE connection on the file with the native functions, collation and busy wait registered.
    struct Link {
        QString name;
        QSqlDatabase db;
        sqlite3* handle = nullptr;
        QHash<QString, std::shared_ptr<QSqlQuery>> cache;
    };

    void connect(Link& link) {
        link.name = QStringLiteral("vesk-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), link.name);
            db.setDatabaseName(file_);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (!db.open()) {
                const QString msg = db.lastError().text();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(link.name);
                link.name.clear();
                throw EngineError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(file_, msg));
            }
        }
        link.db = QSqlDatabase::database(link.name, false);
        const QVariant h = link.db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(h.data())) {
            disconnect(link);
            throw EngineError(QStringLiteral("O driver QSQLITE não expôs o banco SQLite."));
        }
        link.handle = *static_cast<sqlite3* const*>(h.data());
        sqlite3* handle = link.handle;
        auto check = [&](int rc, const char* what) {
            if (rc != SQLITE_OK) {
                const QString msg = QString::fromUtf8(sqlite3_errmsg(handle));
                disconnect(link);
                throw EngineError(QStringLiteral("Falha ao registrar %1 no SQLite: %2").arg(QLatin1String(what), msg));
            }
        };
        check(sqlite3_create_collation_v2(handle, "PTBR", SQLITE_UTF8, nullptr, collatePtBr, nullptr), "PTBR");
        const int text16 = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
        check(sqlite3_create_function_v2(handle, "upper", 1, text16, nullptr, fnUpper, nullptr, nullptr, nullptr), "upper");
        check(sqlite3_create_function_v2(handle, "lower", 1, text16, nullptr, fnLower, nullptr, nullptr, nullptr), "lower");
        check(sqlite3_create_function_v2(handle, "like", 2, text16, nullptr, fnLike, nullptr, nullptr, nullptr), "like");
        check(sqlite3_create_function_v2(handle, "like", 3, text16, nullptr, fnLike, nullptr, nullptr, nullptr), "like");
        check(sqlite3_create_function_v2(handle, "vesk_tx", 0, SQLITE_UTF8, state_.get(), fnTx, nullptr, nullptr, nullptr),
              "vesk_tx");
        check(sqlite3_create_function_v2(handle, "vesk_session", 0, SQLITE_UTF8, state_.get(), fnSession, nullptr,
                                         nullptr, nullptr),
              "vesk_session");
        sqlite3_busy_handler(handle, waitWhileBusy, state_.get());
    }

    static void disconnect(Link& link) {
        if (link.name.isEmpty())
            return;
        link.cache.clear();
        link.db.close();
        link.db = QSqlDatabase();
        link.handle = nullptr;
        QSqlDatabase::removeDatabase(link.name);
        link.name.clear();
    }

    int exec(Link& link, const QString& sql, const QVariantList& params = {}) {
        auto q = statement(link, sql);
        run(*q, sql, params);
        const int changed = sqlite3_changes(link.handle);
        q->finish();
        return changed;
    }

    // A prepared statement from the link's cache; one still held by a reader is not shared.
    static std::shared_ptr<QSqlQuery> statement(Link& link, const QString& sql) {
        auto it = link.cache.find(sql);
        if (it != link.cache.end() && it->use_count() == 1)
            return *it;
        auto q = std::make_shared<QSqlQuery>(link.db);
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            fail(q->lastError(), sql);
        if (it == link.cache.end()) {
            if (link.cache.size() > 400)
                link.cache.clear();
            link.cache.insert(sql, q);
        }
        return q;
    }

    void run(QSqlQuery& q, const QString& sql, const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, bindable(params.at(i)));
        if (!q.exec())
            fail(q.lastError(), sql);
    }

    QString file_;
    std::unique_ptr<FunctionState> state_ = std::make_unique<FunctionState>();
    Link writer_;
    Link reader_;
    bool inWrite_ = false;
    bool durable_ = false;

    void endDurable() {
        if (durable_) {
            durable_ = false;
            exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
    }
};

}  // namespace

std::unique_ptr<Engine> openSqliteEngine(const QString& file, const QString& sessionId) {
    return std::make_unique<SqliteEngine>(file, sessionId);
}

}  // namespace db
