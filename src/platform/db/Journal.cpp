// Logical transactions: every change is written at once and its before-image journalled by the table's
// hooks in the same engine transaction. Commit forgets the journal (synced to disk); rollback replays it
// backwards. The journal lives in the database, so a session that dies keeps it for whoever clears it.
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/JournalHeld.h"

namespace db {

QString txIdList(const QList<TxId>& txs) {
    QStringList ids;
    for (TxId t : txs)
        ids << QString::number(t);
    return ids.join(QLatin1Char(','));
}

TxId Database::beginTransaction(const QString& connectionName) {
    d->payOwed();
    d->engine->exec(QStringLiteral("INSERT INTO _tx(session,connection,started) VALUES(?,?,?)"),
                    {d->sessionId, connectionName, QDateTime::currentDateTime().toString(Qt::ISODateWithMs)});
    const TxId tx = d->engine->lastInsertRowId();
    d->openTx << tx;
    return tx;
}

void Database::commit(TxId tx) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa para confirmar."));
    try {
        d->payOwed();  // an undo to a mark owed inside it goes first
        d->inWrite(
            [&] {
                d->forget({tx}, d->sessionId);
                d->relockOtherTransactions(tx);
            },
            Durability::Synced);
    } catch (const EngineError&) {
        // Refused: nothing of it is saved, now or with a later post (OwedUndo.cpp). The commit's refusal is what
        // its caller tells; the undo's own, when the engine refuses that too, only waits for room.
        d->owe(tx, std::nullopt);
        try {
            d->payOwed();
        } catch (const EngineError&) {
            os::logSwallowed("undoing a transaction whose commit was refused");
        }
        throw;
    }
    d->openTx.removeAll(tx);
}

void Database::rollback(TxId tx) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa para desfazer."));
    d->owe(tx, std::nullopt);
    d->payOwed();
}

void Database::Impl::undoWhole(TxId tx) {
    if (!openTx.contains(tx))
        return;
    engine->setStatementTransaction(0);
    inWrite([&] {
        undo({tx});
        forget({tx}, sessionId);
        relockOtherTransactions(tx);
    });
    openTx.removeAll(tx);
}

void Database::Impl::undo(const QList<TxId>& txs, qint64 afterSeq) {
    if (txs.isEmpty())
        return;
    engine->setStatementTransaction(kReplaying);  // the replay is not journalled, nor refused by its own reservations
    const QString ids = txIdList(txs);
    // A deleted row whose rowid another session has taken since comes back under a new rowid; earlier
    // entries of that row follow it there.
    QHash<QString, qint64> moved;
    QHash<QString, QStringList> columnsOf;
    const auto restoreEntries = [&](const QList<QVariantList>& rows) {
        for (int i = 0; i < rows.size(); ++i) {
            const int run = restoreRun(txs, rows, i, moved, columnsOf);
            if (run > 0) {
                i += run - 1;
                continue;
            }
            const QVariantList& e = rows.at(i);
            restoreEntry(e.at(0).toLongLong(), e.at(1).toString(), e.at(2).toString(), e.at(3).toLongLong(), moved, columnsOf);
        }
    };
    const auto entriesBetween = [&](qint64 low, qint64 top, int limit) {
        return engine->select(QStringLiteral("SELECT seq, tbl, op, rid FROM _journal WHERE txid IN (%1) AND seq>? AND seq<=? "
                                             "ORDER BY seq DESC%2")
                                  .arg(ids, limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString()),
                              {low, top})
            .rows;
    };
    // Backwards, a stretch at a time: the newest entry's table and kind, and how far down the entries keep
    // them, found by the engine without the entries being read here. A long stretch goes back whole in a few
    // set statements (JournalRuns.cpp); short ones are read a chunk at a time and go back entry by entry, in
    // runs where they can.
    constexpr int Chunk = 256, LongStretch = 64;
    qint64 top = engine->select(QStringLiteral("SELECT max(seq) FROM _journal WHERE txid IN (%1) AND seq>?").arg(ids), {afterSeq})
                     .rows.value(0).value(0).toLongLong();
    while (top > afterSeq) {
        const ResultSet newest = engine->select(QStringLiteral("SELECT tbl, op FROM _journal WHERE seq=?"), {top});
        const QString table = newest.rows.value(0).value(0).toString();
        const QString op = newest.rows.value(0).value(1).toString();
        const ResultSet below = engine->select(
            QStringLiteral("SELECT seq FROM _journal WHERE txid IN (%1) AND seq>? AND seq<? AND (tbl<>? OR op<>?) "
                           "ORDER BY seq DESC LIMIT 1")
                .arg(ids),
            {afterSeq, top, table, op});
        const qint64 low = below.rows.isEmpty() ? afterSeq : below.rows.first().first().toLongLong();
        const qint64 count = engine->select(QStringLiteral("SELECT count(*) FROM _journal WHERE txid IN (%1) AND seq>? AND seq<=?").arg(ids),
                                            {low, top})
                                 .rows.value(0).value(0).toLongLong();
        if (count >= LongStretch) {
            if (!restoreStretch(txs, table, op, {low + 1, top}, moved, columnsOf))
                restoreEntries(entriesBetween(low, top, 0));
            top = low;
            continue;
        }
        const QList<QVariantList> rows = entriesBetween(afterSeq, top, Chunk);
        if (rows.size() < Chunk) {
            restoreEntries(rows);
            break;
        }
        // A full chunk ends with the start of a stretch that may go on below it: that one is looked at whole.
        int cut = rows.size() - 1;
        while (cut > 1 && rows.at(cut - 1).at(1) == rows.last().at(1) && rows.at(cut - 1).at(2) == rows.last().at(2))
            --cut;
        restoreEntries(rows.mid(0, cut));
        top = rows.at(cut).at(0).toLongLong();
    }
    engine->setStatementTransaction(0);
}

