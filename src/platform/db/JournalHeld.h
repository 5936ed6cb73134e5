#pragma once

// Which row an open transaction's journal entries hold, for every statement that asks (the SQLite lock hooks,
// an edit's lock, an edit's release): the row under the entries' number, unless the transaction's latest entry
// on it deleted its row. A table an older folder made gives a new row the highest number + 1 until it is made
// again (Engine::keepRowNumbers), so a row another session inserts may take a number an open transaction deleted;
// it is not that transaction's until the transaction changes it.
// One probe of the (tbl, rid, txid) index, however often the transaction changed the row.
#include <QString>

namespace db {

// SQL true when transaction `txid` holds row `rid` of `table` (each an SQL expression or a bound `?`).
inline QString journalRowHeld(const QString& table, const QString& rid, const QString& txid) {
    return QStringLiteral("(SELECT j.op FROM _journal j WHERE j.tbl=%1 AND j.rid=%2 AND j.txid=%3 ORDER BY j.seq DESC "
                          "LIMIT 1)<>'D'")
        .arg(table, rid, txid);
}

}  // namespace db
