#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/FolderCheck.h"
#include "platform/db/PostgresEngine.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Storage.h"

namespace db {

QString quoteIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

int ResultSet::column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// --- Impl: names and declarations ---------------------------------------------------------------------------

QString Database::Impl::findTable(const QString& name) {
    const QString base = baseTableName(name);
    const QString key = base.toLower();
    if (auto it = names.constFind(key); it != names.constEnd())
        return *it;
    // A session reaches dozens of tables: one list of them all costs a server one statement instead of a
    // lookup (planned over the catalog) per table. A table made later by another process is still asked
    // for by name below.
    if (!namesListed) {
        namesListed = true;
        const ResultSet all = engine->select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
        for (const QVariantList& row : all.rows) {
            const QString stored = row.first().toString();
            names.insert(stored.toLower(), stored);
        }
        if (auto it = names.constFind(key); it != names.constEnd())
            return *it;
        return {};
    }
    const ResultSet rs = engine->select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {base});
    if (rs.rows.isEmpty())
        return {};
    const QString stored = rs.rows.first().first().toString();
    names.insert(key, stored);
    return stored;
}

QString Database::Impl::canonical(const QString& name) {
    const QString stored = findTable(name);
    if (stored.isEmpty())
        throw EngineError(messages::noSuchTable(name), EngineError::Kind::NotFound);
    return stored;
}

QString Database::Impl::stampKey(const QString& name) {
    auto it = stampKeys.constFind(name);
    if (it == stampKeys.constEnd()) {
        if (stampKeys.size() >= 1024)  // names made up at run time (work tables) must not pile up
            stampKeys.clear();
        it = stampKeys.insert(name, baseTableName(name).toLower());
    }
    const QString key = *it;
    if (!names.contains(key))
        canonical(name);  // finds it (and remembers it), or throws NotFound
    return key;
}

const TableDef* Database::Impl::declaration(const QString& storedName) {
    const QString key = baseTableName(storedName).toLower();
    if (auto it = runtime.find(key); it != runtime.end())
        return &it->second;
    if (!options.schema)
        return nullptr;
    if (const TableDef* t = options.schema->table(storedName); t && !t->isWorkTable())
        return t;
    if (const TableDef* w = options.schema->workTableFor(storedName)) {
        // A work table of an earlier run (the ct_ selection survives a restart): its declaration under its name.
        return &runtime.insert_or_assign(key, w->renamed(baseTableName(storedName))).first->second;
    }
    return nullptr;
}

// --- open and close -----------------------------------------------------------------------------------------

Database::Database() : d(std::make_unique<Impl>()) {}

