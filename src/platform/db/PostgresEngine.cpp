// The PostgreSQL engine through libpq. Statements arrive in the layer's dialect and are translated (PgSql.h);
// every table gets a hidden `rowid` identity (never ctid, which moves on update) and plpgsql triggers for the
// journal, the record locks and the key rules, the same as the SQLite engine's triggers.
#include "platform/db/PostgresEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTime>

#include <libpq-fe.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Currency.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/ErrorLog.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgSql.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Storage.h"
#include "platform/os/SwallowedError.h"

namespace db {

namespace {

// Advisory lock keys (the two-integer form, apart from the sessions' one-bigint locks).
constexpr int kLockSpace = 7461;
constexpr int kWriterLock = 1;
constexpr int kSetupLock = 2;
constexpr int kUpgradeLock = 3;

// Type oids of the server's built-in types.
enum : Oid { kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
             kDate = 1082, kTime = 1083, kTimestamp = 1114, kNumeric = 1700 };

QString quoteId(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }
QString quoteText(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

QString describe(const ServerSettings& s) {
    return QStringLiteral("%1 em %2:%3")
        .arg(s.name, s.host.isEmpty() ? QStringLiteral("localhost") : s.host)
        .arg(s.port ? s.port : 5432);
}

QByteArray connInfo(const ServerSettings& s, const QString& dbname) {
    QStringList parts;
    const auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            parts << QStringLiteral("%1=%2").arg(QLatin1String(key), quoteText(value).replace(QLatin1String("''"), QLatin1String("\\'")));
    };
    add("host", s.host);
    add("port", s.port ? QString::number(s.port) : QString());
    add("dbname", dbname);
    add("user", s.user);
    add("sslmode", s.sslMode);
    // A workstation that lost power or network is seen dead within about a minute and a half (30 s idle, then 6
    // probes 10 s apart), from either side: this end's socket probes a dead server, the server's socket of the
    // session (its own settings, set for this session at start-up) a dead workstation, whose session and
    // record locks then end with its connection. Over a local socket neither applies, nor is needed.
    parts << QStringLiteral("connect_timeout=10 keepalives=1 keepalives_idle=30 keepalives_interval=10 keepalives_count=6")
          << QStringLiteral("options='-c tcp_keepalives_idle=30 -c tcp_keepalives_interval=10 -c tcp_keepalives_count=6'")
          << QStringLiteral("application_name='vesk %1'").arg(QCoreApplication::applicationPid())
          << QStringLiteral("client_encoding=UTF8");
    return parts.join(QLatin1Char(' ')).toUtf8();
}

// A result that frees itself.
struct Result {
    PGresult* r = nullptr;
    explicit Result(PGresult* p = nullptr) : r(p) {}
    ~Result() { if (r) PQclear(r); }
    Result(Result&& o) noexcept : r(std::exchange(o.r, nullptr)) {}
    Result& operator=(Result&& o) noexcept { std::swap(r, o.r); return *this; }
};

QVariant valueOf(const PGresult* r, int row, int col) {
    if (PQgetisnull(r, row, col))
        return {};
    const char* v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (PQftype(r, col)) {
    case kBool:
        return QVariant(qint64(v[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
        return QVariant(QByteArray::fromRawData(v, len).toLongLong());
    case kFloat4:
    case kFloat8:
        return QVariant(QByteArray::fromRawData(v, len).toDouble());
    case kNumeric: {
        const QByteArray b = QByteArray::fromRawData(v, len);
        if (!b.contains('.') && b.size() < 18)
            return QVariant(b.toLongLong());
        return QVariant(b.toDouble());
    }
    case kBytea:
        return QVariant(QByteArray::fromHex(QByteArray(v + 2, len - 2)));
    case kTime: {
        const QTime t = QTime::fromString(QString::fromLatin1(v, len), Qt::ISODateWithMs);
        return QVariant(t.toString(QStringLiteral("HH:mm:ss.zzz")));
    }
    case kTimestamp: {
        QString s = QString::fromLatin1(v, len);
        s[10] = QLatin1Char('T');
        const QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
        return QVariant(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    }
    default:
        return QVariant(QString::fromUtf8(v, len));
    }
}

// An integer as the server prints one; false for any other text.
bool serverInteger(const char* v, int len, qint64& out) {
    int i = v[0] == '-' ? 1 : 0;
    if (i >= len)
        return false;
    qint64 n = 0;
    for (; i < len; ++i) {
        if (v[i] < '0' || v[i] > '9' || __builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, v[i] - '0', &n))
            return false;
    }
    out = v[0] == '-' ? -n : n;
    return true;
}

// A column in its field's form, straight from the server's text where the column has the type the engine
// creates for the field (money exactly from its decimals, never through a double); anything else through the
// storage rules (Storage.h), as before.
QVariant fieldValue(const PGresult* r, int row, int col, const FieldDef& f) {
    if (PQgetisnull(r, row, col))
        return {};
    const char* v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    const Oid type = PQftype(r, col);
    qint64 n = 0;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        switch (type) {
        case kBool: case kBytea: case kInt2: case kInt4: case kInt8: case kFloat4: case kFloat8: case kNumeric:
        case kTime: case kTimestamp:
            break;
        default:
            return QVariant(QString::fromUtf8(v, len));
        }
        break;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        if ((type == kInt2 || type == kInt4 || type == kInt8) && serverInteger(v, len, n))
            return QVariant(int(n));
        break;
    case FieldType::Money:
        if (type == kNumeric) {
            bool ok = false;
            const Currency c = Currency::fromDecimal(v, len, &ok);
            if (ok)
                return QVariant::fromValue(c.round(moneyDecimals(f)));
        }
        break;
    case FieldType::Float:
        if (type == kFloat8 || type == kFloat4)
            return QVariant(QByteArray::fromRawData(v, len).toDouble());
        break;
    case FieldType::Logical:
        if (type == kInt8 && serverInteger(v, len, n))
            return QVariant(n != 0);
        if (type == kBool)
            return QVariant(v[0] == 't');
        break;
    case FieldType::Date:
        if (type == kDate) {
            const QDate d = storedDate(v, len);
            if (d.isValid() && len == 10)
                return QVariant(d);
        }
        break;
    case FieldType::Time:
        if (type == kTime) {
            const QTime t = storedTime(v, len);
            if (t.isValid())
                return QVariant(t);
        }
        break;
    case FieldType::DateTime:
    case FieldType::Blob:
        break;
    }
    return fromStorage(valueOf(r, row, col), f);
}

// Parameters in the server's text form, with a type only where inference would go wrong (integers and
// reals in a select list); texts are left for the server to type from their use.
struct Params {
    QList<QByteArray> values;
    std::vector<const char*> ptrs;
    std::vector<Oid> types;
    explicit Params(const QVariantList& in) {
        values.reserve(in.size());
        std::vector<bool> nulls;
        for (const QVariant& v : in) {
            Oid type = 0;
            QByteArray text;
            bool null = !v.isValid() || v.isNull();
            if (!null) {
                switch (v.metaType().id()) {
                case QMetaType::Bool: type = kInt8; text = v.toBool() ? "1" : "0"; break;
                case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
                case QMetaType::Short: case QMetaType::UShort:
                    type = kInt8; text = QByteArray::number(v.toLongLong()); break;
                case QMetaType::Double: case QMetaType::Float:
                    type = kFloat8; text = QByteArray::number(v.toDouble(), 'g', 17); break;
                case QMetaType::QDate:
                    null = !v.toDate().isValid(); text = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(); break;
                case QMetaType::QTime:
                    null = !v.toTime().isValid(); text = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(); break;
                case QMetaType::QDateTime:
                    null = !v.toDateTime().isValid();
                    text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1(); break;
                case QMetaType::QByteArray:
                    type = kBytea; text = "\\x" + v.toByteArray().toHex(); break;
                default:
                    if (v.metaType() == QMetaType::fromType<Currency>()) {
                        // Money goes as its decimals, exactly: through a double (and the server's cast of a
                        // double to numeric, 15 digits) a large amount would lose its last places.
                        type = kNumeric; text = v.value<Currency>().toPlainString(4).toLatin1();
                    } else {
                        text = v.toString().toUtf8();
                    }
                }
            }
            values << text;
            types.push_back(type);
            nulls.push_back(null);
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            ptrs.push_back(nulls[size_t(i)] ? nullptr : values.at(i).constData());
    }
};

class PostgresEngine;

// A reading connection taken for a walk; `ending`: it comes back from an earlier walk whose ROLLBACK is still
// to be answered.
struct ReadLink {
    PGconn* conn = nullptr;
    bool ending = false;
};

// The rows of one run. A page of a browse cursor (Reading::Page) comes whole, through a statement the
// server keeps prepared. A result of any size (Reading::Walk) is read from a cursor in its own read
// transaction on a reading connection (its snapshot taken when it starts) a page at a time, the next page
// asked for while this one is walked: the first rows show before the rest is read, and memory holds a page or
// two whatever the result's size.
class PgPageReader : public PageReader {
public:
    PgPageReader(PostgresEngine& engine, QString sql, Reading reading)
        : engine_(engine), sql_(std::move(sql)), reading_(reading) {}
    ~PgPageReader() override;
    PgPageReader(const PgPageReader&) = delete;
    PgPageReader& operator=(const PgPageReader&) = delete;
    void run(const QVariantList& params) override;
    void finish() override;
    bool next() override {
        if (!result_.r)
            return false;
        if (++row_ < PQntuples(result_.r)) {
            if (row_ >= askAt_ && link_ && !asked_)
                askNextPage();
            return true;
        }
        return link_ && nextPage();
    }
    QVariant value(int column) const override { return valueOf(result_.r, row_, column); }
    int columnCount() const override { return result_.r ? PQnfields(result_.r) : 0; }
    QString columnName(int column) const override;
    qint64 integer(int column) const override {
        return PQgetisnull(result_.r, row_, column) ? 0 : QByteArray(PQgetvalue(result_.r, row_, column)).toLongLong();
    }
    void fieldValues(int first, const QList<FieldDef>& fields, QVariantList& out) const override {
        out.reserve(out.size() + fields.size());
        for (int i = 0; i < fields.size(); ++i)
            out.append(fieldValue(result_.r, row_, first + i, fields[i]));
    }

private:
    // Pages of a walk: a first one for what shows at once (a grid's first read: its page of 64 rows, the
    // one read ahead of them), then larger ones.
    static constexpr int kFirstPage = 65, kNextPage = 1000, kLargestPage = 10000;
    bool nextPage();
    void askNextPage();  // sends the FETCH for the page after this one, without waiting for it
    void endWalk();      // the read transaction ends and the reading connection goes back

    PostgresEngine& engine_;
    QString sql_;
    Reading reading_;
    Result result_;
    int row_ = -1;
    PGconn* link_ = nullptr;  // the reading connection of a walk while its cursor is open
    bool asked_ = false;      // a FETCH is on its way
    int pageSize_ = kFirstPage;
    // The row of a page where the next is asked for. The first page is read to its end first: a read of a
    // screenful (a grid, the first rows of a report) then never has the server produce a page it will not
    // read, nor waits for it when it ends.
    int askAt_ = 0;
};

class PostgresEngine : public Engine {
public:
    PostgresEngine(const ServerSettings& server, const QString& sessionId, const QString& log,
                   std::function<void(const QString&)> onLost)
        : server_(server), session_(sessionId), log_(log), onLost_(std::move(onLost)) {
        conn_ = connectServer(connInfo(server, server.name), describe(server), server.user, log_);
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        raw(QStringLiteral("SET client_min_messages=warning; SET DateStyle=ISO; SET extra_float_digits=3; "
                           "SELECT set_config('vesk.session', %1, false), set_config('vesk.tx', '0', false)")
                .arg(quoteText(session_)));
        setUp();
        // The session is alive while this connection holds its lock.
        run(QStringLiteral("SELECT pg_advisory_lock(hashtextextended($1, 0))"), {session_});
    }

    ~PostgresEngine() override {
        for (PGconn* link : idleLinks_)
            PQfinish(link);
        if (conn_)
            PQfinish(conn_);
    }

    int exec(const QString& sql, const QVariantList& params = {}) override {
        const QString head = sql.left(40).simplified().toUpper();
        // The layer's own tables are made by setUp in the server's types; their SQLite declarations are skipped.
        if ((head.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS _")) ||
             head.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS _"))))
            return 0;
        if (head.startsWith(QLatin1String("PRAGMA")))
            return 0;
        if (head.startsWith(QLatin1String("DROP TRIGGER"))) {
            // SQLite names a trigger alone; the key triggers are named after their table.
            static const QRegularExpression re(QStringLiteral(R"re(^DROP TRIGGER\s+(IF EXISTS\s+)?"?(_pkr?[iu]_)([^"\s]+)"?\s*$)re"),
                                               QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = re.match(sql.trimmed());
            if (!m.hasMatch())
                return 0;
            const QString table = m.captured(3).toLower();
            const QString trigger = m.captured(2).toLower().replace(QLatin1String("_pku_"), QLatin1String("_pki_")).replace(QLatin1String("_pkru_"), QLatin1String("_pkri_"));
            return writing([&] {
                run(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(quoteId(trigger + table), quoteId(table)));
                return 0;
            });
        }
        const PgStatement st = prepare(sql);
        if (!st.writes && !isDdl(head))
            return int(PQntuples(execute(st, params).r));
        const bool journalled = tx_ > 0 && st.writes && !isDdl(head);
        return writing([&] {
            if (head.startsWith(QLatin1String("CREATE TABLE")) || head.startsWith(QLatin1String("ALTER TABLE")) ||
                head.startsWith(QLatin1String("CREATE INDEX")))
                rememberNames(sql);
            Result r = execute(st, params);
            if (!st.insertTable.isEmpty() && PQntuples(r.r) > 0 && PQnfields(r.r) == 1)
                lastId_ = QByteArray(PQgetvalue(r.r, PQntuples(r.r) - 1, 0)).toLongLong();
            if (head.startsWith(QLatin1String("DROP TABLE")) || head.startsWith(QLatin1String("ALTER TABLE")))
                identity_.clear(), keys_.clear();
            if (isDdl(head)) {
                analysed_.clear();  // a table made again, or a new index, has no statistics yet
                versioned_.clear();
            }
            return QByteArray(PQcmdTuples(r.r)).toInt();
        }, journalled);
    }

    // A bulk write to a work table of this run (WorkTableRows.h), in the caller's transaction: its row triggers
    // (key checks, journal) off while it runs, as SQLite's writer leaves them out, and back on before the
    // transaction ends, so no other session ever sees them off; runs of one text prepared once, no row ids sent
    // back. A failure rolls the transaction back, triggers' state included.
    int writeWorkRows(const QString& sql, const QVariantList& values, int perRun) override {
        const PgStatement st = prepare(sql);
        if (!inWrite_ || !st.writes || st.insertTable.isEmpty() || tx_ < 0)
            return Engine::writeWorkRows(sql, values, perRun);
        const QString table = st.insertTable.toLower();
        const auto triggers = [&](const char* how) {
            QStringList each;
            for (const char* kind : {"_pki_", "_pkri_", "_jn_"})
                each << QStringLiteral("%1 TRIGGER %2").arg(QLatin1String(how), quoteId(QLatin1String(kind) + table));
            return QStringLiteral("ALTER TABLE %1 ").arg(quoteId(table)) + each.join(QStringLiteral(", "));
        };
        const auto once = [&](const QVariantList& part, bool again) {
            if (part.size() != st.parameters)
                throw EngineError(QStringLiteral("Parâmetros insuficientes para a instrução."), EngineError::Kind::General, st.sql);
            Params p(part);
            if (!again) {
                const Result r(PQexecParams(conn_, st.sql.toUtf8().constData(), st.parameters, p.types.data(), p.ptrs.data(),
                                            nullptr, nullptr, 0));
                check(r, st.sql);
                return QByteArray(PQcmdTuples(r.r)).toInt();
            }
            // Every value goes to a column, which types it: one prepared text serves every run.
            std::fill(p.types.begin(), p.types.end(), Oid(0));
            return QByteArray(PQcmdTuples(runKept(st.sql, p).r)).toInt();
        };
        sendTx();
        raw(triggers("DISABLE"));
        int written = 0;
        if (perRun <= 0 || perRun >= values.size())
            written = once(values, false);
        else
            for (qsizetype from = 0; from < values.size(); from += perRun)
                written += once(values.mid(from, perRun), true);
        raw(triggers("ENABLE"));
        return written;
    }

    ResultSet select(const QString& sql, const QVariantList& params = {}) override {
        const QString head = sql.left(20).simplified().toUpper();
        if (head.startsWith(QLatin1String("PRAGMA")))
            return {};
        if (head.startsWith(QLatin1String("EXPLAIN QUERY PLAN")))
            return plan(sql.mid(sql.indexOf(QLatin1String("PLAN"), 0, Qt::CaseInsensitive) + 4), params);
        const PgStatement st = prepare(sql);
        Result r = st.writes ? Result() : execute(st, params);
        if (st.writes)
            writing([&] { r = execute(st, params); return 0; });
        ResultSet rs;
        const int n = PQnfields(r.r);
        for (int i = 0; i < n; ++i)
            rs.columns << spelled(QString::fromUtf8(PQfname(r.r, i)));
        const int rows = PQntuples(r.r);
        rs.rows.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            QVariantList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i)
                values << valueOf(r.r, row, i);
            rs.rows << values;
        }
        return rs;
    }

    // Whether a statement can run on an index, in its order: the plan with sequential scans, bitmaps and sorts
    // priced out (on a small table the server would rightly pick them anyway), in one row whose last column
    // names the indexes as declared. A statement no index serves still shows its scan or sort.
    ResultSet plan(const QString& sql, const QVariantList& params) {
        const PgStatement st = prepare(sql);
        raw(QStringLiteral("BEGIN; SET LOCAL enable_seqscan=off; SET LOCAL enable_bitmapscan=off; SET LOCAL enable_sort=off"));
        QString text;
        try {
            PgStatement explain = st;
            explain.sql = QStringLiteral("EXPLAIN (COSTS OFF) ") + st.sql;
            explain.insertTable.clear();
            const Result r = execute(explain, params);
            for (int i = 0; i < PQntuples(r.r); ++i)
                text += QString::fromUtf8(PQgetvalue(r.r, i, 0)) + QLatin1Char('\n');
        } catch (...) {
            PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
        raw(QStringLiteral("ROLLBACK"));
        for (auto it = names_.cbegin(); it != names_.cend(); ++it)
            text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(it.key()))), it.value());
        ResultSet rs;
        rs.columns << QStringLiteral("detail");
        rs.rows << QVariantList{text};
        return rs;
    }

    std::unique_ptr<PageReader> read(const QString& sql, const QVariantList& params, Reading reading = Reading::Walk) override {
        auto reader = std::make_unique<PgPageReader>(*this, sql, reading);
        reader->run(params);
        return reader;
    }

    qint64 lastInsertRowId() const override { return lastId_; }

    void beginWrite(Durability durability = Durability::Kept) override {
        raw(QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1, %2)%3")
                .arg(kLockSpace).arg(kWriterLock)
                .arg(durability == Durability::Deferred ? QLatin1String(kDeferredCommit) : QLatin1String()));
        inWrite_ = true;
    }
    void commitWrite() override {
        inWrite_ = false;
        raw(QStringLiteral("COMMIT"));
    }
    void rollbackWrite() override {
        inWrite_ = false;
        sentTx_ = kUnknownTx;  // a setting made in the transaction goes back with it
        if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            raw(QStringLiteral("ROLLBACK"));
    }
    bool inWrite() const override { return inWrite_; }

    QStringList userTables() override {
        QStringList out;
        const Result r = run(QStringLiteral("SELECT relname FROM pg_class WHERE relkind='r' AND "
                                            "relnamespace=current_schema()::regnamespace AND left(relname,1)<>'_' ORDER BY relname"));
        for (int i = 0; i < PQntuples(r.r); ++i)
            out << spelled(QString::fromUtf8(PQgetvalue(r.r, i, 0)));
        return out;
    }

    QStringList columns(const QString& table) override {
        QStringList out;
        const Result r = run(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid=to_regclass(quote_ident($1)) "
                                            "AND attnum>0 AND NOT attisdropped AND attname<>'rowid' ORDER BY attnum"),
                             {table.toLower()});
        for (int i = 0; i < PQntuples(r.r); ++i)
            out << spelled(QString::fromUtf8(PQgetvalue(r.r, i, 0)));
        return out;
    }

    bool indexExists(const QString& name) override {
        return PQntuples(run(QStringLiteral("SELECT 1 FROM pg_class WHERE relkind='i' AND relname=$1 AND "
                                            "relnamespace=current_schema()::regnamespace"), {name.toLower()}).r) > 0;
    }

    // All of a table's new columns in one statement: one catalogue change and one lock of the table.
    void addColumns(const QString& table, const QStringList& definitions) override {
        if (definitions.isEmpty())
            return;
        QStringList each;
        for (const QString& d : definitions)
            each << QStringLiteral("ADD COLUMN ") + d;
        exec(QStringLiteral("ALTER TABLE %1 %2").arg(quoteId(table), each.join(QStringLiteral(", "))));
    }

    void setStatementTransaction(TxId tx) override { tx_ = tx; }

    void installHooks(const QString& table, const QStringList& /*columns: the table's own, read from the server*/) override {
        const QString t = quoteId(table.toLower());
        const QString shadowName = QStringLiteral("_bi_") + table.toLower();
        const QString shadow = quoteId(shadowName);
        const QString lit = quoteText(table);
        // Column names and types as the server keeps them, the hidden row id first.
        const Result cols = run(QStringLiteral(
            "SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid=to_regclass(quote_ident($1)) "
            "AND attnum>0 AND NOT attisdropped ORDER BY attnum"), {table.toLower()});
        QStringList names, types;
        for (int i = 0; i < PQntuples(cols.r); ++i) {
            names << QString::fromUtf8(PQgetvalue(cols.r, i, 0));
            types << QString::fromUtf8(PQgetvalue(cols.r, i, 1));
        }
        const QStringList have = rawColumns(shadowName);
        if (have.isEmpty()) {
            QStringList defs{QStringLiteral("seq bigint PRIMARY KEY")};
            for (int i = 0; i < names.size(); ++i)
                defs << quoteId(names.at(i)) + QLatin1Char(' ') + types.at(i);
            run(QStringLiteral("CREATE TABLE %1(%2)").arg(shadow, defs.join(QLatin1Char(','))));
        } else {
            QStringList missing;
            for (int i = 0; i < names.size(); ++i)
                if (!have.contains(names.at(i)))
                    missing << QStringLiteral("ADD COLUMN %1 %2").arg(quoteId(names.at(i)), types.at(i));
            if (!missing.isEmpty())
                run(QStringLiteral("ALTER TABLE %1 %2").arg(shadow, missing.join(QStringLiteral(", "))));
        }
        QStringList quoted, olds;
        for (const QString& c : names) {
            quoted << quoteId(c);
            olds << QStringLiteral("OLD.") + quoteId(c);
        }
        const QString lk = quoteId(QStringLiteral("_lk_") + table.toLower());
        const QString jn = quoteId(QStringLiteral("_jn_") + table.toLower());
        // Another session's lock row refuses a change of the row; a replay (tx -1), a transaction's own undo, puts
        // back only rows its journal names and is never refused (an edit lock taken meanwhile on a row a grid
        // still shows finds the row as it was, or gone, when the edit reads it).
        run(QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ DECLARE h text; BEGIN "
                "IF coalesce(nullif(current_setting('vesk.tx', true), ''), '0')::bigint >= 0 THEN "
                "SELECT coalesce(s.label,'') INTO h FROM _locks l LEFT JOIN _sessions s ON s.session=l.session "
                "WHERE l.tbl=%2 AND l.rid=OLD.rowid AND l.session<>coalesce(current_setting('vesk.session', true), ''); "
                "IF FOUND THEN RAISE EXCEPTION USING MESSAGE=%3, DETAIL=h; END IF; END IF; "
                "IF TG_OP='DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $f$")
                .arg(lk, lit, quoteText(QLatin1String(messages::lockedMarker))));
        run(QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                "DECLARE tx bigint := coalesce(nullif(current_setting('vesk.tx', true), ''), '0')::bigint; s bigint; BEGIN "
                "IF tx <= 0 THEN RETURN NULL; END IF; "
                "IF TG_OP='INSERT' THEN "
                "INSERT INTO _journal(txid,tbl,op,rid) VALUES(tx,%2,'I',NEW.rowid); "
                "INSERT INTO _locks(tbl,rid,session,txid) VALUES(%2,NEW.rowid,coalesce(current_setting('vesk.session', true), ''),tx) ON CONFLICT DO NOTHING; "
                "ELSE "
                "INSERT INTO _journal(txid,tbl,op,rid) VALUES(tx,%2,left(TG_OP,1),OLD.rowid) RETURNING seq INTO s; "
                "INSERT INTO %3(seq,%4) VALUES(s,%5); "
                "INSERT INTO _locks(tbl,rid,session,txid) VALUES(%2,OLD.rowid,coalesce(current_setting('vesk.session', true), ''),tx) ON CONFLICT DO NOTHING; "
                "END IF; RETURN NULL; END $f$")
                .arg(jn, lit, shadow, quoted.join(QLatin1Char(',')), olds.join(QLatin1Char(','))));
        run(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(lk, t));
        run(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(jn, t));
        run(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()").arg(lk, t));
        run(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()").arg(jn, t));
        raw(versionTrigger(table.toLower()));
    }

    // The statement trigger that moves a table's version (tableVersion): in the writer's transaction, so the
    // new version is seen together with the rows it stands for.
    static QString versionTrigger(const QString& lowerTable) {
        const QString name = quoteId(QLatin1String(kVersionTrigger) + lowerTable);
        const QString t = quoteId(lowerTable);
        return QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2; CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 "
                              "FOR EACH STATEMENT EXECUTE FUNCTION vesk_version()")
            .arg(name, t);
    }

    void dropHooks(const QString& table) override {
        for (const char* kind : {"_lk_", "_jn_", "_pki_", "_pkri_"})
            run(QStringLiteral("DROP FUNCTION IF EXISTS %1() CASCADE").arg(quoteId(QLatin1String(kind) + table.toLower())));
    }

    QString columnType(FieldType type) const override {
        switch (type) {
        case FieldType::Text:
        case FieldType::Memo: return QStringLiteral("text");
        case FieldType::Date: return QStringLiteral("date");
        case FieldType::Time: return QStringLiteral("time(3)");
        case FieldType::DateTime: return QStringLiteral("timestamp(3)");
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
        case FieldType::Logical: return QStringLiteral("bigint");
        case FieldType::Money: return QStringLiteral("numeric(19,4)");  // exact; the field's scale rounds on write
        case FieldType::Float: return QStringLiteral("double precision");
        case FieldType::Blob: return QStringLiteral("bytea");
        }
        return QStringLiteral("text");
    }

    QString keyTriggerSource(const QString& table) override {
        const Result r = runKept(QStringLiteral("SELECT prosrc FROM pg_proc WHERE proname = $1"),
                                 Params({QString(QStringLiteral("_pki_") + table.toLower())}));
        return PQntuples(r.r) > 0 ? QString::fromUtf8(PQgetvalue(r.r, 0, 0)) : QString();
    }

    void dropKeyTriggers(const QString& table) override {
        // The functions are replaced and their triggers made again by installKeyTriggers.
        run(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteId(QStringLiteral("_bik_") + table.toLower())));
    }

    bool installKeyTriggers(const QString& table, const QStringList& keyColumns) override {
        const QString tl = table.toLower();
        const QString t = quoteId(tl);
        const QString shadow = quoteId(QStringLiteral("_bi_") + tl);
        QStringList keys, eq, same, beq, bsame, changed, notNull;
        for (const QString& k : keyColumns) {
            const QString c = quoteId(QString(k).remove(QLatin1Char('"')).toLower());
            keys << c;
            eq << QStringLiteral("%1 = NEW.%1").arg(c);
            same << QStringLiteral("%1 IS NOT DISTINCT FROM NEW.%1").arg(c);
            beq << QStringLiteral("b.%1 = NEW.%1").arg(c);
            bsame << QStringLiteral("b.%1 IS NOT DISTINCT FROM NEW.%1").arg(c);
            changed << QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1").arg(c);
            notNull << QStringLiteral("NEW.%1 IS NOT NULL").arg(c);
        }
        const QString AND = QStringLiteral(" AND ");
        run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                .arg(quoteId(QStringLiteral("_bik_") + tl), shadow, keys.join(QLatin1Char(','))));
        const QString reserved = QStringLiteral(
            "SELECT coalesce(ss.label,'') INTO h FROM %1 b JOIN _journal j ON j.seq=b.seq JOIN _tx x ON x.txid=j.txid "
            "LEFT JOIN _sessions ss ON ss.session=x.session WHERE %2 AND j.txid<>tx LIMIT 1; ");
        const QString unchanged = QStringLiteral("IF TG_OP='UPDATE' AND NOT (%1) THEN RETURN NEW; END IF; ").arg(changed.join(QStringLiteral(" OR ")));
        // Two triggers, as on SQLite (duplicates first, then keys reserved by open transactions); the equality
        // is written plainly when no key part is null, so the key's index serves it.
        const QString pki = quoteId(QStringLiteral("_pki_") + tl);
        const QString pkri = quoteId(QStringLiteral("_pkri_") + tl);
        run(QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2"
                "IF %3 THEN PERFORM 1 FROM %4 WHERE %5 AND rowid<>NEW.rowid LIMIT 1; "
                "ELSE PERFORM 1 FROM %4 WHERE %6 AND rowid<>NEW.rowid LIMIT 1; END IF; "
                "IF FOUND THEN RAISE EXCEPTION USING MESSAGE=%7, ERRCODE='23505'; END IF; RETURN NEW; END $f$")
                .arg(pki, unchanged, notNull.join(AND), t, eq.join(AND), same.join(AND), quoteText(messages::keyViolation(table))));
        // A rollback's replay (tx -1) puts back the reservations' own rows.
        run(QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                "DECLARE tx bigint := coalesce(nullif(current_setting('vesk.tx', true), ''), '0')::bigint; h text; BEGIN %2"
                "IF tx < 0 THEN RETURN NEW; END IF; "
                "IF %3 THEN %4 ELSE %5 END IF; "
                "IF FOUND THEN RAISE EXCEPTION USING MESSAGE=%6, DETAIL=h; END IF; RETURN NEW; END $f$")
                .arg(pkri, unchanged, notNull.join(AND), reserved.arg(shadow, beq.join(AND)), reserved.arg(shadow, bsame.join(AND)),
                     quoteText(QLatin1String(messages::lockedMarker))));
        for (const QString& fn : {pki, pkri}) {
            run(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(fn, t));
            run(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()").arg(fn, t));
        }
        return true;
    }

