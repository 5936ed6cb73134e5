// Row writes for Post and Delete: key check, write, journal and lock in one engine transaction.
#include <QHash>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

// Converts each given value to its stored form by the declaration of the field with the same name;
// an undeclared field, or a table with no declaration (def null), keeps its value as given. Throws
// EngineError when the counts of fields and values differ.
QVariantList storageValues(const TableDef* def, const QStringList& fields, const QVariantList& values) {
    if (fields.size() != values.size())
        throw EngineError(QStringLiteral("Número de campos e de valores diferentes (%1 e %2).")
                              .arg(fields.size())
                              .arg(values.size()));
    QVariantList out;
    out.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const FieldDef* f = def ? def->field(fields.at(i)) : nullptr;
        out << (f ? toStorage(values.at(i), *f) : values.at(i));
    }
    return out;
}

// An unset QVariant and a typed null both count as "no value given", so either one lets an AutoInc
// field get its next number.
bool isNullOrInvalid(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A row written outside a logical transaction is confirmed when Post returns, so its commit must outlive
// any crash; one journalled under a transaction becomes durable with the transaction's commit.
Durability rowWrite(TxId tx) { return tx > 0 ? Durability::Deferred : Durability::Kept; }

}  // namespace

// Refuses a row whose key parts all equal another row's, for each unique or primary index in
// declaration order, and throws KeyViolation at the first match. Terms use IS, so null matches
// null. Case-insensitive indexes compare text and memo fields under COLLATE PTBR. exceptRowId
// leaves the row being updated out of the search; -1 (as insertRow passes) searches every row.
void Database::Impl::checkKeys(const TableDef& def, const QString& table, const QHash<QString, QVariant>& row,
                               qint64 exceptRowId) {
    for (const IndexDef& idx : def.indexes()) {
        if (!idx.unique && !idx.primary)
            continue;
        QStringList terms;
        QVariantList params;
        for (const QString& f : idx.fields) {
            const FieldDef* fd = def.field(f);
            const bool folded = idx.caseInsensitive && fd &&
                                (fd->type == FieldType::Text || fd->type == FieldType::Memo);
            terms << quoteIdentifier(fd ? fd->name : f) + (folded ? QStringLiteral(" IS ? COLLATE PTBR") : QStringLiteral(" IS ?"));
            // row is keyed by lower-case field names, so callers must lower-case what they insert.
            // A key field missing from row is bound as a default QVariant.
            params << row.value(f.toLower());
        }
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteIdentifier(table), terms.join(QLatin1String(" AND ")));
        if (exceptRowId >= 0) {
            sql += QStringLiteral(" AND rowid<>?");
            params << exceptRowId;
        }
        sql += QStringLiteral(" LIMIT 1");
        if (!engine->select(sql, params).rows.isEmpty())
            throw EngineError(messages::keyViolation(table), EngineError::Kind::KeyViolation);
    }
}