std::unique_ptr<Database> Database::open(const Options& options) {
    std::unique_ptr<Database> db(new Database());
    Impl& d = *db->d;
    d.options = options;
    if (options.folder.isEmpty())
        throw EngineError(QStringLiteral("Pasta de dados não informada."));
    const QString absolute = QDir::cleanPath(QFileInfo(options.folder).absoluteFilePath());
    const QString shown = QDir::toNativeSeparators(absolute);
    d.folder = absolute + QLatin1Char('/');
    // What the file system and the file's header tell is checked before anything is written, so a wrong
    // folder or a file that is not a database is left exactly as it was.
    checkDataFolder(shown, db->databaseFile());
    d.sessionId = QStringLiteral("vs-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    d.madeSessionsFolder = !QFileInfo::exists(d.folder + QStringLiteral("sessions"));
    if (!QDir().mkpath(d.folder + QStringLiteral("sessions")))
        throw EngineError(messages::folderReadOnly(shown), EngineError::Kind::Unwritable);
    std::optional<Options::Server> server;
    if (!options.server.name.isEmpty())
        server = options.server;
    else
        server = testServerFor(absolute);
    // On a server the session's liveness is the server's (an advisory lock of its connection).
    if (!server)
        d.sessionLock = SessionLock::acquire(d.sessionFile(d.sessionId));
    try {
        d.engine = server ? openPostgresEngine(*server, d.sessionId, options.errorLog, options.onConnectionLost)
                          : openSqliteEngine(db->databaseFile(), d.sessionId, shown, options.errorLog);
        // Before the first write: a folder another program of this version is bringing up to date holds its
        // write for as long as that takes, longer than a write waits for another.
        if (d.mayNeedUpgrade())
            d.waitForUpgradeLock();
        d.createInternalTables();
        d.inWrite([&] {
            d.engine->exec(QStringLiteral("INSERT OR REPLACE INTO _sessions(session,label,pid,started) VALUES(?,?,?,?)"),
                           {d.sessionId, options.sessionLabel, QCoreApplication::applicationPid(),
                            QDateTime::currentDateTime().toString(Qt::ISODate)});
        });
        db->recoverDeadSessions();
        d.applySchema();
        db->protectTables();
        d.upgradeLock.release();
        d.engine->releaseUpgradeTurn();
    } catch (...) {
        // Nothing more is written to a folder that failed to open: the engine goes, and with it this session.
        d.openFailed = true;
        throw;
    }
    return db;
}

Database::~Database() {
    if (!d->engine || d->openFailed) {
        // Never opened, or failed on the way: no statement may run. A session that reached the engine leaves
        // its file unlocked, so the next start clears whatever it wrote; one that did not has nothing to clear.
        d->connections.clear();
        const bool wrote = d->engine != nullptr;
        d->engine.reset();
        if (!wrote)
            d->sessionLock.remove();
        // A folder that failed to open keeps no trace of the attempt: the sessions folder made for it goes
        // when nothing was left in it.
        if (d->madeSessionsFolder)
            QDir().rmdir(d->folder + QStringLiteral("sessions"));
        return;
    }
    try {
        closeAll();
        d->connections.clear();
        // What no commit saved goes, with any undo still owed; refused, it is left to the recovery of the next
        // start (below), never saved.
        for (TxId tx : std::as_const(d->openTx))
            d->owe(tx, std::nullopt);
        d->payOwed();
        d->inWrite([&] {
            d->dropRunTables(d->sessionId);
            d->engine->exec(QStringLiteral("DELETE FROM _locks WHERE session=?"), {d->sessionId});
            d->engine->exec(QStringLiteral("DELETE FROM _sessions WHERE session=?"), {d->sessionId});
        });
        d->engine.reset();
        d->sessionLock.remove();
    } catch (const std::exception& e) {
        // A destructor cannot report; the session's file stays locked until the process ends, after which
        // the next start rolls back and frees what was left.
        qWarning("db: closing the data folder failed: %s", e.what());
    } catch (const ConnectionLost&) {
        // The server already ended the session: the next session to meet its rows recovers them.
    }
}

QString Database::folder() const { return d->folder; }
QString Database::sessionId() const { return d->sessionId; }

void Database::setSessionLabel(const QString& label) {
    d->inWrite([&] { d->engine->exec(QStringLiteral("UPDATE _sessions SET label=? WHERE session=?"), {label, d->sessionId}); });
}
QString Database::runTableName(const QString& name) const { return baseTableName(name) + Impl::runTableSuffix(d->sessionId); }
QString Database::databaseFile() const { return d->folder + QLatin1String(FileName); }

void Database::Impl::createInternalTables() {
    inWrite([&] {
        const char* ddl[] = {
            "CREATE TABLE IF NOT EXISTS _meta(key TEXT PRIMARY KEY, value)",
            "CREATE TABLE IF NOT EXISTS _sessions(session TEXT PRIMARY KEY, label TEXT, pid INTEGER, started TEXT)",
            "CREATE TABLE IF NOT EXISTS _tx(txid INTEGER PRIMARY KEY AUTOINCREMENT, session TEXT, connection TEXT, "
            "started TEXT)",
            "CREATE TABLE IF NOT EXISTS _journal(seq INTEGER PRIMARY KEY, txid INTEGER, tbl TEXT, op TEXT, rid INTEGER)",
            // Indexed for its look-ups: the end of an edit asks for one row, a commit or rollback for one
            // transaction; without them a batch of posts next to an open transaction grows quadratic.
            "CREATE INDEX IF NOT EXISTS _journal_tx ON _journal(txid)",
            "CREATE TABLE IF NOT EXISTS _locks(tbl TEXT, rid INTEGER, session TEXT, txid INTEGER, "
            "PRIMARY KEY(tbl, rid)) WITHOUT ROWID",
            "CREATE INDEX IF NOT EXISTS _locks_session ON _locks(session, txid)",
            // Before-images a rollback or a recovery could not put back, with the engine's message.
            "CREATE TABLE IF NOT EXISTS _recovery(id INTEGER PRIMARY KEY, tbl TEXT, rid INTEGER, op TEXT, image TEXT, "
            "message TEXT, at TEXT, shown INTEGER DEFAULT 0)",
        };
        for (const char* sql : ddl)
            engine->exec(QString::fromLatin1(sql));
        // Nothing here may cost more beside a large open transaction of another workstation: every open runs it
        // under the file's write lock. Where the journal locks rows, a row's entries are looked up per open
        // transaction: one probe each, however often the row changed in it (a counter row, thousands of times
        // in a long run); the (tbl, rid) index of older folders goes (once).
        if (engine->locksByJournal()) {
            engine->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS _journal_rowtx ON _journal(tbl, rid, txid)"));
            engine->exec(QStringLiteral("DROP INDEX IF EXISTS _journal_row"));
        } else {
            engine->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS _journal_row ON _journal(tbl, rid)"));
        }
    });
}

void Database::Impl::waitForUpgradeLock() {
    const QString path = folder + QStringLiteral("sessions/upgrade.lock");
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        if (engine->keepsSessions()) {
            if (engine->tryTakeUpgradeTurn())
                return;
        } else {
            upgradeLock = SessionLock::tryTake(path);
            if (upgradeLock.held())
                return;
        }
        // Another program opening an up-to-date folder holds it for a moment: only a longer wait is told.
        if (options.onWaiting && waiting.elapsed() >= 300 && !options.onWaiting({}))
            throw EngineError(options.server.name.isEmpty() ? messages::upgradeAbandoned(shownFolder())
                                                            : messages::serverUpgradeAbandoned(options.server.name),
                              EngineError::Kind::Busy);
        QThread::msleep(options.onWaiting ? 100 : 20);
    }
}