    // The table's own version, moved by a statement trigger on every write to it (installHooks); a table made
    // before those triggers existed answers with the cluster's write position, which moves on any write.
    qint64 tableVersion(const QString& table) override {
        const QString t = table.toLower();
        if (!versioned_.contains(t)) {
            const Result has = runKept(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = "
                                                      "to_regclass(quote_ident($1)) AND tgname = $2)"),
                                       Params({t, QString(QLatin1String(kVersionTrigger) + t)}));
            if (PQgetvalue(has.r, 0, 0)[0] != 't')
                return dataVersion();
            versioned_.insert(t);
        }
        const Result r = runKept(QStringLiteral("SELECT coalesce((SELECT v FROM _versions WHERE tbl = $1), 0)"), Params({t}));
        return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
    }

    // The histogram the planner keeps for the column (or for its folded index), without its ends' doubles.
    QStringList keyQuantiles(const QString& table, const QString& column, bool folded) override {
        const QString t = table.toLower(), c = column.toLower();
        const QString sql = folded
            ? QStringLiteral(
                  "SELECT unnest(s.histogram_bounds::text::text[]) FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                  "JOIN pg_attribute a ON a.attrelid = i.oid AND a.attnum = 1 JOIN pg_stats s ON s.schemaname = current_schema() "
                  "AND s.tablename = i.relname AND s.attname = a.attname WHERE x.indrelid = to_regclass(quote_ident($1)) "
                  "AND x.indkey[0] = 0 AND pg_get_indexdef(i.oid, 1, true) LIKE 'vesk_fold(' || quote_ident($2) || ')%' LIMIT 1000")
            : QStringLiteral("SELECT unnest(histogram_bounds::text::text[]) FROM pg_stats WHERE schemaname = current_schema() "
                             "AND tablename = $1 AND attname = $2");
        const Result r = runKept(sql, Params({t, c}));
        QStringList out;
        for (int i = 0; i < PQntuples(r.r); ++i)
            out << QString::fromUtf8(PQgetvalue(r.r, i, 0));
        return out;
    }

    qint64 dataVersion() override {
        return QByteArray(PQgetvalue(run(QStringLiteral("SELECT (pg_current_wal_insert_lsn() - '0/0'::pg_lsn)::bigint")).r, 0, 0))
            .toLongLong();
    }

    bool keepsSessions() const override { return true; }
    bool claimDeadSession(const QString& session) override {
        const Result r = run(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended($1, 0))"), {session});
        return PQgetvalue(r.r, 0, 0)[0] == 't';
    }
    void releaseSession(const QString& session) override {
        run(QStringLiteral("SELECT pg_advisory_unlock(hashtextextended($1, 0))"), {session});
    }
    // Workstations of one site have data folders of their own: their turn at an upgrade is the server's.
    bool tryTakeUpgradeTurn() override {
        if (!upgradeTurn_) {
            const Result r = run(QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kLockSpace).arg(kUpgradeLock));
            upgradeTurn_ = PQgetvalue(r.r, 0, 0)[0] == 't';
        }
        return upgradeTurn_;
    }
    void releaseUpgradeTurn() override {
        if (!upgradeTurn_)
            return;
        run(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kLockSpace).arg(kUpgradeLock));
        upgradeTurn_ = false;
    }

    // One statement, one round trip, committed on its own: the writer lock first (a one-time filter, run
    // before the row is read), so that an edit lock taken by another session is either met by the lock
    // trigger or taken after this value is stored. Its commit waits for the server's disk: a number handed
    // out must never be handed out again after a server crash.
    std::optional<qint64> advanceCounter(const QString& table, const QString& keyColumn, const QVariant& key,
                                         const QString& column) override {
        if (inWrite_)
            throw EngineError(QStringLiteral("Contador avançado dentro de uma escrita."), EngineError::Kind::General);
        sendTx();  // not journalled: the statement transaction is 0 here
        const QString c = quoteId(column.toLower());
        const QString sql = QStringLiteral("WITH w AS MATERIALIZED (SELECT pg_advisory_xact_lock(%1, %2)) "
                                           "UPDATE %3 SET %4 = %4 + 1 WHERE %5 = $1 AND EXISTS (SELECT 1 FROM w) RETURNING %4")
                                .arg(kLockSpace).arg(kWriterLock)
                                .arg(quoteId(table.toLower()), c, quoteId(keyColumn.toLower()));
        // Prepared once per session: workstations drawing numbers at once queue on the row, and a statement
        // parsed and planned for each number would lengthen the queue on a busy server.
        const Result r = runKept(sql, Params({key}));
        if (PQntuples(r.r) == 0)
            return std::nullopt;
        return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
    }

    // The planner's row estimate of the statement (the top line of its plan), from the table's statistics and
    // those of its expression indexes (the folded texts' order). A table or index not yet analysed would be
    // estimated by fixed guesses (a third of the rows for any "<"): then none.
    std::optional<qint64> estimateRows(const QString& table, const QString& select, const QVariantList& params) override {
        const QString t = table.toLower();
        if (!analysed_.contains(t)) {
            // A table never analysed nor vacuumed has no statistics, and says so by its row count (-1 from
            // PostgreSQL 14 on): a look at its catalog row, cheap to plan, spares a session the planning of
            // the statistics view below, its costliest statement on a new connection.
            const Result seen = runKept(QStringLiteral("SELECT reltuples < 0 FROM pg_class WHERE oid = to_regclass(quote_ident($1))"),
                                        Params({t}));
            if (PQntuples(seen.r) == 0 || PQgetvalue(seen.r, 0, 0)[0] == 't')
                return std::nullopt;
            // Asked before every estimate of a table not analysed yet: prepared once, as the view over the
            // statistics is costly to plan.
            const Result known = runKept(QStringLiteral(
                "SELECT EXISTS (SELECT 1 FROM pg_stats WHERE schemaname = current_schema() AND tablename = $1) "
                "AND NOT EXISTS (SELECT 1 FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid "
                "WHERE i.indrelid = to_regclass(quote_ident($1)) AND i.indexprs IS NOT NULL AND NOT EXISTS "
                "(SELECT 1 FROM pg_stats s WHERE s.schemaname = current_schema() AND s.tablename = x.relname))"),
                Params({t}));
            if (PQgetvalue(known.r, 0, 0)[0] != 't')
                return std::nullopt;
            analysed_.insert(t);
        }
        PgStatement st = prepare(select);
        if (st.writes)
            return std::nullopt;
        st.sql = QStringLiteral("EXPLAIN ") + st.sql;
        const Result r = execute(st, params);
        static const QRegularExpression rows(QStringLiteral(R"(\brows=(\d+))"));
        const QRegularExpressionMatch m = PQntuples(r.r) > 0 ? rows.match(QString::fromUtf8(PQgetvalue(r.r, 0, 0)))
                                                            : QRegularExpressionMatch();
        if (!m.hasMatch())
            return std::nullopt;
        return m.captured(1).toLongLong();
    }

    Result execute(const PgStatement& st, const QVariantList& params) {
        refuseIfLost();
        if (params.size() != st.parameters)
            throw EngineError(QStringLiteral("Parâmetros insuficientes para a instrução."), EngineError::Kind::General, st.sql);
        if (st.writes)
            sendTx();
        QString sql = st.sql;
        if (!st.insertTable.isEmpty()) {
            const QString id = identityOf(st.insertTable);
            if (!id.isEmpty())
                sql += QStringLiteral(" RETURNING ") + quoteId(id);
        }
        const Params p(params.mid(0, st.parameters));
        const QByteArray text = sql.toUtf8();
        // A rollback's replay goes on past a row that cannot go back (Journal.cpp): as under SQLite, the
        // refused statement alone is undone, here through a savepoint.
        const bool alone = inWrite_ && st.writes && tx_ < 0;
        if (alone)
            raw(QStringLiteral("SAVEPOINT vesk_statement"));
        Result r(PQexecParams(conn_, text.constData(), st.parameters, p.types.data(), p.ptrs.data(), nullptr, nullptr, 0));
        if (alone) {
            const ExecStatusType s = r.r ? PQresultStatus(r.r) : PGRES_FATAL_ERROR;
            raw(s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK ? QStringLiteral("RELEASE SAVEPOINT vesk_statement")
                                                              : QStringLiteral("ROLLBACK TO SAVEPOINT vesk_statement"));
        }
        check(r, sql);
        return r;
    }

    // A connection of its own for a walk's cursor (PgPageReader), so that its read transaction and snapshot
    // are its own and a failure in it ends nothing else; none when the statement is no plain query or the
    // session already walks kMaxReadLinks results (the rows then come whole).
    ReadLink takeReadLink(const PgStatement& st) {
        refuseIfLost();
        const QString head = st.sql.left(10).toUpper();
        if (inWrite_ || st.writes || !(head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH"))))
            return {};
        if (!idleLinks_.empty()) {
            PGconn* link = idleLinks_.back();
            idleLinks_.pop_back();
            ++busyLinks_;
            return {link, true};
        }
        if (busyLinks_ >= kMaxReadLinks)
            return {};
        // A server that takes no more connections (its limit reached) still serves the session's own.
        PGconn* link = PQconnectdb(connInfo(server_, server_.name).constData());
        bool ready = PQstatus(link) == CONNECTION_OK;
        if (ready) {
            PQsetNoticeProcessor(link, [](void*, const char*) {}, nullptr);
            const Result set(PQexec(link, "SET client_min_messages=warning; SET DateStyle=ISO; SET extra_float_digits=3"));
            ready = set.r && PQresultStatus(set.r) == PGRES_COMMAND_OK;
        }
        if (!ready) {
            PQfinish(link);
            return {};
        }
        ++busyLinks_;
        return {link, false};
    }

    // A walk's connection back (`clean`: no failure or unread page left on it), its read transaction ended by
    // a ROLLBACK sent without waiting for the answer, which the link's next walk reads before its own (the
    // server lets go of the snapshot and the table locks at once; the wait is not paid twice). One that cannot
    // be made clean is closed.
    void giveBack(PGconn* link, bool clean) {
        --busyLinks_;
        if (clean && !lost_ && PQstatus(link) == CONNECTION_OK && PQenterPipelineMode(link) &&
            PQsendQueryParams(link, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) && PQpipelineSync(link)) {
            idleLinks_.push_back(link);
            return;
        }
        PQfinish(link);
    }

    // The read transaction and the cursor, and its first page, in one round trip. On a link given back by an
    // earlier walk (`ending`) that walk's ROLLBACK is answered first, in the same round trip: a lost connection
    // there ends the run as anywhere; any other failure of it is logged against it, and none is returned: the
    // link must be closed and the walk opened on another (what followed the failed end ran in no known state).
    std::optional<Result> openCursor(PGconn* link, bool ending, const PgStatement& st, const QVariantList& params,
                                     int rows) {
        if (params.size() != st.parameters)
            throw EngineError(QStringLiteral("Parâmetros insuficientes para a instrução."), EngineError::Kind::General, st.sql);
        const Params p(params);
        const QByteArray declare = "DECLARE vesk_walk NO SCROLL CURSOR FOR " + st.sql.toUtf8();
        const QByteArray fetch = "FETCH " + QByteArray::number(rows) + " FROM vesk_walk";
        if (!PQenterPipelineMode(link))
            lost(QString::fromUtf8(PQerrorMessage(link)));
        const bool sent = PQsendQueryParams(link, "BEGIN READ ONLY", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                          PQsendQueryParams(link, declare.constData(), st.parameters, p.types.data(), p.ptrs.data(), nullptr,
                                            nullptr, 0) &&
                          PQsendQueryParams(link, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                          PQpipelineSync(link);
        // The results up to the next sync point; false when the connection ended first.
        const auto upToSync = [link](std::vector<Result>& into) {
            for (;;) {
                Result r(PQgetResult(link));
                if (!r.r) {
                    if (PQstatus(link) == CONNECTION_BAD)
                        return false;
                    continue;  // the end of one statement's results
                }
                if (PQresultStatus(r.r) == PGRES_PIPELINE_SYNC)
                    return true;
                into.push_back(std::move(r));
            }
        };
        std::vector<Result> end, results;
        if (sent && (!ending || upToSync(end)))
            upToSync(results);
        PQexitPipelineMode(link);
        if (ending) {
            const bool ended = end.size() == 1 && PQresultStatus(end.front().r) == PGRES_COMMAND_OK;
            const Result none;
            try {
                if (!ended)
                    checkOn(link, end.empty() ? none : end.front(), QStringLiteral("ROLLBACK"));
            } catch (const EngineError&) {
                return std::nullopt;  // logged by checkOn; a lost connection is no EngineError and goes on
            }
        }
        if (results.size() != 3)
            checkOn(link, Result(), st.sql);
        for (const Result& r : results)
            if (PQresultStatus(r.r) != PGRES_PIPELINE_ABORTED)
                checkOn(link, r, st.sql);
        return std::move(results.back());
    }

    void askFetch(PGconn* link, int rows) {
        const QByteArray fetch = "FETCH " + QByteArray::number(rows) + " FROM vesk_walk";
        if (!PQsendQueryParams(link, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            checkOn(link, Result(), QString::fromLatin1(fetch));
    }

    Result takeFetch(PGconn* link) {
        Result page(PQgetResult(link));
        while (PGresult* more = PQgetResult(link))  // the end of the statement's results
            PQclear(more);
        checkOn(link, page, QStringLiteral("FETCH"));
        return page;
    }

    // A page asked for and no longer wanted: read and dropped, so the connection can be used again.
    bool dropFetch(PGconn* link) {
        bool ok = true;
        while (PGresult* r = PQgetResult(link)) {
            ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
        }
        return ok;
    }

    // A read of the layer's dialect through a statement prepared on the server once for the session (a
    // browse cursor's pages, run again and again, are parsed and planned once).
    Result executeKept(const PgStatement& st, const QVariantList& params) {
        if (st.writes || !st.insertTable.isEmpty())
            return execute(st, params);
        if (params.size() != st.parameters)
            throw EngineError(QStringLiteral("Parâmetros insuficientes para a instrução."), EngineError::Kind::General, st.sql);
        return runKept(st.sql, Params(params));
    }

    // Runs server SQL through a statement prepared once per session for its text and parameter types.
    Result runKept(const QString& sql, const Params& p) {
        refuseIfLost();
        QByteArray key = sql.toUtf8();
        for (Oid t : p.types)
            key += ':' + QByteArray::number(t);
        for (int attempt = 0;; ++attempt) {
            auto it = kept_.constFind(key);
            if (it == kept_.constEnd()) {
                // Statements of cursors on ever new field lists could pile up on the server: start over
                // past a generous bound.
                if (kept_.size() >= kMaxKept) {
                    raw(QStringLiteral("DEALLOCATE ALL"));
                    kept_.clear();
                }
                const QByteArray name = "vesk_k" + QByteArray::number(++keptMade_);
                check(Result(PQprepare(conn_, name.constData(), sql.toUtf8().constData(), int(p.types.size()),
                                       p.types.data())),
                      sql);
                it = kept_.insert(key, name);
            }
            Result r(PQexecPrepared(conn_, it->constData(), int(p.ptrs.size()), p.ptrs.data(), nullptr, nullptr, 0));
            // A table changed under a statement reading all its columns: the server refuses the kept plan
            // ("cached plan must not change result type"); it is prepared again once.
            const char* state = r.r ? PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
            if (attempt == 0 && state && qstrcmp(state, "0A000") == 0 && !inWrite_) {
                raw(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(*it));
                kept_.remove(key);
                continue;
            }
            check(r, sql);
            return r;
        }
    }

    QString spelled(const QString& lower) const { return names_.value(lower, lower); }

    PgStatement prepare(const QString& sql) {
        auto it = cache_.constFind(sql);
        if (it != cache_.constEnd())
            return *it;
        PgStatement st = translateToPostgres(sql, [this](const QString& table) { return keyOf(table); });
        const QString head = sql.left(40).simplified().toUpper();
        if (head.startsWith(QLatin1String("CREATE TABLE")) || head.startsWith(QLatin1String("ALTER TABLE"))) {
            st.sql = serverTypes(st.sql);
        } else if (head.startsWith(QLatin1String("CREATE INDEX")) || head.startsWith(QLatin1String("CREATE UNIQUE INDEX"))) {
            // Equal keys keep their insertion order, as under SQLite: the row id ends every index.
            static const QRegularExpression on(QStringLiteral(R"(\bON\s+("[^_][^"]*"|[A-Za-z][A-Za-z0-9]*)\s*\()"),
                                               QRegularExpression::CaseInsensitiveOption);
            if (on.match(st.sql).hasMatch() && st.sql.endsWith(QLatin1Char(')')))
                st.sql.insert(st.sql.size() - 1, QStringLiteral(", rowid NULLS FIRST"));
        }
        if (cache_.size() > 2000)
            cache_.clear();
        cache_.insert(sql, st);
        return st;
    }

private:
    static constexpr TxId kUnknownTx = -999999;
    static constexpr const char* kVersionTrigger = "_vs_";
    // A write holding only rows journalled under an open logical transaction (Durability::Deferred).
    static constexpr const char* kDeferredCommit = "; SET LOCAL synchronous_commit=off";
    static constexpr int kMaxKept = 1000;

    static bool isDdl(const QString& head) {
        return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
               head.startsWith(QLatin1String("ALTER"));
    }

    // Column types of a bare CREATE TABLE or ADD COLUMN in SQLite's words: INTEGER as bigint, REAL (money, in
    // this program's bare statements) and a column without a type as exact numeric, BLOB as bytea. Every table
    // of the program gets the hidden row id the layer addresses rows by, last, so that a statement inserting
    // by position fills the declared columns.
    static QString serverTypes(QString s) {
        s.replace(QRegularExpression(QStringLiteral(R"(\bINTEGER\b)"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("bigint"));
        s.replace(QRegularExpression(QStringLiteral(R"(\bREAL\b)"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("numeric"));
        s.replace(QRegularExpression(QStringLiteral(R"(\bBLOB\b)"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("bytea"));
        static const QRegularExpression create(QStringLiteral(R"(^CREATE TABLE (IF NOT EXISTS )?("[^_][^"]*"|[A-Za-z][A-Za-z0-9]*)\s*\()"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = create.match(s);
        if (m.hasMatch() && s.endsWith(QLatin1Char(')'))) {
            const qsizetype open = m.capturedEnd() - 1;
            QStringList defs;
            int depth = 0;
            qsizetype from = open + 1;
            bool quoted = false;
            for (qsizetype i = open + 1; i < s.size() - 1; ++i) {
                const QChar c = s[i];
                if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                    quoted = !quoted;
                if (quoted)
                    continue;
                if (c == QLatin1Char('('))
                    ++depth;
                else if (c == QLatin1Char(')'))
                    --depth;
                else if (c == QLatin1Char(',') && depth == 0) {
                    defs << s.mid(from, i - from).trimmed();
                    from = i + 1;
                }
            }
            defs << s.mid(from, s.size() - 1 - from).trimmed();
            for (QString& d : defs)
                if (!d.contains(QLatin1Char(' ')) && !d.isEmpty())
                    d += QStringLiteral(" numeric");
            // A table that declares its own primary key keeps it; the row id is then only unique.
            const bool keyed = s.contains(QRegularExpression(QStringLiteral(R"(\bPRIMARY\s+KEY\b)"), QRegularExpression::CaseInsensitiveOption));
            defs << (keyed ? QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE")
                           : QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
            s = s.left(open + 1) + defs.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return s;
    }

    // Runs `work` as one write: inside the engine transaction when one is open, else in its own, under the
    // writer lock either way. A statement of its own waits for the server's log to reach the disk (the
    // server's default), as every commit the program reports must: a commit without it is lost when any
    // server process crashes, since the server then restarts every session and recovers from the disk. Only
    // `deferred` (rows journalled under an open logical transaction) may skip it.
    template <class F>
    int writing(F&& work, bool deferred = false) {
        if (inWrite_)
            return work();
        raw(QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1, %2)%3")
                .arg(kLockSpace).arg(kWriterLock)
                .arg(deferred ? QLatin1String(kDeferredCommit) : QLatin1String()));
        try {
            const int result = work();
            raw(QStringLiteral("COMMIT"));
            return result;
        } catch (...) {
            sentTx_ = kUnknownTx;
            if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE)
                PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

    // Once the server has ended this session's connection nothing more goes out under it, not even after
    // the server is back: its locks and journal now belong to whoever recovers them.
    void refuseIfLost() const {
        if (lost_)
            throw ConnectionLost(messages::serverLost(describe(server_)));
    }

    void sendTx() {
        if (tx_ == sentTx_)
            return;
        run(QStringLiteral("SELECT set_config('vesk.tx', $1, false)"), {QString::number(tx_)});
        sentTx_ = tx_;
    }

    Result run(const QString& sql, const QVariantList& params = {}) {
        refuseIfLost();
        const Params p(params);
        const QByteArray text = sql.toUtf8();
        Result r(PQexecParams(conn_, text.constData(), int(params.size()), p.types.data(), p.ptrs.data(), nullptr, nullptr, 0));
        check(r, sql);
        return r;
    }

    void raw(const QString& sql) {
        refuseIfLost();
        Result r(PQexec(conn_, sql.toUtf8().constData()));
        check(r, sql);
    }

    QStringList rawColumns(const QString& table) {
        QStringList out;
        const Result r = run(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid=to_regclass(quote_ident($1)) "
                                            "AND attnum>0 AND NOT attisdropped"), {table});
        for (int i = 0; i < PQntuples(r.r); ++i)
            out << QString::fromUtf8(PQgetvalue(r.r, i, 0));
        return out;
    }

    QStringList keyOf(const QString& table) {
        if (auto it = keys_.constFind(table); it != keys_.constEnd())
            return *it;
        QStringList out;
        const Result r = run(QStringLiteral(
            "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid=i.indrelid AND a.attnum=ANY(i.indkey) "
            "WHERE i.indrelid=to_regclass(quote_ident($1)) AND i.indisprimary"), {table});
        for (int i = 0; i < PQntuples(r.r); ++i)
            out << QString::fromUtf8(PQgetvalue(r.r, i, 0));
        keys_.insert(table, out);
        return out;
    }

    QString identityOf(const QString& table) {
        if (auto it = identity_.constFind(table); it != identity_.constEnd())
            return *it;
        const Result r = run(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid=to_regclass(quote_ident($1)) "
                                            "AND attidentity<>''"), {table});
        const QString id = PQntuples(r.r) ? QString::fromUtf8(PQgetvalue(r.r, 0, 0)) : QString();
        identity_.insert(table, id);
        return id;
    }

    // Names are kept in lower case by the server; their spelling in the declarations is kept beside them.
    void rememberNames(const QString& sql) {
        static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"]|"")+)")re"));
        auto it = quoted.globalMatch(sql);
        while (it.hasNext()) {
            const QString name = it.next().captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
            if (names_.contains(name.toLower()))
                continue;
            names_.insert(name.toLower(), name);
            run(QStringLiteral("INSERT INTO _names(lname, spelled) VALUES($1, $2) ON CONFLICT DO NOTHING"), {name.toLower(), name});
        }
    }

    void setUp();
    void addTableVersions();

    // Throws the failure of a statement on `on` (the session's connection when null).
    [[noreturn]] void fail(const PGresult* r, const QString& sql, PGconn* on = nullptr);
    // The server has ended the session (told once to whoever must end the run).
    [[noreturn]] void lost(const QString& detail);

    // The server still answers on this connection.
    static bool answers(PGconn* c) {
        const Result probe(PQexec(c, ""));
        return PQstatus(c) == CONNECTION_OK && probe.r && PQresultStatus(probe.r) == PGRES_EMPTY_QUERY;
    }

    void check(const Result& r, const QString& sql) { checkOn(conn_, r, sql); }
    void checkOn(PGconn* on, const Result& r, const QString& sql) {
        const ExecStatusType s = r.r ? PQresultStatus(r.r) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK)
            return;
        fail(r.r, sql, on);
    }

    ServerSettings server_;
    QString session_;
    QString log_;
    std::function<void(const QString&)> onLost_;
    PGconn* conn_ = nullptr;
    bool inWrite_ = false;
    bool upgradeTurn_ = false;  // tryTakeUpgradeTurn's lock, held
    bool lost_ = false;
    TxId tx_ = 0;
    TxId sentTx_ = 0;
    qint64 lastId_ = 0;
    QHash<QString, PgStatement> cache_;
    QHash<QString, QStringList> keys_;
    QHash<QString, QString> identity_;
    QHash<QString, QString> names_;
    QHash<QByteArray, QByteArray> kept_;  // statements prepared on the server, by text and parameter types
    int keptMade_ = 0;                    // for their names
    QSet<QString> versioned_;             // tables known to have their version trigger
    QSet<QString> analysed_;  // tables whose statistics the planner has (they stay until a table or index is made)
    std::vector<PGconn*> idleLinks_;  // reading connections of walks, free
    int busyLinks_ = 0;               // and in use
    static constexpr int kMaxReadLinks = 4;
};

PgPageReader::~PgPageReader() {
    try {
        endWalk();
    } catch (...) {
        // A lost connection was told to the session already; nothing more is sent under it.
        os::logSwallowed("ending a server walk");
    }
}

void PgPageReader::run(const QVariantList& params) {
    endWalk();
    row_ = -1;
    result_ = Result();
    const PgStatement st = engine_.prepare(sql_);
    if (reading_ == Reading::Page) {
        result_ = engine_.executeKept(st, params);
        return;
    }
    pageSize_ = kFirstPage;
    for (;;) {
        const ReadLink taken = engine_.takeReadLink(st);
        link_ = taken.conn;
        if (!link_) {
            result_ = engine_.execute(st, params);
            return;
        }
        std::optional<Result> first;
        try {
            first = engine_.openCursor(link_, taken.ending, st, params, pageSize_);
        } catch (...) {
            engine_.giveBack(link_, false);
            link_ = nullptr;
            throw;
        }
        if (first) {
            result_ = std::move(*first);
            break;
        }
        // The link's earlier walk never ended: it goes, and the walk opens on another.
        engine_.giveBack(std::exchange(link_, nullptr), false);
    }
    const bool whole = PQntuples(result_.r) < pageSize_;
    askAt_ = whole ? 0 : kFirstPage;
    if (whole)
        askNextPage();  // gives the connection back
}

void PgPageReader::askNextPage() {
    // A short page was the last one: the cursor is done and the connection free again.
    if (PQntuples(result_.r) < pageSize_) {
        engine_.giveBack(link_, true);
        link_ = nullptr;
        return;
    }
    pageSize_ = std::min(pageSize_ == kFirstPage ? kNextPage : pageSize_ * 10, kLargestPage);
    engine_.askFetch(link_, pageSize_);
    asked_ = true;
}

bool PgPageReader::nextPage() {
    if (!asked_)
        askNextPage();
    asked_ = false;
    result_ = Result();  // the page walked goes before the next arrives
    result_ = engine_.takeFetch(link_);
    row_ = 0;
    askAt_ = 0;
    askNextPage();
    return PQntuples(result_.r) > 0;
}

void PgPageReader::endWalk() {
    if (!link_)
        return;
    PGconn* link = std::exchange(link_, nullptr);
    const bool asked = std::exchange(asked_, false);
    engine_.giveBack(link, !asked || engine_.dropFetch(link));
}

void PgPageReader::finish() {
    endWalk();
    result_ = Result();
    row_ = -1;
}

QString PgPageReader::columnName(int column) const { return engine_.spelled(QString::fromUtf8(PQfname(result_.r, column))); }

void PostgresEngine::lost(const QString& detail) {
    lost_ = true;
    appendErrorLog(log_, detail);
    const QString message = messages::serverLost(describe(server_));
    if (onLost_)
        onLost_(message);
    throw ConnectionLost(message, detail);
}

void PostgresEngine::fail(const PGresult* r, const QString& sql, PGconn* on) {
    PGconn* c = on ? on : conn_;
    const QString text = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString::fromUtf8(PQerrorMessage(c)).trimmed();
    const QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    const QString detail = QStringLiteral("%1 [%2]").arg(text, sql.simplified().left(300));
    if (text.contains(QLatin1String(messages::lockedMarker))) {
        // The triggers put the holder's label in the detail (read before the failed transaction ends).
        const QString holder = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL));
        throw EngineError(messages::recordLocked(holder), EngineError::Kind::RecordLocked);
    }
    // 57P01-57P03: the server is shutting down or restarting (an administrator's end of this backend too).
    // A failure without the server's code is the client library's own: after the server restarted every
    // session (a server process crashed), the first statement fails so, with the connection still reported
    // good, and only the next one finds it closed; an empty statement tells which it is.
    if (PQstatus(c) == CONNECTION_BAD || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")) ||
        (state.isEmpty() && !answers(c)))
        lost(detail);
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03"))
        throw EngineError(messages::busy(), EngineError::Kind::Busy, detail);
    if (state == QLatin1String("23505")) {
        const QString primary = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        if (primary.startsWith(messages::keyViolation(QString()).left(15)))
            throw EngineError(primary, EngineError::Kind::KeyViolation);
        appendErrorLog(log_, detail);
        throw EngineError(messages::duplicateRow(), EngineError::Kind::KeyViolation, detail);
    }
    appendErrorLog(log_, detail);
    if (state == QLatin1String("53100"))
        throw EngineError(messages::diskFull(describe(server_)), EngineError::Kind::Storage, detail);
    if (state == QLatin1String("42501"))
        throw EngineError(messages::serverRefused(describe(server_), server_.user), EngineError::Kind::Unwritable, detail);
    throw EngineError(messages::serverFailure(describe(server_), log_), EngineError::Kind::General, detail);
}

// Every table's version (tableVersion): a row per table moved by its statement trigger. A database made
// before them gets the table, the function and the triggers of its tables here, once.
void PostgresEngine::addTableVersions() {
    const Result missing = run(QStringLiteral(
        "SELECT c.relname FROM pg_class c WHERE c.relkind = 'r' AND c.relnamespace = current_schema()::regnamespace "
        "AND left(c.relname, 1) <> '_' AND NOT EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = '%1' || c.relname)")
                                   .arg(QLatin1String(kVersionTrigger)));
    if (PQntuples(missing.r) == 0 && PQntuples(run(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = 'vesk_version'")).r) > 0)
        return;
    raw(QStringLiteral("BEGIN"));
    raw(QStringLiteral("CREATE TABLE IF NOT EXISTS _versions(tbl text PRIMARY KEY, v bigint NOT NULL)"));
    raw(QStringLiteral("CREATE OR REPLACE FUNCTION vesk_version() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                       "INSERT INTO _versions(tbl, v) VALUES(TG_TABLE_NAME, 1) ON CONFLICT (tbl) DO UPDATE SET v = _versions.v + 1; "
                       "RETURN NULL; END $f$"));
    for (int i = 0; i < PQntuples(missing.r); ++i)
        raw(versionTrigger(QString::fromUtf8(PQgetvalue(missing.r, i, 0))));
    raw(QStringLiteral("COMMIT"));
}

void PostgresEngine::setUp() {
    // Two workstations starting on an empty database: one makes the layer's objects, the other waits.
    raw(QStringLiteral("SELECT pg_advisory_lock(%1, %2)").arg(kLockSpace).arg(kSetupLock));
    try {
        const Result mine = run(QStringLiteral("SELECT to_regclass('_meta') IS NOT NULL, "
                                               "(SELECT count(*) FROM pg_class WHERE relkind='r' AND relnamespace=current_schema()::regnamespace)"));
        const bool ours = PQgetvalue(mine.r, 0, 0)[0] == 't';
        // The fold names its helper with the schema: a restore of a dump runs with an empty search path.
        const Result where = run(QStringLiteral("SELECT quote_ident(current_schema())"));
        const QString schema = QString::fromUtf8(PQgetvalue(where.r, 0, 0));
        if (!ours && QByteArray(PQgetvalue(mine.r, 0, 1)).toInt() > 0)
            throw EngineError(messages::serverForeign(describe(server_)), EngineError::Kind::Damaged);
        if (ours) {
            const Result prog = run(QStringLiteral("SELECT value FROM _meta WHERE key='program'"));
            if (PQntuples(prog.r) == 0 || QByteArray(PQgetvalue(prog.r, 0, 0)) != "vesk")
                throw EngineError(messages::serverForeign(describe(server_)), EngineError::Kind::Damaged);
            // A database made by an older program keeps its older (equivalent, slower) fold until replaced.
            const Result fold = run(QStringLiteral("SELECT prosrc = $1 AND NOT proisstrict FROM pg_proc WHERE proname = 'vesk_fold' "
                                                   "AND pronamespace = current_schema()::regnamespace"),
                                    {pgFoldBody(schema)});
            if (PQntuples(fold.r) != 1 || PQgetvalue(fold.r, 0, 0)[0] != 't')
                raw(pgFoldFunction(schema));
        } else {
            raw(QStringLiteral("BEGIN"));
            raw(pgFoldFunction(schema));
            const char* ddl[] = {
                "CREATE OR REPLACE FUNCTION vesk_substr(s text, a bigint, n bigint DEFAULT NULL) RETURNS text LANGUAGE sql "
                "IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN a < 0 THEN CASE WHEN n IS NULL THEN right(s, int4(-a)) "
                "ELSE substr(s, int4(greatest(char_length(s) + a + 1, 1)), int4(n)) END "
                "WHEN n IS NULL THEN substr(s, int4(greatest(a, 1))) ELSE substr(s, int4(greatest(a, 1)), "
                "int4(greatest(n - (CASE WHEN a < 1 THEN 1 - a ELSE 0 END), 0))) END $f$",
                // SQLite's total(): a sum that is 0 over no rows.
                "CREATE AGGREGATE total(numeric) (sfunc = numeric_add, stype = numeric, initcond = '0')",
                "CREATE AGGREGATE total(double precision) (sfunc = float8pl, stype = float8, initcond = '0')",
                "CREATE FUNCTION vesk_total_add(numeric, bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS 'SELECT $1 + $2'",
                "CREATE AGGREGATE total(bigint) (sfunc = vesk_total_add, stype = numeric, initcond = '0')",
                // SQLite's typeof(): a sum of whole numbers is an integer.
                "CREATE FUNCTION typeof(text) RETURNS text LANGUAGE sql IMMUTABLE AS "
                "$f$ SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'text' END $f$",
                "CREATE FUNCTION typeof(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT CASE "
                "WHEN $1 IS NULL THEN 'null' WHEN pg_typeof($1) IN ('bigint'::regtype, 'integer'::regtype, 'smallint'::regtype) "
                "THEN 'integer' WHEN pg_typeof($1) = 'numeric'::regtype THEN CASE WHEN scale($1::numeric) = 0 THEN 'integer' "
                "ELSE 'real' END WHEN pg_typeof($1) IN ('double precision'::regtype, 'real'::regtype) THEN 'real' "
                "WHEN pg_typeof($1) = 'bytea'::regtype THEN 'blob' ELSE 'text' END $f$",
                "CREATE TABLE _meta(key text PRIMARY KEY, value text)",
                "CREATE TABLE _names(lname text PRIMARY KEY, spelled text)",
                "CREATE TABLE _sessions(session text PRIMARY KEY, label text, pid bigint, started text)",
                "CREATE TABLE _tx(txid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, session text, connection text, started text)",
                "CREATE TABLE _journal(seq bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, txid bigint, tbl text, op text, rid bigint)",
                "CREATE INDEX _journal_tx ON _journal(txid)",
                "CREATE INDEX _journal_row ON _journal(tbl, rid)",
                "CREATE TABLE _locks(tbl text, rid bigint, session text, txid bigint, PRIMARY KEY(tbl, rid))",
                "CREATE INDEX _locks_session ON _locks(session, txid)",
                "CREATE TABLE _recovery(id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, tbl text, rid bigint, op text, "
                "image text, message text, at text, shown bigint DEFAULT 0)",
                // The layer looks its tables up by name the SQLite way.
                "CREATE VIEW sqlite_master AS SELECT CASE c.relkind WHEN 'r' THEN 'table' ELSE 'index' END AS type, "
                "coalesce(n.spelled, c.relname::text) AS name FROM pg_class c LEFT JOIN _names n ON n.lname=c.relname "
                "WHERE c.relkind IN ('r','i') AND c.relnamespace=current_schema()::regnamespace",
                "INSERT INTO _meta(key, value) VALUES('program', 'vesk')",
            };
            for (const char* sql : ddl)
                raw(QString::fromLatin1(sql));
            raw(QStringLiteral("COMMIT"));
        }
        addTableVersions();
        const Result spelledNames = run(QStringLiteral("SELECT lname, spelled FROM _names"));
        for (int i = 0; i < PQntuples(spelledNames.r); ++i)
            names_.insert(QString::fromUtf8(PQgetvalue(spelledNames.r, i, 0)), QString::fromUtf8(PQgetvalue(spelledNames.r, i, 1)));
    } catch (...) {
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
        PQclear(PQexec(conn_, QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kLockSpace).arg(kSetupLock).toLatin1().constData()));
        throw;
    }
    raw(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kLockSpace).arg(kSetupLock));
}

}  // namespace

std::unique_ptr<Engine> openPostgresEngine(const ServerSettings& server, const QString& sessionId, const QString& errorLog,
                                           std::function<void(const QString&)> onLost) {
    return std::make_unique<PostgresEngine>(server, sessionId, errorLog, std::move(onLost));
}

QByteArray serverConnectionString(const ServerSettings& server) { return connInfo(server, server.name); }

std::optional<ServerSettings> testServerFor(const QString& folder) {
    const QString host = qEnvironmentVariable("VESK_TEST_PGHOST");
    if (host.isEmpty())
        return std::nullopt;
    ServerSettings s;
    s.host = host;
    s.port = qEnvironmentVariableIntValue("VESK_TEST_PGPORT");
    s.user = qEnvironmentVariable("VESK_TEST_PGUSER");
    const QString path = QDir::cleanPath(folder);
    s.name = QStringLiteral("vt_") +
             QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
    PGconn* admin = PQconnectdb(connInfo(s, QStringLiteral("postgres")).constData());
    if (PQstatus(admin) != CONNECTION_OK) {
        const QString text = QString::fromUtf8(PQerrorMessage(admin));
        PQfinish(admin);
        throw EngineError(messages::serverUnreachable(describe(s)), EngineError::Kind::Unwritable, text);
    }
    PQsetNoticeProcessor(admin, [](void*, const char*) {}, nullptr);
    const auto exec = [&](const QString& sql) { PQclear(PQexec(admin, sql.toUtf8().constData())); };
    // Databases of test folders that are gone.
    {
        Result r(PQexec(admin, "SELECT datname, shobj_description(oid, 'pg_database') FROM pg_database WHERE datname LIKE 'vt\\_%'"));
        for (int i = 0; r.r && PQresultStatus(r.r) == PGRES_TUPLES_OK && i < PQntuples(r.r); ++i) {
            const QString of = QString::fromUtf8(PQgetvalue(r.r, i, 1));
            if (!of.isEmpty() && !QDir(of).exists())
                exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoteId(QString::fromUtf8(PQgetvalue(r.r, i, 0)))));
        }
    }
    const QString tmpl = qEnvironmentVariable("VESK_TEST_PGTEMPLATE", QStringLiteral("template0"));
    // A file copy of the template is several times quicker than the default WAL-logged copy (PostgreSQL 15+);
    // the test server does not keep its data anyway. A folder opened a second time, or by two processes at
    // once, finds its database there; a template another copy is reading is waited for.
    const QString strategy = PQserverVersion(admin) >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
    const QByteArray create =
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(quoteId(s.name), quoteId(tmpl), strategy).toUtf8();
    const QByteArray exists = QStringLiteral("SELECT 1 FROM pg_database WHERE datname = %1").arg(quoteText(s.name)).toUtf8();
    for (int attempt = 0;; ++attempt) {
        Result r(PQexec(admin, create.constData()));
        if (r.r && PQresultStatus(r.r) == PGRES_COMMAND_OK)
            break;
        const QString text = QString::fromUtf8(PQerrorMessage(admin));
        const bool busy = r.r && qstrcmp(PQresultErrorField(r.r, PG_DIAG_SQLSTATE), "55006") == 0;
        Result there(PQexec(admin, exists.constData()));
        if (there.r && PQresultStatus(there.r) == PGRES_TUPLES_OK && PQntuples(there.r) > 0)
            break;
        if (!busy || attempt == 300) {
            PQfinish(admin);
            throw EngineError(messages::serverUnreachable(describe(s)), EngineError::Kind::Unwritable, text);
        }
        QThread::msleep(100);
    }
    exec(QStringLiteral("COMMENT ON DATABASE %1 IS %2").arg(quoteId(s.name), quoteText(path)));
    PQfinish(admin);
    return s;
}

}  // namespace db
