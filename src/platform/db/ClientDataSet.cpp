/*
 * Fills an in-memory store from the source query when the dataset opens, and writes the store's
 * change log back to one base table. beforeOpenCursor runs the query again, picks the columns,
 * copies every row into the store and only then starts the log, so the rows just read are not
 * changes. ApplyUpdates first checks all deleted, edited and inserted rows against the base table
 * without writing anything. It then runs the deletes, the updates and the inserts, in that order,
 * in one transaction, and accepts the log only once they have all gone through. CancelUpdates
 * drops the log and shows the rows as read.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/MemDataSetStore.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

// Quotes an identifier for a statement, doubling any quote inside it: a"b becomes "a""b".
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

ClientDataSet::ClientDataSet() = default;

ClientDataSet::~ClientDataSet() { Close(); }

void ClientDataSet::beforeOpenCursor() {
    if (!source_)
        throw EngineError(QStringLiteral("%1: Missing data provider or data packet").arg(Name));
    // Read the query afresh: its rows become the client dataset's, with an empty change log.
    source_->Close();
    source_->Open();
    QList<FieldDef> cols;
    const QList<Field*> declared = dataFields();
    // Declared data fields choose the columns. Without them, only the query's fkData fields are
    // taken, so calculated and lookup fields are never cached.
    if (!declared.isEmpty()) {
        for (Field* f : declared)
            cols << FieldDef{f->FieldName(), f->DataType(), f->Size()};
    } else {
        for (Field* f : source_->Fields())
            if (f->FieldKind() == fkData)
                cols << FieldDef{f->FieldName(), f->DataType(), f->Size()};
    }
    MemStore& s = store();
    s.clear();
    s.columns = cols;
    QList<Field*> from;
    for (const FieldDef& c : cols)
        from << source_->FindField(c.name);
    // Controls are disabled while the query is walked; the catch re-enables them before
    // rethrowing, so a failed read leaves them paired.
    source_->DisableControls();
    try {
        source_->First();
        while (!source_->Eof()) {
            QVariantList values;
            for (Field* f : from)
                values << (f ? f->Value() : QVariant());
            s.insert(values);
            source_->Next();
        }
    } catch (...) {
        source_->EnableControls();
        throw;
    }
    source_->EnableControls();
    // The log starts after the rows are inserted, so ChangeCount is 0 right after Open.
    s.startLog();
}

int ClientDataSet::ChangeCount() const { return const_cast<ClientDataSet*>(this)->store().changeCount(); }

void ClientDataSet::ApplyUpdates() { ApplyUpdates(UpdateTable, UpdateKeyFields); }

void ClientDataSet::ApplyUpdates(const QString& baseTable, const QString& keyFields) {
    if (!Active())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
    CheckBrowseMode();
    MemStore& s = store();
    // With an empty log it returns before any connection or table is required.
    if (s.changeCount() == 0)
        return;
    Connection* conn = source_ ? source_->DatabaseName() : nullptr;
    if (!conn)
        throw EngineError(QStringLiteral("%1: Missing DatabaseName property").arg(Name));
    Database& db = conn->database();
    const TableDef* def = db.table(baseTableName(baseTable));
    if (!def)
        throw EngineError(messages::noSuchTable(baseTable), EngineError::Kind::NotFound);
    const QString table = quoted(def->name());

    // The columns the base table has, and the key that finds each row there by its values as read.
    QList<int> cols;
    QStringList names;
    // cols holds the indexes of the store columns that the base table has, and names holds their
    // spelling in that table. Columns a join brought in that the table lacks are never written.
    for (int i = 0; i < s.columns.size(); ++i)
        if (const FieldDef* f = def->field(s.columns[i].name)) {
            cols << i;
            names << f->name;
        }
    QList<int> keyCols;
    QList<const FieldDef*> keyDefs;
    // Each key field must be both a store column (case-insensitive; the last match wins) and a
    // field of the base table.
    for (const QString& k : splitFields(keyFields)) {
        int at = -1;
        for (int i = 0; i < s.columns.size(); ++i)
            if (s.columns[i].name.compare(k, Qt::CaseInsensitive) == 0)
                at = i;
        const FieldDef* f = def->field(k);
        if (at < 0 || !f)
            throw EngineError(QStringLiteral("%1: Key field '%2' not found").arg(Name, k));
        keyCols << at;
        keyDefs << f;
    }
    if (keyCols.isEmpty())
        throw EngineError(QStringLiteral("%1: No key fields to apply the changes").arg(Name));

    // A blank original value becomes IS NULL with no parameter, since "= ?" never matches null.
    // Parameters are appended in the order of their ? marks.
    auto keyWhere = [&](const QVariantList& original, QVariantList& params) {
        QStringList terms;
        for (int k = 0; k < keyCols.size(); ++k) {
            const QVariant v = original.value(keyCols[k]);
            if (isBlank(v)) {
                terms << quoted(keyDefs[k]->name) + QStringLiteral(" IS NULL");
            } else {
                terms << quoted(keyDefs[k]->name) + QStringLiteral(" = ?");
                params << toStorage(v, *keyDefs[k]);
            }
        }
        return terms.join(QLatin1String(" AND "));
    };
    // Converts the written columns of a row to storage form, in the same order as names.
    auto storageRow = [&](const QVariantList& values) {
        QVariantList out;
        for (int i : cols)
            out << toStorage(values.value(i), *def->field(s.columns[i].name));
        return out;
    };

    // Checked first, so that a conflict is reported before anything is written (also when the apply joins
    // the connection's own transaction, which it cannot undo alone): rows to change or delete must still
    // be there under their original key, and a key added must not be taken by a row that stays.
    auto keyOf = [&](const QVariantList& values) {
        QVariantList k;
        for (int c : keyCols)
            k << values.value(c);
        return k;
    };
    auto sameKey = [](const QVariantList& a, const QVariantList& b) {
        for (int i = 0; i < a.size(); ++i)
            if (compareValues(a[i], b[i]) != 0)
                return false;
        return true;
    };
    auto existing = [&](const QVariantList& original) {
        QVariantList params;
        const QString where = keyWhere(original, params);
        return db.select(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).rows.value(0).value(0).toInt();
    };
    QList<QVariantList> removed, added;
    // A deleted row must match exactly one row by its original key; none, or several because the
    // key is not unique, fails before anything is written.
    for (const auto& e : s.deletedOriginals()) {
        if (existing(e.values) != 1)
            throw EngineError(messages::rowNotFound(def->name()), EngineError::Kind::NotFound);
        removed << keyOf(e.values);
    }
    for (const auto& e : s.rows()) {
        if (s.isInserted(e.id)) {
            added << keyOf(e.values);
        } else if (s.originals().contains(e.id)) {
            const QVariantList before = keyOf(s.originals().value(e.id)), after = keyOf(e.values);
            if (existing(s.originals().value(e.id)) != 1)
                throw EngineError(messages::rowNotFound(def->name()), EngineError::Kind::NotFound);
            if (!sameKey(before, after)) {
                removed << before;
                added << after;
            }
        }
    }
    // A new key may not repeat another new key. It may reuse a key freed by a delete or a key
    // change; otherwise the table must not have it yet. Example: delete key 1 and insert key 1:
    // freed is true and no probe runs.
    for (int i = 0; i < added.size(); ++i) {
        bool freed = false;
        for (const QVariantList& r : removed)
            freed = freed || sameKey(r, added[i]);
        for (int j = 0; j < i; ++j)
            if (sameKey(added[j], added[i]))
                throw EngineError(messages::keyViolation(def->name()), EngineError::Kind::KeyViolation);
        // A row as wide as the store, with only the key positions filled, so keyWhere reads it
        // like an original.
        QVariantList probe(s.columns.size());
        for (int k = 0; k < keyCols.size(); ++k)
            probe[keyCols[k]] = added[i][k];
        if (!freed && existing(probe) > 0)
            throw EngineError(messages::keyViolation(def->name()), EngineError::Kind::KeyViolation);
    }

    // One transaction for the whole log: a failure leaves the base table as it was and the log intact.
    const bool own = !conn->InTransaction();
    TxId tx = conn->transaction();
    if (own)
        tx = db.beginTransaction(conn->name());
    try {
        // Deletes run first and inserts last, so a key freed by a delete or a key change is free
        // when the insert that reuses it runs.
        for (const auto& e : s.deletedOriginals()) {
            QVariantList params;
            const QString where = keyWhere(e.values, params);
            if (db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), params, tx) != 1)
                throw EngineError(messages::rowNotFound(def->name()), EngineError::Kind::NotFound);
        }
        for (const auto& e : s.rows()) {
            // Rows inserted since the log started, even if edited later, are written only by the
            // insert pass.
            if (s.isInserted(e.id) || !s.originals().contains(e.id))
                continue;
            QStringList sets;
            for (const QString& n : names)
                sets << quoted(n) + QStringLiteral(" = ?");
            // The SET values come first in params and keyWhere appends the key values after them,
            // matching the order of the ? marks.
            QVariantList params = storageRow(e.values);
            const QString where = keyWhere(s.originals().value(e.id), params);
            if (db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QLatin1Char(',')), where), params, tx) != 1)
                throw EngineError(messages::rowNotFound(def->name()), EngineError::Kind::NotFound);
        }
        for (const auto& e : s.rows()) {
            if (!s.isInserted(e.id))
                continue;
            db.insertRow(def->name(), names, [&] {
                QVariantList v;
                for (int i : cols)
                    v << e.values.value(i);
                return v;
            }(), tx);
        }
    } catch (...) {
        if (own)
            db.rollback(tx);
        throw;
    }
    if (own)
        db.commit(tx);
    // The log is accepted only after every statement succeeded (and, with its own transaction,
    // after the commit).
    s.acceptChanges();
}

// Inactive: nothing to do. Cancel drops a pending edit before the store restores the rows as read,
// and Refresh then rereads them.
void ClientDataSet::CancelUpdates() {
    if (!Active())
        return;
    Cancel();
    store().cancelChanges();
    Refresh();
}

}  // namespace db