// --- statements ----------------------------------------------------------------------------------------------

void Database::retryPastDeadLocks(const std::function<void()>& write) {
    try {
        write();
    } catch (const EngineError& e) {
        if (e.kind() != EngineError::Kind::RecordLocked || recoverDeadSessions() == 0)
            throw;
        write();
    }
}

int Database::exec(const QString& sql, const QVariantList& params, TxId tx) {
    d->payOwed();
    int n = 0;
    retryPastDeadLocks([&] {
        d->engine->setStatementTransaction(tx);
        try {
            n = d->engine->exec(sql, params);
            ++d->writes;
        } catch (...) {
            d->engine->setStatementTransaction(0);
            throw;
        }
        d->engine->setStatementTransaction(0);
    });
    return n;
}

ResultSet Database::select(const QString& sql, const QVariantList& params) { return d->engine->select(sql, params); }

std::unique_ptr<RowReader> Database::read(const QString& sql, const QVariantList& params, Reading reading) {
    return d->engine->read(sql, params, reading);
}

qint64 Database::lastInsertRowId() const { return d->engine->lastInsertRowId(); }

bool Database::sortCostsAsMuchAsSeek() const { return d->engine->sortCostsAsMuchAsSeek(); }

std::optional<qint64> Database::estimateRows(const QString& table, const QString& sql, const QVariantList& params) {
    return d->engine->estimateRows(d->canonical(table), sql, params);
}

quint64 Database::changeStamp() {
    const qint64 version = d->engine->dataVersion();
    if (version != d->dataVersion) {
        d->dataVersion = version;
        ++d->writes;
    }
    return d->writes;
}

quint64 Database::changeStamp(const QString& table) {
    const QString key = d->stampKey(table);
    const qint64 version = d->engine->tableVersion(d->names.value(key));
    Impl::TableStamp& s = d->tableStamps[key];
    if (version != s.version) {
        s.version = version;
        ++s.moves;
    }
    // Both only grow: their sum moves whenever either does.
    return d->writes + s.moves;
}

quint64 Database::knownChangeStamp(const QString& table) {
    const auto it = d->tableStamps.constFind(d->stampKey(table));
    return d->writes + (it == d->tableStamps.constEnd() ? 0 : it->moves);
}

QStringList Database::keyQuantiles(const QString& table, const QString& column, bool folded) {
    return d->engine->keyQuantiles(d->canonical(table), column, folded);
}

// --- connections ---------------------------------------------------------------------------------------------

Connection& Database::connection(const QString& name) {
    const QString key = name.toLower();
    auto it = d->connections.find(key);
    if (it == d->connections.end()) {
        const bool transactional = key == QLatin1String("conecdbvesk") || key == QLatin1String("conecdbvesk2");
        it = d->connections.emplace(key, std::make_unique<Connection>(*this, name, transactional)).first;
    }
    return *it->second;
}

void Database::closeAll() {
    for (auto& [key, c] : d->connections)
        c->close();
}

}  // namespace db
