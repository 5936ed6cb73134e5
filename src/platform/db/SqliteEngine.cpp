// The SQLite engine through Qt's QSQLITE driver; the driver's native handle takes the functions and
// collation of SqliteFunctions.h. Triggers give every table its journal and lock hooks.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QRegularExpression>
#include <QUuid>

#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/db/Currency.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/ErrorLog.h"
#include "platform/db/Errors.h"
#include "platform/db/JournalHeld.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqliteRowReader.h"
#include "platform/db/SqliteRowNumbers.h"
#include "platform/db/SqliteWorkRows.h"
#include "platform/os/SwallowedError.h"

namespace db {

namespace {

QString sqliteQuoteId(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }
QString sqliteQuoteText(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// --- errors -------------------------------------------------------------------------------------------------

// The table a statement works on, for a message about damage met there: the first name after FROM, INTO,
// UPDATE or TABLE.
QString tableOf(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"((?:\bFROM|\bINTO|\bUPDATE|\bTABLE)\s+"?([^\s"(,]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A new database file appears whole: it is made under a name of its own, already in WAL mode (which writes
// its first page), then renamed into place unless another workstation made one meanwhile (QFile::rename
// never replaces a file). So a data file is never seen empty while it is being made, and an empty one is
// damage (FolderCheck.cpp).
// Test runs (scripts/test.sh) name in VESK_TEST_SQLITETEMPLATE a file holding the program's whole schema as its
// first start leaves it, made once per run: a new file starts as a copy of it, as the server copies its
// template database, instead of every test building the schema again.
void createDatabaseFile(const QString& file, const QString& folder, const QString& log) {
    const QString temp = file + QStringLiteral(".novo-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString schemaTemplate = qEnvironmentVariable("VESK_TEST_SQLITETEMPLATE");
    if (!schemaTemplate.isEmpty() && !QFile::copy(schemaTemplate, temp))
        throw EngineError(messages::unwritable(folder), EngineError::Kind::Unwritable,
                          QStringLiteral("no copy of %1").arg(schemaTemplate));
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close(handle);
    QFile made(temp);
    const bool placed = rc == SQLITE_OK && (made.rename(file) || QFile::exists(file));
    if (!placed && text.isEmpty())
        text = made.errorString();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(temp + QLatin1String(suffix));
    if (!placed) {
        appendErrorLog(log, QStringLiteral("%1: %2").arg(file, text));
        throw EngineError(messages::unwritable(folder), EngineError::Kind::Unwritable, text);
    }
}

// --- columns added -------------------------------------------------------------------------------------

// Rows of a table copied aside and back cost about what one pass over the whole schema costs (SqliteRowNumbers.cpp
// measured its own copies so): a table with up to this many rows for each column it gets is made again with them.
constexpr qint64 kRowsPerColumnAdded = 20000;

// A column definition after a table constraint would not parse: such a table's text is not extended here.
bool endsWithColumns(const QString& made) {
    static const QRegularExpression constraint(
        QStringLiteral(R"(,\s*(CONSTRAINT\b|PRIMARY\s+KEY\s*\(|UNIQUE\s*\(|CHECK\s*\(|FOREIGN\s+KEY\b))"),
        QRegularExpression::CaseInsensitiveOption);
    return made.endsWith(QLatin1Char(')')) && !constraint.match(made).hasMatch();
}

// SQLite reads its whole schema again after every ALTER TABLE ... ADD COLUMN (the program's thousands of tables,
// indexes and triggers: tens of milliseconds each, twice a column with the journal's copy), and only what changed
// after a table is dropped and made. So a small table is made again with every new column at once: its rows aside
// under their numbers and back, its indexes and triggers as stored, its numbering (sqlite_sequence) where it was. A
// large one, or one whose text is not the layer's, gets them one ALTER TABLE each.
void sqliteAddColumns(Engine& engine, const QString& table, const QStringList& definitions) {
    if (definitions.isEmpty())
        return;
    const QString t = sqliteQuoteId(table);
    const auto scalar = [&](const QString& sql, const QVariantList& params = {}) {
        return engine.select(sql, params).rows.value(0).value(0);
    };
    const QString made = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {table})
                             .toString()
                             .trimmed();
    const qint64 rows = scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toLongLong();
    if (!endsWithColumns(made) || rows > kRowsPerColumnAdded * definitions.size()) {
        for (const QString& d : definitions)
            engine.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t, d));
        return;
    }
    QStringList columns;
    for (const QVariantList& c : engine.select(QStringLiteral("PRAGMA table_info(%1)").arg(t)).rows)
        columns << sqliteQuoteId(c.value(1).toString());
    const QString names = columns.join(QLatin1Char(','));
    const ResultSet objects = engine.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index','trigger') AND tbl_name=? AND "
                       "sql IS NOT NULL ORDER BY type, name"),
        {table});
    const QVariant sequence = scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {table});
    engine.exec(QStringLiteral("DROP TABLE IF EXISTS temp.\"_ac\""));
    engine.exec(QStringLiteral("CREATE TEMP TABLE \"_ac\" AS SELECT %1 FROM %2").arg(names, t));
    engine.exec(QStringLiteral("DROP TABLE %1").arg(t));
    engine.exec(made.chopped(1) + QLatin1Char(',') + definitions.join(QLatin1Char(',')) + QLatin1Char(')'));
    const qint64 copied = engine.exec(QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM temp.\"_ac\"").arg(t, names));
    engine.exec(QStringLiteral("DROP TABLE temp.\"_ac\""));
    // Never a table short of a row: the caller's write then goes back whole.
    if (copied != rows)
        throw EngineError(QStringLiteral("Tabela %1: %2 de %3 linhas copiadas.").arg(table).arg(copied).arg(rows));
    for (const QVariantList& o : objects.rows)
        engine.exec(o.value(0).toString());
    // The drop took the table's numbering with it: a number a deleted newest row had is never handed out again.
    if (!sequence.isNull() &&
        engine.exec(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {sequence, table}) == 0)
        engine.exec(QStringLiteral("INSERT INTO sqlite_sequence(name,seq) VALUES(?,?)"), {table, sequence});
}

