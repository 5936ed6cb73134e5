// Record locks of sessions and the recovery of dead sessions. A lock row names its session; a session is
// alive while its process holds the flock on its ".LCK" file, so a lock of a dead process never blocks
// anyone for long: whoever meets it clears the dead session first.
#include <QDir>
#include <QHash>
#include <QSet>

#include <iterator>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/JournalHeld.h"
#include "platform/os/SwallowedError.h"

namespace db {

void Database::lockRow(const QString& table, qint64 rowId, TxId /*tx: a change binds the lock to its transaction*/) {
    d->payOwed();
    const QString t = d->canonical(table);
    QString holder;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (d->insertEditLock(t, rowId)) {
            d->editBegun(t, rowId);
            return;
        }
        QString session =
            d->engine->select(QStringLiteral("SELECT session FROM _locks WHERE tbl=? AND rid=?"), {t, rowId}).rows.value(0).value(0).toString();
        if (session.isEmpty())
            session = d->journalHolder(t, rowId);
        if (session.isEmpty())
            continue;  // released meanwhile
        if (session == d->sessionId) {
            d->editBegun(t, rowId);
            return;  // a process never blocks itself
        }
        if (!d->recoverSession(session)) {
            const ResultSet who = d->engine->select(QStringLiteral("SELECT label FROM _sessions WHERE session=?"), {session});
            holder = who.rows.isEmpty() ? QString() : who.rows.first().first().toString();
            break;
        }
    }
    throw EngineError(messages::recordLocked(holder), EngineError::Kind::RecordLocked);
}

// One statement: where journal entries lock rows, the lock row goes in only when no other session's open transaction
// holds the row, so no statement of that transaction ever meets a lock row that is about to go again.
bool Database::Impl::insertEditLock(const QString& table, qint64 rowId) {
    if (!engine->locksByJournal())
        return engine->exec(QStringLiteral("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES(?,?,?,0)"),
                            {table, rowId, sessionId}) == 1;
    return engine->exec(QStringLiteral("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) SELECT ?,?,?,0 WHERE NOT EXISTS("
                                       "SELECT 1 FROM _tx t WHERE t.session<>? AND %1)")
                            .arg(journalRowHeld(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("t.txid"))),
                        {table, rowId, sessionId, sessionId, table, rowId}) == 1;
}

void Database::Impl::editBegun(const QString& table, qint64 rowId) { ++editsOpen[{table, rowId}]; }

bool Database::Impl::lastEdit(const QString& table, qint64 rowId) const {
    const auto it = editsOpen.find({table, rowId});
    return it == editsOpen.end() || it->second <= 1;
}

bool Database::Impl::editEnded(const QString& table, qint64 rowId) {
    const auto it = editsOpen.find({table, rowId});
    if (it == editsOpen.end())
        return true;
    if (--it->second > 0)
        return false;
    editsOpen.erase(it);
    return true;
}

void Database::Impl::relockOpenEdits() {
    for (const auto& [row, edits] : editsOpen)
        engine->exec(QStringLiteral("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES(?,?,?,0)"),
                     {row.first, row.second, sessionId});
}

// Where the journal entries of open transactions lock their rows (Engine::locksByJournal), the other session
// whose open transaction holds the row (JournalHeld.h); empty when none does.
QString Database::Impl::journalHolder(const QString& table, qint64 rowId) {
    if (!engine->locksByJournal())
        return {};
    return engine
        ->select(QStringLiteral("SELECT t.session FROM _tx t WHERE t.session<>? AND %1 LIMIT 1")
                     .arg(journalRowHeld(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("t.txid"))),
                 {sessionId, table, rowId})
        .rows.value(0).value(0).toString();
}

void Database::releaseRow(const QString& table, qint64 rowId) {
    const QString t = d->findTable(table);
    if (t.isEmpty())
        return;
    if (!d->editEnded(t, rowId))
        return;
    try {
        d->releaseEditLock(t, rowId);
    } catch (const EngineError& e) {
        // The edit ends all the same (a cancel on a full disk); its lock row goes with the owed undos.
        if (!e.endsTheWrite())
            throw;
        d->oweRelease(t, rowId);
    }
}

QList<qint64> Database::lockRows(const QString& table, const QString& where, const QVariantList& params) {
    const QString t = d->canonical(table);
    QList<qint64> rows;
    for (const QVariantList& r : d->engine->select(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(t, where), params).rows)
        rows << r.value(0).toLongLong();
    QList<qint64> locked;
    try {
        for (const qint64 row : std::as_const(rows)) {
            lockRow(t, row);
            locked << row;
        }
    } catch (...) {
        for (const qint64 row : std::as_const(locked)) {
            try {
                releaseRow(t, row);
            } catch (...) {
                os::logSwallowed("releasing a row locked before another session's lock refused the rest");
            }
        }
        throw;
    }
    return rows;
}