// Returns the new row's rowid. The values are converted once, outside the retry, and each attempt
// then runs one write: AutoInc numbering, the key check, the INSERT and reading the rowid.
qint64 Database::insertRow(const QString& table, const QStringList& fields, const QVariantList& values, TxId tx) {
    d->payOwed();
    const QString t = d->canonical(table);
    const TableDef* def = d->declaration(t);
    const QVariantList given = storageValues(def, fields, values);
    qint64 rowId = 0;
    // A key reserved by a transaction of a session that died is freed by its recovery, then taken.
    retryPastDeadLocks([&] {
        // Fresh copies on each attempt: a retry after a dead lock must not reuse the AutoInc
        // column or number that the failed attempt appended or set.
        QStringList cols = fields;
        QVariantList vals = given;
        rowId = d->inWrite([&] {
            if (def) {
                for (const FieldDef& f : def->fields()) {
                    if (f.type != FieldType::AutoInc)
                        continue;
                    // If the same column is given twice, the last occurrence is the one checked
                    // and filled.
                    int at = -1;
                    for (int i = 0; i < cols.size(); ++i)
                        if (cols.at(i).compare(f.name, Qt::CaseInsensitive) == 0)
                            at = i;
                    // A non-null, nonzero AutoInc value is kept. Null, invalid or 0 takes the
                    // stored maximum plus one: max 41 gives 42, and an empty table gives
                    // coalesce(0)+1 = 1. The maximum is read in the same write as the insert.
                    if (at >= 0 && !isNullOrInvalid(vals.at(at)) && vals.at(at).toLongLong() != 0)
                        continue;
                    const QVariant next = d->engine->select(QStringLiteral("SELECT coalesce(max(%1),0)+1 FROM %2")
                                                                .arg(quoteIdentifier(f.name), quoteIdentifier(t)))
                                              .rows.first().first();
                    // A given AutoInc column gets the number in place; otherwise the column is
                    // appended, so cols and vals stay paired.
                    if (at >= 0) {
                        vals[at] = next;
                    } else {
                        cols << f.name;
                        vals << next;
                    }
                }
                // The key check sees the row exactly as it will be written, AutoInc numbers
                // included.
                QHash<QString, QVariant> row;
                for (int i = 0; i < cols.size(); ++i)
                    row.insert(cols.at(i).toLower(), vals.at(i));
                d->checkKeys(*def, t, row, -1);
            }
            QStringList quoted;
            for (const QString& c : cols)
                quoted << quoteIdentifier(c);
            // With no columns, the row is made of defaults. Otherwise there is one placeholder per
            // column: 3 columns give "?,?,?" (the trailing comma is chopped off).
            const QString sql = cols.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(t))
                : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                      .arg(quoteIdentifier(t), quoted.join(QLatin1Char(',')),
                           QString(QStringLiteral("?,")).repeated(cols.size()).chopped(1));
            // Only this statement is tagged with tx, so the engine journals it under that
            // transaction. Resetting to 0 keeps later statements unattributed.
            d->engine->setStatementTransaction(tx);
            d->engine->exec(sql, vals);
            d->engine->setStatementTransaction(0);
            return d->engine->lastInsertRowId();
        }, rowWrite(tx));
    });
    return rowId;
}

// Writes only the named fields of the row with the given rowid. Throws NotFound when no such row
// exists.
void Database::updateRow(const QString& table, qint64 rowId, const QStringList& fields, const QVariantList& values,
                         TxId tx) {
    d->payOwed();
    const QString t = d->canonical(table);
    const TableDef* def = d->declaration(t);
    const QVariantList vals = storageValues(def, fields, values);
    retryPastDeadLocks([&] {
        d->inWrite([&] {
            if (def) {
                // Key fields the update leaves alone come from the stored row.
                QStringList keyFields;
                // The key is checked only when some changed field belongs to a unique or primary
                // index. A field in several indexes is listed more than once, which the QHash
                // insert below absorbs.
                bool touchesKey = false;
                for (const IndexDef& idx : def->indexes())
                    if (idx.unique || idx.primary)
                        for (const QString& f : idx.fields) {
                            keyFields << f;
                            touchesKey = touchesKey || fields.contains(f, Qt::CaseInsensitive);
                        }
                if (touchesKey) {
                    QStringList quoted;
                    for (const QString& f : keyFields)
                        quoted << quoteIdentifier(f);
                    const ResultSet cur = d->engine->select(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                                                                .arg(quoted.join(QLatin1Char(',')), quoteIdentifier(t)),
                                                            {rowId});
                    // A row already gone is reported before anything is written.
                    if (cur.rows.isEmpty())
                        throw EngineError(rowGoneMessage(t, rowId), EngineError::Kind::NotFound);
                    QHash<QString, QVariant> row;
                    for (int i = 0; i < keyFields.size(); ++i)
                        row.insert(keyFields.at(i).toLower(), cur.rows.first().at(i));
                    // The new values overwrite the stored ones, so the check sees the row as it
                    // will be after the update. Example: key (A,B) stored as (1,2) with B set to 5
                    // is checked as (1,5) against every other row.
                    for (int i = 0; i < fields.size(); ++i)
                        row.insert(fields.at(i).toLower(), vals.at(i));
                    d->checkKeys(*def, t, row, rowId);
                }
            }
            // An empty field list issues no UPDATE and no existence check; only the lock handling
            // below runs.
            if (!fields.isEmpty()) {
                QStringList sets;
                for (const QString& f : fields)
                    sets << quoteIdentifier(f) + QStringLiteral("=?");
                QVariantList params = vals;
                params << rowId;
                d->engine->setStatementTransaction(tx);
                const int n = d->engine->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                                  .arg(quoteIdentifier(t), sets.join(QLatin1Char(','))),
                                              params);
                d->engine->setStatementTransaction(0);
                // Zero rows changed means no row has this rowid, for example one deleted by
                // another session since it was read.
                if (n == 0)
                    throw EngineError(rowGoneMessage(t, rowId), EngineError::Kind::NotFound);
            }
            // A row posted unchanged inside a transaction was not written: nothing binds its lock to the
            // transaction (the release keeps it when the transaction changed the row before).
            if (d->lastEdit(t, rowId) && (tx == 0 || fields.isEmpty()))
                d->releaseEditLock(t, rowId);
        }, rowWrite(tx));
    });
    d->editEnded(t, rowId);  // once written: a refused Post leaves the edit, and its lock, as they were
}

