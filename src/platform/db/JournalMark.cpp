// Undo to a mark: the journal entries a transaction wrote after the mark are replayed backwards and
// forgotten; those before it stay pending for the transaction's own commit or rollback.
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Errors.h"

namespace db {

qint64 Database::journalMark(TxId tx) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa."));
    // A mark marks what the transaction holds once what it owes is undone.
    d->payOwed();
    // The transaction's own last entry: a journal position is reused once the entries above it are gone (another
    // transaction committed), so a mark taken over the whole journal could lie above this transaction's later
    // entries and leave them out of the undo. Its own entries stay until it ends, so later ones come after them.
    const ResultSet r =
        d->engine->select(QStringLiteral("SELECT COALESCE(MAX(seq),0) FROM _journal WHERE txid=?"), {tx});
    return r.rows.first().first().toLongLong();
}

void Database::rollbackToMark(TxId tx, qint64 mark) {
    if (!d->openTx.contains(tx))
        throw EngineError(QStringLiteral("Nenhuma transação ativa para desfazer."));
    // Refused, it stays owed (OwedUndo.cpp): the transaction goes on only once its part after the mark is gone.
    d->owe(tx, mark);
    d->payOwed();
}

void Database::Impl::undoAfter(TxId tx, qint64 mark) {
    if (!openTx.contains(tx))
        return;
    inWrite([&] {
        undo({tx}, mark);
        Engine& e = *engine;
        // The before-images of the undone part go with its journal entries.
        const ResultSet tables = e.select(
            QStringLiteral("SELECT DISTINCT tbl FROM _journal WHERE txid=? AND seq>? AND op<>'I'"), {tx, mark});
        for (const QVariantList& r : tables.rows) {
            const QString shadow = QStringLiteral("_bi_") + r.first().toString();
            if (!e.columns(shadow).isEmpty())
                e.exec(QStringLiteral("DELETE FROM %1 WHERE seq IN (SELECT seq FROM _journal WHERE txid=? AND seq>? AND tbl=?)")
                           .arg(quoteIdentifier(shadow)),
                       {tx, mark, r.first()});
        }
        // Rows only the undone part changed are free again; rows changed before the mark stay the transaction's.
        e.exec(QStringLiteral("DELETE FROM _locks WHERE session=? AND (tbl,rid) IN (SELECT tbl,rid FROM _journal "
                              "WHERE txid=? AND seq>?) AND (tbl,rid) NOT IN (SELECT tbl,rid FROM _journal "
                              "WHERE txid=? AND seq<=?)"),
               {sessionId, tx, mark, tx, mark});
        e.exec(QStringLiteral("DELETE FROM _journal WHERE txid=? AND seq>?"), {tx, mark});
        relockOpenEdits();
    });
}

}  // namespace db