// --- engine ---------------------------------------------------------------------------------------------

class SqliteEngine : public Engine {
public:
    SqliteEngine(const QString& file, const QString& sessionId, const QString& folder, const QString& log)
        : file_(file), folder_(folder), log_(log) {
        state_->session = sessionId.toUtf8();
        if (!QFile::exists(file))
            createDatabaseFile(file, folder, log);
        connect(writer_);
        // WAL lets readers and one writer share the file between processes; NORMAL syncs at checkpoints
        // (a write survives a killed process), commits of logical transactions sync in full.
        select(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        tune(writer_);
        // Counts and positions over a large table run on this connection: through a memory map they cost no system
        // call and copy per page. Only this one maps: its own commits leave its map in place, where a reader would
        // drop and rebuild its map after every commit of this session.
        exec(QStringLiteral("PRAGMA mmap_size=268435456"));

    }

    ~SqliteEngine() override {
        versionReader_.reset();
        if (inWrite_)
            sqlite3_exec(writer_.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        links_->engine = nullptr;  // readers still held elsewhere find no connection
        for (auto& link : readers_)
            disconnect(*link);
        disconnect(writer_);
    }

    int exec(const QString& sql, const QVariantList& params = {}) override {
        releaseReadSnapshots();
        return exec(writer_, sql, params);
    }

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
    // They step the native statement themselves (SqliteRowReader.h).
    std::unique_ptr<PageReader> read(const QString& sql, const QVariantList& params, Reading = Reading::Walk) override {
        return std::make_unique<SqliteRowReader>(links_, sql, params);
    }

    // A read connection where no reader but `reader` stands half-read (SqliteRowReader.h): one more is opened
    // when each has one. Rarely more than two: a query walked while others read.
    std::shared_ptr<SqliteStatements> freeReadLink(const SqliteRowReader* reader) {
        for (auto& link : readers_)
            if (!link->statements->heldByOther(reader))
                return link->statements;
        if (readers_.size() >= kMaxReadLinks) {
            // Past the bound the first connection's half-read readers keep their rows and let go instead.
            readers_.front()->statements->releaseSnapshots();
            return readers_.front()->statements;
        }
        auto link = std::make_unique<Link>();
        connect(*link);
        exec(*link, QStringLiteral("PRAGMA query_only=1"));
        tune(*link);
        readers_.push_back(std::move(link));
        return readers_.back()->statements;
    }

    // Every write (a transaction's BEGIN included) first ends the snapshots of readers left half-read: they
    // keep their remaining rows, so the session's next reads see what it writes and checkpoints can recycle
    // the log behind them.
    void releaseReadSnapshots() {
        for (auto& link : readers_)
            if (link->statements->anyHolding())
                link->statements->releaseSnapshots();
    }

    // Asked for every lookup a row calculates: through a reader kept prepared, not a generic result set.
    // Every ORDER BY its index does not serve opens a temporary b-tree: more work than the index seek itself.
    bool sortCostsAsMuchAsSeek() const override { return true; }

    qint64 dataVersion() override {
        if (versionReader_)
            versionReader_->run({});
        else
            versionReader_ = read(QStringLiteral("PRAGMA data_version"), {});
        const qint64 version = versionReader_->next() ? versionReader_->integer(0) : 0;
        versionReader_->finish();
        return version;
    }

    qint64 lastInsertRowId() const override { return sqlite3_last_insert_rowid(writer_.handle); }

    // One autocommit statement: SQLite's write lock covers it whole, and its lock trigger refuses a row another
    // session holds, as for any statement. The new value is noted by vesk_counted() as the row is written: a
    // RETURNING clause would have SQLite gather its row in a temporary table, made and freed (page cache and
    // all) on every draw, while the write lock is held and other workstations wait for it.
    std::optional<qint64> advanceCounter(const QString& table, const QString& keyColumn, const QVariant& key,
                                         const QString& column) override {
        state_->counted.reset();
        const QString c = sqliteQuoteId(column);
        exec(QStringLiteral("UPDATE %1 SET %2=vesk_counted(%2+1) WHERE %3=?").arg(sqliteQuoteId(table), c, sqliteQuoteId(keyColumn)),
             {key});
        return std::exchange(state_->counted, std::nullopt);
    }

    // NORMAL keeps a commit through the crash of any process (the log is written before the commit returns);
    // FULL syncs it through a power loss too.
    void beginWrite(Durability durability = Durability::Kept) override {
        const bool durable = durability == Durability::Synced;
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
        // The write is committed from here on: nothing after may report it failed, or its caller would undo, or
        // tell the user was not saved, what is. A checkpoint the disk refuses (the database file cannot grow) is
        // left to a later commit: the log keeps the pages meanwhile.
        try {
            // Checkpoints sync the database file: they ride on commits that sync anyway, once the log has grown.
            if (durable_ && state_->walPages >= kCheckpointAtCommit)
                select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            endDurable();
        } catch (const EngineError&) {
            os::logSwallowed("a checkpoint after a commit");
        }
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

    // The row number column is the table's, not a field: as on a server, it is left out.
    QStringList columns(const QString& table) override {
        QStringList out;
        const ResultSet rs = select(QStringLiteral("PRAGMA table_info(%1)").arg(sqliteQuoteId(table)));
        for (const auto& r : rs.rows)
            if (const QString name = r.at(1).toString(); name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0)
                out << name;
        return out;
    }

    void addColumns(const QString& table, const QStringList& definitions) override {
        sqliteAddColumns(*this, table, definitions);
    }

    QString rowNumberColumn() const override { return QLatin1String(kSqliteRowNumberColumn); }
    bool reusesRowNumbers(const QString& table) override { return sqliteReusesRowNumbers(*this, table); }
    void keepRowNumbers(const QList<RowNumberTable>& tables, const RowNumberProgress& progress) override {
        sqliteKeepRowNumbers(*this, tables, progress);
    }

    bool indexExists(const QString& name) override {
        return !select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"), {name}).rows.isEmpty();
    }

    void setStatementTransaction(TxId tx) override { state_->tx = tx; }

    void installHooks(const QString& table, const QStringList& cols) override {
        dropHooks(table);
        const QString t = sqliteQuoteId(table);
        const QString lit = sqliteQuoteText(table);
        const QString shadow = sqliteQuoteId(QStringLiteral("_bi_") + table);
        QStringList quoted, oldValues;
        for (const QString& c : cols) {
            quoted << sqliteQuoteId(c);
            oldValues << QStringLiteral("OLD.") + sqliteQuoteId(c);
        }
        // A new shadow table is made in one statement; an older one gets its missing columns all at once.
        const QStringList have = columns(QStringLiteral("_bi_") + table);
        if (have.isEmpty()) {
            exec(QStringLiteral("CREATE TABLE %1(seq INTEGER PRIMARY KEY%2%3)")
                     .arg(shadow, quoted.isEmpty() ? QString() : QStringLiteral(","), quoted.join(QLatin1Char(','))));
        } else {
            QStringList missing;
            for (const QString& c : cols)
                if (!have.contains(c, Qt::CaseInsensitive))
                    missing << sqliteQuoteId(c);
            addColumns(QStringLiteral("_bi_") + table, missing);
        }
        // vesk_held() notes the holder, so that the refusal can name it as an edit's refusal does. A row is held by
        // another session's edit lock, or by its open transaction's journal entry (locksByJournal). A replay
        // (vesk_tx() -1) is a transaction's own undo, a dead session's included: it puts back only rows its journal
        // names, which no other session changed since, and an edit lock taken on one meanwhile (a grid still showing
        // a row the transaction deleted) finds the row as it was, or gone, when the edit reads it. A transaction
        // whose latest entry on the number deleted its row holds nothing there (journalRowHeld).
        const QString lockedBy = QStringLiteral(
            "CASE WHEN vesk_tx()>=0 THEN vesk_held(coalesce((SELECT session FROM _locks WHERE tbl=%1 AND rid=OLD.rowid "
            "AND session<>vesk_session()), (SELECT t.session FROM _tx t WHERE t.session<>vesk_session() AND %2 LIMIT 1))) END")
                                     .arg(lit, journalRowHeld(lit, QStringLiteral("OLD.rowid"), QStringLiteral("t.txid")));
        const QString raise = QStringLiteral("SELECT RAISE(ABORT,'%1');").arg(QLatin1String(messages::lockedMarker));
        for (const char* op : {"UPDATE", "DELETE"})
            exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN %5 END")
                     .arg(hookName("lk", op, table), QLatin1String(op), t, lockedBy, raise));
        exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN vesk_tx()>0 BEGIN "
                            "INSERT INTO _journal(txid,tbl,op,rid) VALUES(vesk_tx(),%3,'I',NEW.rowid); END")
                 .arg(hookName("jn", "INSERT", table), t, lit));
        for (const char* op : {"UPDATE", "DELETE"}) {
            const QString image = cols.isEmpty() ? QString()
                : QStringLiteral("INSERT OR REPLACE INTO %1(seq,%2) VALUES(last_insert_rowid(),%3);")
                      .arg(shadow, quoted.join(QLatin1Char(',')), oldValues.join(QLatin1Char(',')));
            exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 WHEN vesk_tx()>0 BEGIN "
                                "INSERT INTO _journal(txid,tbl,op,rid) VALUES(vesk_tx(),%4,'%5',OLD.rowid); %6 END")
                     .arg(hookName("jn", op, table), QLatin1String(op), t, lit, QLatin1String(op).left(1), image));
        }
    }

    // Every changed row costs a write to each b-tree its hooks touch, all of them written again at the
    // statement's commit: the journal entry, which already names the row and its transaction, stands for the
    // row's lock instead of a lock row of its own.
    bool locksByJournal() const override { return true; }

    // BEGIN IMMEDIATE takes the file's one write lock.
    bool writesAlone() const override { return true; }

    int writeWorkRows(const QString& sql, const QVariantList& values, int perRun) override {
        releaseReadSnapshots();
        return writeSqliteWorkRows(writer_.handle, sql, values, perRun);
    }

    void dropHooks(const QString& table) override {
        for (const char* kind : {"lk", "jn"})
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(hookName(kind, op, table)));
    }

