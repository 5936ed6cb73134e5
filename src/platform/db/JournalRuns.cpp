// A rollback's stretches and runs: consecutive journal entries of one table and one kind go back in a few set
// statements over all of them, so a large rollback costs passes over its journal rather than a statement per
// row. Should one of them be refused, its statements are undone and its entries go back one by one.
#include <QSet>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

constexpr int MinRun = 8;

}  // namespace

bool Database::Impl::restoreStretch(const QList<TxId>& txs, const QString& table, const QString& op,
                                    const QVariantList& range, QHash<QString, qint64>& moved,
                                    QHash<QString, QStringList>& columnsOf) {
    // A row of the table already back under a new rowid: entry by entry, so that its entries follow it. A row
    // deleted twice in the stretch makes its statement fail on the rowid, which sends it entry by entry too.
    const QString prefix = table + QLatin1Char('/');
    for (auto it = moved.keyBegin(); it != moved.keyEnd(); ++it)
        if (it->startsWith(prefix))
            return false;
    return restoreRange(txs, table, op, range, moved, columnsOf);
}

int Database::Impl::restoreRun(const QList<TxId>& txs, const QList<QVariantList>& entries, int from,
                               QHash<QString, qint64>& moved, QHash<QString, QStringList>& columnsOf) {
    const QString table = entries.at(from).at(1).toString();
    const QString op = entries.at(from).at(2).toString();
    // A row deleted twice (another session took its rowid in between and this transaction deleted that row
    // too) ends the run: its older image comes back by itself, under a new rowid.
    QSet<qint64> deleted;
    int end = from;
    while (end < entries.size() && entries.at(end).at(1).toString() == table && entries.at(end).at(2).toString() == op
           && !moved.contains(table + QLatin1Char('/') + entries.at(end).at(3).toString())) {
        if (op == QLatin1String("D")) {
            const qint64 rid = entries.at(end).at(3).toLongLong();
            if (deleted.contains(rid))
                break;
            deleted.insert(rid);
        }
        ++end;
    }
    if (end - from < MinRun)
        return 0;
    // The run is every journal entry of these transactions between its first and last sequence numbers.
    return restoreRange(txs, table, op, {entries.at(end - 1).at(0), entries.at(from).at(0)}, moved, columnsOf) ? end - from : 0;
}

bool Database::Impl::restoreRange(const QList<TxId>& txs, const QString& table, const QString& op,
                                  const QVariantList& range, QHash<QString, qint64>& moved,
                                  QHash<QString, QStringList>& columnsOf) {
    if (op != QLatin1String("U") && op != QLatin1String("I") && op != QLatin1String("D"))
        return false;
    if (!columnsOf.contains(table))
        columnsOf.insert(table, engine->columns(table));
    const QStringList columns = columnsOf.value(table);
    if (columns.isEmpty())
        return false;
    const QString t = quoteIdentifier(table);
    try {
        if (op == QLatin1String("D")) {
            restoreDeletedRun(txs, table, columns, range, moved, columnsOf);
        } else if (op == QLatin1String("I")) {
            engine->exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rid FROM _journal WHERE txid IN (%2) "
                                        "AND seq BETWEEN ? AND ?)")
                             .arg(t, txIdList(txs)),
                         range);
        } else {
            // Every row of the run must still be there (its lock kept it); otherwise row by row, which puts
            // back what is missing.
            const QString ids = txIdList(txs);
            if (engine->select(QStringLiteral("SELECT count(*) FROM _journal j WHERE j.txid IN (%1) AND j.seq BETWEEN ? AND ? "
                                              "AND NOT EXISTS(SELECT 1 FROM %2 WHERE rowid=j.rid)")
                                   .arg(ids, t),
                               range)
                    .rows.value(0).value(0).toLongLong()
                > 0)
                return false;
            // A row changed several times in the run ends with its oldest image. Only the values that differ
            // are written, a column at a time, so an index whose columns kept their values is left alone.
            const QString oldest = QStringLiteral("(SELECT rid, min(seq) AS seq FROM _journal WHERE txid IN (%1) AND seq BETWEEN ? AND ? "
                                                  "GROUP BY rid) j JOIN %2 b ON b.seq=j.seq")
                                       .arg(ids, quoteIdentifier(QStringLiteral("_bi_") + table));
            engine->exec(QStringLiteral("SAVEPOINT vesk_restore_run"));
            try {
                for (const QString& c : columns) {
                    const QString q = quoteIdentifier(c);
                    engine->exec(QStringLiteral("UPDATE %1 SET %2=s.v FROM (SELECT j.rid AS rid, b.%2 AS v FROM %3) AS s "
                                                "WHERE %1.rowid=s.rid AND %1.%2 COLLATE BINARY IS NOT s.v")
                                     .arg(t, q, oldest),
                                 range);
                }
            } catch (...) {
                engine->exec(QStringLiteral("ROLLBACK TO vesk_restore_run"));
                engine->exec(QStringLiteral("RELEASE vesk_restore_run"));
                throw;
            }
            engine->exec(QStringLiteral("RELEASE vesk_restore_run"));
        }
    } catch (const EngineError& refused) {
        if (refused.endsTheWrite())
            throw;
        return false;
    }
    return true;
}

// The rows go back under their own rowids in one INSERT ... SELECT from their before-images. A rowid that
// another session has taken since keeps that session's row: those few come back after the rest, one by one
// under new rowids (restoreEntry notes where, for the run's earlier entries), so none of them can take a
// rowid the statement is about to put back.
void Database::Impl::restoreDeletedRun(const QList<TxId>& txs, const QString& table, const QStringList& columns,
                                       const QVariantList& range, QHash<QString, qint64>& moved,
                                       QHash<QString, QStringList>& columnsOf) {
    const QString ids = txIdList(txs);
    const QString t = quoteIdentifier(table);
    const ResultSet taken = engine->select(
        QStringLiteral("SELECT j.seq, j.rid FROM _journal j WHERE j.txid IN (%1) AND j.seq BETWEEN ? AND ? "
                       "AND EXISTS(SELECT 1 FROM %2 x WHERE x.rowid=j.rid) ORDER BY j.seq DESC")
            .arg(ids, t),
        range);
    QStringList quoted, images;
    for (const QString& c : columns) {
        quoted << quoteIdentifier(c);
        images << QStringLiteral("b.") + quoteIdentifier(c);
    }
    engine->exec(QStringLiteral("INSERT INTO %1(rowid,%2) SELECT j.rid,%3 FROM _journal j JOIN %4 b ON b.seq=j.seq "
                                "WHERE j.txid IN (%5) AND j.seq BETWEEN ? AND ?%6")
                     .arg(t, quoted.join(QLatin1Char(',')), images.join(QLatin1Char(',')),
                          quoteIdentifier(QStringLiteral("_bi_") + table), ids,
                          taken.rows.isEmpty() ? QString()
                                               : QStringLiteral(" AND NOT EXISTS(SELECT 1 FROM %1 x WHERE x.rowid=j.rid)").arg(t)),
                 range);
    for (const QVariantList& r : taken.rows)
        restoreEntry(r.at(0).toLongLong(), table, QStringLiteral("D"), r.at(1).toLongLong(), moved, columnsOf);
}

}  // namespace db