QList<Database::HeldRow> Database::rowsHeldElsewhere(const QString& table, const QStringList& columns,
                                                     const QString& where, const QVariantList& params) {
    const QString t = d->canonical(table);
    // Few rows at any time: those other workstations edit, or changed in their open transactions.
    QHash<qint64, QString> holders;
    for (const QVariantList& r :
         d->engine->select(QStringLiteral("SELECT rid, session FROM _locks WHERE tbl=? AND session<>?"), {t, d->sessionId}).rows)
        holders.insert(r.value(0).toLongLong(), r.value(1).toString());
    if (d->engine->locksByJournal()) {
        const ResultSet journalled = d->engine->select(
            QStringLiteral("SELECT DISTINCT o.rid, x.session FROM _journal o JOIN _tx x ON x.txid=o.txid WHERE o.tbl=? AND "
                           "x.session<>? AND %1")
                .arg(journalRowHeld(QStringLiteral("o.tbl"), QStringLiteral("o.rid"), QStringLiteral("o.txid"))),
            {t, d->sessionId});
        for (const QVariantList& r : journalled.rows)
            holders.insert(r.value(0).toLongLong(), r.value(1).toString());
    }
    if (holders.isEmpty())
        return {};
    QHash<QString, QString> labels;  // the live holders, by session
    QSet<QString> dead;
    for (auto it = holders.begin(); it != holders.end();) {
        const QString session = it.value();
        if (!labels.contains(session) && !dead.contains(session)) {
            d->payOwed();
            if (d->recoverSession(session))
                dead.insert(session);
            else
                labels.insert(session, d->engine->select(QStringLiteral("SELECT label FROM _sessions WHERE session=?"), {session})
                                           .rows.value(0).value(0).toString());
        }
        it = dead.contains(session) ? holders.erase(it) : std::next(it);
    }
    QList<HeldRow> held;
    const QList<qint64> rows = holders.keys();
    constexpr qsizetype RowsPerStatement = 500;  // bound values every engine takes in one statement
    for (qsizetype i = 0; i < rows.size(); i += RowsPerStatement) {
        const QList<qint64> part = rows.mid(i, RowsPerStatement);
        QVariantList values = params;
        for (const qint64 row : part)
            values << row;
        const QString sql = QStringLiteral("SELECT rowid%1 FROM %2 WHERE (%3) AND rowid IN (%4)")
                                .arg(columns.isEmpty() ? QString() : QLatin1Char(',') + columns.join(QLatin1Char(',')), t, where,
                                     QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        for (const QVariantList& r : d->engine->select(sql, values).rows)
            held.append({r.mid(1), labels.value(holders.value(r.value(0).toLongLong()))});
    }
    return held;
}

int Database::recoverDeadSessions() { return d->recoverDead(); }

int Database::Impl::recoverDead() {
    QSet<QString> sessions;
    const ResultSet known = engine->select(QStringLiteral(
        "SELECT session FROM _sessions UNION SELECT session FROM _tx UNION SELECT DISTINCT session FROM _locks"));
    for (const QVariantList& r : known.rows)
        sessions.insert(r.first().toString());
    // Lock files of sessions that died before writing anything.
    const QStringList files = QDir(folder + QStringLiteral("sessions")).entryList({QStringLiteral("vs-*.LCK")}, QDir::Files);
    for (const QString& f : files)
        sessions.insert(f.chopped(4));
    sessions.remove(sessionId);
    int cleared = 0;
    for (const QString& s : std::as_const(sessions))
        if (recoverSession(s))
            ++cleared;
    return cleared;
}

bool Database::Impl::recoverSession(const QString& session) {
    if (session == sessionId || session.isEmpty())
        return false;
    SessionLock dead;
    if (engine->keepsSessions()) {
        if (!engine->claimDeadSession(session))
            return false;  // alive
    } else {
        dead = SessionLock::tryTakeOver(sessionFile(session));
        if (!dead.held())
            return false;  // alive
    }
    inWrite(
        [&] {
            // Its locks go first, so the replay is not refused by them.
            engine->exec(QStringLiteral("DELETE FROM _locks WHERE session=?"), {session});
            QList<TxId> txs;
            for (const QVariantList& r :
                 engine->select(QStringLiteral("SELECT txid FROM _tx WHERE session=?"), {session}).rows)
                txs << r.first().toLongLong();
            undo(txs);
            forget(txs, session);
            dropRunTables(session);
            engine->exec(QStringLiteral("DELETE FROM _sessions WHERE session=?"), {session});
        },
        Durability::Synced);
    if (engine->keepsSessions())
        engine->releaseSession(session);
    dead.remove();
    return true;
}

}  // namespace db