void Database::Impl::restoreEntry(qint64 seq, const QString& table, const QString& op, qint64 journalRid,
                                  QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf) {
    const QString key = table + QLatin1Char('/') + QString::number(journalRid);
    const qint64 rid = moved.value(key, journalRid);
    if (!columnsOf.contains(table))
        columnsOf.insert(table, engine->columns(table));
    if (columnsOf.value(table).isEmpty())
        return;  // dropped since: nothing to restore
    QStringList quoted;
    for (const QString& c : columnsOf.value(table))
        quoted << quoteIdentifier(c);
    const QString cols = quoted.join(QLatin1Char(','));
    const QString t = quoteIdentifier(table);
    const QString shadow = quoteIdentifier(QStringLiteral("_bi_") + table);
    const auto restore = [&] {
        if (op == QLatin1String("I")) {
            engine->exec(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(t), {rid});
        } else if (op == QLatin1String("U")) {
            engine->exec(QStringLiteral("INSERT OR REPLACE INTO %1(rowid,%2) SELECT ?,%2 FROM %3 WHERE seq=?")
                             .arg(t, cols, shadow),
                         {rid, seq});
        } else {
            const bool taken =
                !engine->select(QStringLiteral("SELECT 1 FROM %1 WHERE rowid=?").arg(t), {rid}).rows.isEmpty();
            if (taken) {
                engine->exec(QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3 WHERE seq=?").arg(t, cols, shadow), {seq});
                moved.insert(key, engine->lastInsertRowId());
            } else {
                engine->exec(QStringLiteral("INSERT INTO %1(rowid,%2) SELECT ?,%2 FROM %3 WHERE seq=?").arg(t, cols, shadow),
                             {rid, seq});
            }
        }
    };
    // One entry that cannot go back (its key taken meanwhile by a statement of an older program, say) must
    // not keep the rest from being undone, nor the folder from opening: its before-image is kept with the
    // engine's message in _recovery, and the next start says so.
    // Each restore is one statement, and a refused statement undoes itself, so nothing of it is left.
    try {
        restore();
    } catch (const EngineError& refused) {
        if (refused.endsTheWrite())
            throw;
        keepUnrestored(table, rid, op, seq, refused);
    }
}

void Database::Impl::keepUnrestored(const QString& table, qint64 rid, const QString& op, qint64 seq, const EngineError& e) {
    QJsonObject image;
    if (op != QLatin1String("I")) {
        const ResultSet rs = engine->select(
            QStringLiteral("SELECT * FROM %1 WHERE seq=?").arg(quoteIdentifier(QStringLiteral("_bi_") + table)), {seq});
        if (!rs.rows.isEmpty())
            for (int i = 0; i < rs.columns.size(); ++i)
                if (rs.columns.at(i) != QLatin1String("seq"))
                    image.insert(rs.columns.at(i), QJsonValue::fromVariant(rs.rows.first().at(i)));
    }
    engine->exec(QStringLiteral("INSERT INTO _recovery(tbl,rid,op,image,message,at) VALUES(?,?,?,?,?,?)"),
                 {table, rid, op, QString::fromUtf8(QJsonDocument(image).toJson(QJsonDocument::Compact)),
                  e.detail().isEmpty() ? e.message() : e.message() + QStringLiteral(" | ") + e.detail(),
                  QDateTime::currentDateTime().toString(Qt::ISODate)});
}

QString Database::recoveryNotice() {
    const int n = d->engine->select(QStringLiteral("SELECT count(*) FROM _recovery WHERE shown=0")).rows.first().first().toInt();
    if (n == 0)
        return {};
    d->engine->exec(QStringLiteral("UPDATE _recovery SET shown=1 WHERE shown=0"));
    return messages::recoveredImages(n, d->shownFolder());
}

void Database::Impl::forget(const QList<TxId>& txs, const QString& session) {
    if (txs.isEmpty())
        return;
    const QString ids = txIdList(txs);
    const ResultSet tables =
        engine->select(QStringLiteral("SELECT DISTINCT tbl FROM _journal WHERE txid IN (%1) AND op<>'I'").arg(ids));
    // When these transactions' entries are the whole journal (no other transaction open anywhere: one
    // workstation's long run), every image of their tables is theirs, and those tables and the journal are
    // emptied whole: their pages are freed rather than each rewritten row by row. Only where this write
    // excludes every other, so that no other transaction's entry can come in meanwhile.
    const bool whole = engine->writesAlone() &&
                       engine->select(QStringLiteral("SELECT 1 FROM _journal WHERE txid NOT IN (%1) LIMIT 1").arg(ids)).rows.isEmpty();
    // A table's images of these transactions lie between their first and last entries: the walk goes over
    // those, each entry found by its number, rather than over all of these transactions' entries per table.
    const QVariantList span =
        engine->select(QStringLiteral("SELECT min(seq), max(seq) FROM _journal WHERE txid IN (%1)").arg(ids)).rows.value(0);
    for (const QVariantList& r : tables.rows) {
        const QString table = r.first().toString();
        if (engine->columns(QStringLiteral("_bi_") + table).isEmpty())
            continue;
        if (whole) {
            engine->exec(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(QStringLiteral("_bi_") + table)));
            continue;
        }
        engine->exec(QStringLiteral("DELETE FROM %1 AS b WHERE b.seq BETWEEN ? AND ? AND EXISTS(SELECT 1 FROM _journal j "
                                    "WHERE j.seq=b.seq AND j.txid IN (%2))")
                         .arg(quoteIdentifier(QStringLiteral("_bi_") + table), ids),
                     span.mid(0, 2));
    }
    // The locks of the rows these transactions changed, whichever edit or statement of their session took them
    // (by number: an edit's lock on a row a statement then deleted goes too). Never another session's: where the
    // journal entries lock the rows, an edit of another session may have written its lock row just before these
    // transactions ended (it then finds no entry and keeps its edit), or hold a row that took the number of a row
    // these transactions deleted.
    engine->exec(QStringLiteral("DELETE FROM _locks WHERE txid IN (%1) OR (txid=0 AND session=? AND EXISTS("
                                "SELECT 1 FROM _journal j WHERE j.tbl=_locks.tbl AND j.rid=_locks.rid AND j.txid IN (%1)))")
                     .arg(ids),
                 {session});
    engine->exec(whole ? QStringLiteral("DELETE FROM _journal") : QStringLiteral("DELETE FROM _journal WHERE txid IN (%1)").arg(ids));
    engine->exec(QStringLiteral("DELETE FROM _tx WHERE txid IN (%1)").arg(ids));
    // A row another dataset of this session still edits keeps its lock to that edit's end.
    if (session == sessionId)
        relockOpenEdits();
}

// Both connections of a session may change one row; when one transaction ends, rows the other still has
// changed stay locked for it (by its journal entries themselves, where they lock).
void Database::Impl::relockOtherTransactions(TxId ended) {
    if (openTx.size() < 2 || engine->locksByJournal())
        return;
    QList<TxId> others = openTx;
    others.removeAll(ended);
    engine->exec(QStringLiteral("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) "
                                "SELECT tbl, rid, ?, txid FROM _journal WHERE txid IN (%1)")
                     .arg(txIdList(others)),
                 {sessionId});
}

void Database::Impl::releaseEditLock(const QString& table, qint64 rowId) {
    if (openTx.isEmpty()) {
        engine->exec(QStringLiteral("DELETE FROM _locks WHERE tbl=? AND rid=? AND session=? AND txid=0"),
                     {table, rowId, sessionId});
        return;
    }
    engine->exec(QStringLiteral("DELETE FROM _locks WHERE tbl=? AND rid=? AND session=? AND txid=0 AND NOT EXISTS("
                                "SELECT 1 FROM _tx t WHERE t.txid IN (%1) AND %2)")
                     .arg(txIdList(openTx), journalRowHeld(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("t.txid"))),
                 {table, rowId, sessionId, table, rowId});
}

}  // namespace db