private:
    static QString hookName(const char* kind, const char* op, const QString& table) {
        return sqliteQuoteId(QStringLiteral("_%1%2_%3").arg(QLatin1String(kind), QChar::fromLatin1(op[0]).toLower(), table));
    }

    // One QSQLITE connection on the file with the native functions, collation and busy wait registered.
    struct Link {
        QString name;
        QSqlDatabase db;
        sqlite3* handle = nullptr;
        QHash<QString, std::shared_ptr<QSqlQuery>> cache;
        std::shared_ptr<SqliteStatements> statements;  // the native statements of readers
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
                appendErrorLog(log_, QStringLiteral("%1: %2").arg(file_, msg));
                throw EngineError(messages::unwritable(folder_), EngineError::Kind::Unwritable, msg);
            }
        }
        link.db = QSqlDatabase::database(link.name, false);
        const QVariant h = link.db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(h.data())) {
            disconnect(link);
            throw EngineError(QStringLiteral("O driver QSQLITE não expôs o banco SQLite."));
        }
        link.handle = *static_cast<sqlite3* const*>(h.data());
        link.statements = std::make_shared<SqliteStatements>(link.handle);
        try {
            registerSqliteFunctions(link.handle, state_.get());
        } catch (...) {
            disconnect(link);
            throw;
        }
    }

    void tune(Link& link) {
        if (const int rc = tuneSqliteConnection(link.handle); rc != SQLITE_OK)
            throwSqliteError(link.handle, rc, QStringLiteral("PRAGMA"));
    }

    static void disconnect(Link& link) {
        if (link.name.isEmpty())
            return;
        link.cache.clear();
        if (link.statements)
            link.statements->closeAll();  // readers still held elsewhere keep a closed set
        link.statements.reset();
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
    std::shared_ptr<QSqlQuery> statement(Link& link, const QString& sql) {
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
            q.bindValue(i, sqliteBindable(params.at(i)));
        if (!q.exec())
            fail(q.lastError(), sql);
    }

    // Every failure becomes a message for the user; the engine's text and the statement go to the error log.
    [[noreturn]] void fail(const QSqlError& e, const QString& sql) {
        const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        const int code = e.nativeErrorCode().toInt() & 0xFF;
        const QString detail = QStringLiteral("%1 [%2]").arg(text, sql.simplified().left(300));
        if (text.contains(QLatin1String(messages::lockedMarker))) {
            QString holder;
            if (!state_->lockHolder.isEmpty()) {
                const QByteArray session = std::exchange(state_->lockHolder, QByteArray());
                try {
                    const ResultSet who = select(QStringLiteral("SELECT label FROM _sessions WHERE session=?"),
                                                 {QString::fromUtf8(session)});
                    if (!who.rows.isEmpty())
                        holder = who.rows.first().first().toString();
                } catch (const EngineError&) {
                }
            }
            throw EngineError(messages::recordLocked(holder), EngineError::Kind::RecordLocked);
        }
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw EngineError(messages::busy(), EngineError::Kind::Busy, detail);
        if (code == SQLITE_CONSTRAINT) {
            // The key triggers raise the user's text themselves; the engine's own constraints do not.
            if (text.startsWith(messages::keyViolation(QString()).left(15)))
                throw EngineError(text, EngineError::Kind::KeyViolation);
            appendErrorLog(log_, detail);
            throw EngineError(messages::duplicateRow(), EngineError::Kind::KeyViolation, detail);
        }
        appendErrorLog(log_, detail);
        switch (code) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            throw EngineError(messages::damaged(folder_, tableOf(sql)), EngineError::Kind::Damaged, detail);
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            throw EngineError(messages::unwritable(folder_), EngineError::Kind::Unwritable, detail);
        case SQLITE_CANTOPEN:
            throw EngineError(messages::unwritable(folder_), EngineError::Kind::Unwritable, detail);
        case SQLITE_FULL:
            throw EngineError(messages::diskFull(folder_), EngineError::Kind::Storage, detail);
        case SQLITE_IOERR:
        case SQLITE_PROTOCOL:
            throw EngineError(messages::ioError(folder_), EngineError::Kind::Storage, detail);
        default:
            throw EngineError(messages::engineFailure(folder_, log_), EngineError::Kind::General, detail);
        }
    }

    QString file_;
    QString folder_;
    QString log_;
    std::unique_ptr<SqliteFunctionState> state_ = std::make_unique<SqliteFunctionState>();
    Link writer_;
    std::vector<std::unique_ptr<Link>> readers_;
    static constexpr size_t kMaxReadLinks = 8;
    struct ReadLinks : SqliteReadLinks {
        SqliteEngine* engine = nullptr;
        std::shared_ptr<SqliteStatements> freeFor(const SqliteRowReader* reader) override {
            if (!engine)
                throw EngineError(QStringLiteral("Conexão com o banco de dados fechada."));
            return engine->freeReadLink(reader);
        }
    };
    std::shared_ptr<ReadLinks> links_ = makeLinks(this);
    static std::shared_ptr<ReadLinks> makeLinks(SqliteEngine* engine) {
        auto links = std::make_shared<ReadLinks>();
        links->engine = engine;
        return links;
    }
    bool inWrite_ = false;
    bool durable_ = false;
    std::unique_ptr<PageReader> versionReader_;

    void endDurable() {
        if (durable_) {
            durable_ = false;
            exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
    }
};

}  // namespace

std::unique_ptr<Engine> openSqliteEngine(const QString& file, const QString& sessionId, const QString& folder,
                                         const QString& errorLog) {
    return std::make_unique<SqliteEngine>(file, sessionId, folder, errorLog);
}

}  // namespace db
