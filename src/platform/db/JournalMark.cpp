// Undo to a mark: the journal entries a transaction wrote after the mark are replayed backwards and
// forgotten; those before it stay pending for the transaction's own commit or rollback.
#include <QHash>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Errors.h"

namespace db {

qint64 Database::journalMark(TxId tx) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa."));
    const ResultSet r = d->engine->select(QStringLiteral("SELECT COALESCE(MAX(seq),0) FROM _journal"));
    return r.rows.first().first().toLongLong();
}

void Database::rollbackToMark(TxId tx, qint64 mark) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa para desfazer."));
    d->engine->setStatementTransaction(0);  // the replay itself is not journalled
    d->inWrite([&] {
        Engine& e = *d->engine;
        const ResultSet entries = e.select(
            QStringLiteral("SELECT seq, tbl, op, rid FROM _journal WHERE txid=? AND seq>? ORDER BY seq DESC"), {tx, mark});
        // As the full rollback: a deleted row whose rowid was taken since comes back under a new one.
        QHash<QString, qint64> moved;
        QHash<QString, QStringList> columnsOf;
        for (const QVariantList& j : entries.rows) {
            const qint64 seq = j.at(0).toLongLong();
            const QString table = j.at(1).toString();
            const QString op = j.at(2).toString();
            const QString key = table + QLatin1Char('/') + j.at(3).toString();
            const qint64 rid = moved.value(key, j.at(3).toLongLong());
            if (!columnsOf.contains(table))
                columnsOf.insert(table, e.columns(table));
            const QStringList cols = columnsOf.value(table);
            if (cols.isEmpty())
                continue;
            QStringList quoted;
            for (const QString& c : cols)
                quoted << quoteIdentifier(c);
            const QString list = quoted.join(QLatin1Char(','));
            const QString t = quoteIdentifier(table);
            const QString shadow = quoteIdentifier(QStringLiteral("_bi_") + table);
            if (op == QLatin1String("I")) {
                e.exec(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(t), {rid});
            } else if (op == QLatin1String("U")) {
                e.exec(QStringLiteral("INSERT OR REPLACE INTO %1(rowid,%2) SELECT ?,%2 FROM %3 WHERE seq=?").arg(t, list, shadow),
                       {rid, seq});
            } else if (!e.select(QStringLiteral("SELECT 1 FROM %1 WHERE rowid=?").arg(t), {rid}).rows.isEmpty()) {
                e.exec(QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3 WHERE seq=?").arg(t, list, shadow), {seq});
                moved.insert(key, e.lastInsertRowId());
            } else {
                e.exec(QStringLiteral("INSERT INTO %1(rowid,%2) SELECT ?,%2 FROM %3 WHERE seq=?").arg(t, list, shadow),
                       {rid, seq});
            }
            if (op != QLatin1String("I"))
                e.exec(QStringLiteral("DELETE FROM %1 WHERE seq=?").arg(shadow), {seq});
        }
        // Rows only the undone part changed are free again; rows changed before the mark stay the transaction's.
        e.exec(QStringLiteral("DELETE FROM _locks WHERE session=? AND (tbl,rid) IN (SELECT tbl,rid FROM _journal "
                              "WHERE txid=? AND seq>?) AND (tbl,rid) NOT IN (SELECT tbl,rid FROM _journal "
                              "WHERE txid=? AND seq<=?)"),
               {d->sessionId, tx, mark, tx, mark});
        e.exec(QStringLiteral("DELETE FROM _journal WHERE txid=? AND seq>?"), {tx, mark});
    });
}

}  // namespace db