// Deletes are not key-checked. A rowid that matches nothing throws NotFound inside the write, and
// that leaves editEnded uncalled.
void Database::deleteRow(const QString& table, qint64 rowId, TxId tx) {
    d->payOwed();
    const QString t = d->canonical(table);
    retryPastDeadLocks([&] {
        d->inWrite([&] {
            d->engine->setStatementTransaction(tx);
            const int n = d->engine->exec(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoteIdentifier(t)), {rowId});
            d->engine->setStatementTransaction(0);
            if (n == 0)
                throw EngineError(rowGoneMessage(t, rowId), EngineError::Kind::NotFound);
            // The row is gone. Inside a transaction its lock stays to the transaction's end, so that no other
            // session locks a row the rollback may put back; where journal entries lock rows, the entry holds
            // nothing once it deleted its row (a table of an older folder may give the number to another row),
            // and a replay is never refused by another session's lock anyway.
            if (d->lastEdit(t, rowId) && (tx == 0 || d->engine->locksByJournal()))
                d->releaseEditLock(t, rowId);
        }, rowWrite(tx));
    });
    d->editEnded(t, rowId);
}

// Picks the message for a missing row. If this session's own journal holds a 'D' entry for the
// table and rowid, the row was deleted here; otherwise it is simply not found. An unknown table
// gets the not-found message under the name as given.
QString Database::rowGoneMessage(const QString& table, qint64 rowId) {
    const QString t = d->findTable(table);
    if (t.isEmpty())
        return messages::rowNotFound(table);
    const bool ownDelete = !d->engine
                                ->select(QStringLiteral("SELECT 1 FROM _journal j JOIN _tx x ON x.txid=j.txid "
                                                        "WHERE j.tbl=? AND j.rid=? AND j.op='D' AND x.session=? LIMIT 1"),
                                         {t, rowId, d->sessionId})
                                .rows.isEmpty();
    return ownDelete ? messages::rowDeletedHere(t) : messages::rowNotFound(t);
}

// Resolves the key and counter fields to their declared spellings and converts the key to its
// stored form before handing the step to the engine. The result is whatever the engine's
// advanceCounter returns.
std::optional<qint64> Database::advanceCounter(const QString& table, const QString& keyField, const QVariant& key,
                                               const QString& field) {
    d->payOwed();
    const QString t = d->canonical(table);
    const TableDef* def = d->declaration(t);
    const FieldDef* k = def ? def->field(keyField) : nullptr;
    const FieldDef* f = def ? def->field(field) : nullptr;
    const QVariant stored = k ? toStorage(key, *k) : key;
    std::optional<qint64> value;
    retryPastDeadLocks([&] {
        // Runs under no logical transaction and outside inWrite, yet it is still counted in
        // d->writes.
        d->engine->setStatementTransaction(0);
        value = d->engine->advanceCounter(t, k ? k->name : keyField, stored, f ? f->name : field);
        ++d->writes;
    });
    return value;
}

}  // namespace db
