// Tables from their declarations: creation, missing columns and indexes at open, first rows, work tables.
#include <QCryptographicHash>

#include <algorithm>
#include <QRegularExpression>
#include <QThread>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

QString indexName(const QString& table, const IndexDef& idx) {
    if (idx.primary)
        return table + QStringLiteral("_PK");
    return table + QLatin1Char('_') + (idx.name.isEmpty() ? idx.fields.join(QLatin1Char('_')) : idx.name);
}

// Everything that shapes the stored tables; a change makes the next open look at every table again.
QByteArray signature(const Schema& schema) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    // The layer's own objects (key triggers, hooks) count too: raising this makes older folders get them (layer 4:
    // a key declared wider than the one an older folder's triggers were made for is made again; layer 5: hooks
    // whose journal entries lock the rows they name; layer 6: that lookup probed per open transaction; layer 7: a
    // number whose latest entry is a delete holds no row; layer 8: a row's number is never given to another row).
    h.addData(QByteArrayLiteral("layer-8"));
    h.addData(QByteArray::number(schema.version()));
    for (const TableDef& t : schema.tables()) {
        if (t.isWorkTable())
            continue;
        h.addData(t.name().toUtf8());
        for (const FieldDef& f : t.fields())
            h.addData(QStringLiteral("|%1:%2:%3").arg(f.name).arg(int(f.type)).arg(f.size).toUtf8());
        for (const IndexDef& i : t.indexes()) {
            h.addData(QStringLiteral("#%1:%2:%3%4%5%6")
                          .arg(i.name, i.fields.join(QLatin1Char(';')))
                          .arg(i.caseInsensitive)
                          .arg(i.descending)
                          .arg(i.unique)
                          .arg(i.primary)
                          .toUtf8());
            if (i.storageOnly)
                h.addData(QByteArrayLiteral("s"));
        }
    }
    return h.result().toHex();
}

// The key columns a key trigger's text compares with the new row's, in lower case and in order: "X IS NEW.X" on
// the file, "X IS NOT DISTINCT FROM NEW.X" on a server.
QStringList keyOfTrigger(const QString& source) {
    static const QRegularExpression compared(QStringLiteral("IS (?:NOT DISTINCT FROM )?NEW\\.\"?([A-Za-z0-9_]+)\"?"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList key;
    for (auto it = compared.globalMatch(source); it.hasNext();) {
        const QString column = it.next().captured(1).toLower();
        if (!key.contains(column))
            key << column;
    }
    return key;
}

}  // namespace

bool Database::Impl::rekeyIfChanged(const TableDef& def, const QString& name) {
    const IndexDef* key = def.primaryKey();
    if (!key || key->fields.isEmpty())
        return true;
    const QStringList installed = keyOfTrigger(engine->keyTriggerSource(name));
    QStringList declared;
    for (const QString& f : key->fields) {
        const FieldDef* fd = def.field(f);
        declared << (fd ? fd->name : f).toLower();
    }
    if (installed.isEmpty() || installed == declared)
        return true;
    // Another session may still check or put back rows by the old key (a rollback, a recovery).
    if (!aloneWith(name, true))
        return false;
    engine->dropKeyTriggers(name);
    engine->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteIdentifier(indexName(name, *key))));
    // A blank key part would not equal the 0 the program writes there now.
    for (const QString& f : key->fields) {
        const FieldDef* fd = def.field(f);
        if (!fd || installed.contains(fd->name.toLower()) ||
            (fd->type != FieldType::Integer && fd->type != FieldType::SmallInt))
            continue;
        engine->exec(QStringLiteral("UPDATE %1 SET %2=0 WHERE %2 IS NULL").arg(quoteIdentifier(name), quoteIdentifier(fd->name)));
    }
    return true;
}

bool Database::Impl::aloneWith(const QString& name, bool noneSetAside) {
    const auto count = [this](const QString& sql, const QVariantList& params) {
        return engine->select(sql, params).rows.value(0).value(0).toLongLong();
    };
    return count(QStringLiteral("SELECT count(*) FROM _sessions WHERE session<>?"), {sessionId}) == 0 &&
           count(QStringLiteral("SELECT count(*) FROM _journal WHERE lower(tbl)=?"), {name.toLower()}) == 0 &&
           (!noneSetAside ||
            count(QStringLiteral("SELECT count(*) FROM _recovery WHERE lower(tbl)=?"), {name.toLower()}) == 0);
}

void Database::Impl::createIndexes(const TableDef& def, const QString& name) {
    if (!rekeyIfChanged(def, name)) {
        keyChangeWaiting = true;
        return;
    }
    for (const IndexDef& idx : def.indexes()) {
        QStringList cols;
        for (const QString& f : idx.fields) {
            const FieldDef* fd = def.field(f);
            QString c = quoteIdentifier(fd ? fd->name : f);
            if (idx.caseInsensitive && fd && (fd->type == FieldType::Text || fd->type == FieldType::Memo))
                c += QStringLiteral(" COLLATE PTBR");
            if (idx.descending)
                c += QStringLiteral(" DESC");
            cols << c;
        }
        // Uniqueness is the layer's (blank key parts equal each other), so the engine's index is plain.
        engine->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                         .arg(quoteIdentifier(indexName(name, idx)), quoteIdentifier(name), cols.join(QLatin1Char(','))));
    }
    createKeyTriggers(def, name);
}

// Statements (bulk copies, imports) must not slip past the primary key that Post checks: a row whose key
// parts all equal another row's (null equal to null) is refused, on insert and on a key change. A rollback
// that puts a row back under its own rowid is not a duplicate of itself.
void Database::Impl::createKeyTriggers(const TableDef& def, const QString& name) {
    const IndexDef* key = def.primaryKey();
    if (!key || key->fields.isEmpty())
        return;
    QStringList same, cols;
    for (const QString& f : key->fields) {
        const FieldDef* fd = def.field(f);
        const QString c = quoteIdentifier(fd ? fd->name : f);
        same << QStringLiteral("%1 IS NEW.%1").arg(c);
        cols << c;
    }
    if (engine->installKeyTriggers(name, cols))
        return;
    const QString t = quoteIdentifier(name);
    const QString raise = QStringLiteral("SELECT RAISE(ABORT,'%1');")
                              .arg(messages::keyViolation(name).replace(QLatin1Char('\''), QLatin1String("''")));
    engine->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 "
                                "WHEN EXISTS(SELECT 1 FROM %2 WHERE %3 AND rowid <> ifnull(NEW.rowid,-1)) BEGIN %4 END")
                     .arg(quoteIdentifier(QStringLiteral("_pki_") + name), t, same.join(QStringLiteral(" AND ")), raise));
    engine->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 "
                                "WHEN EXISTS(SELECT 1 FROM %3 WHERE %4 AND rowid <> NEW.rowid) BEGIN %5 END")
                     .arg(quoteIdentifier(QStringLiteral("_pku_") + name), cols.join(QLatin1Char(',')), t,
                          same.join(QStringLiteral(" AND ")), raise));

    // A key that an open transaction deleted or keyed away stays reserved to it until it ends: its rollback
    // (or the recovery of its dead session) must be able to put the row back. Another transaction, or a
    // change outside any, taking that key is refused as if the row were still there and locked. The
    // before-images are indexed by key, so the look-up costs the same whatever the size of the journal.
    const QString shadow = quoteIdentifier(QStringLiteral("_bi_") + name);
    QStringList reservedSame;
    for (const QString& c : cols)
        reservedSame << QStringLiteral("b.%1 IS NEW.%1").arg(c);
    engine->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                     .arg(quoteIdentifier(QStringLiteral("_bik_") + name), shadow, cols.join(QLatin1Char(','))));
    const QString holder = QStringLiteral(
        "vesk_held((SELECT t.session FROM %1 b JOIN _journal j ON j.seq=b.seq JOIN _tx t ON t.txid=j.txid "
        "WHERE %2 AND j.txid<>vesk_tx() LIMIT 1))")
                               .arg(shadow, reservedSame.join(QStringLiteral(" AND ")));
    const QString locked = QStringLiteral("SELECT RAISE(ABORT,'%1');").arg(QLatin1String(messages::lockedMarker));
    const QString absent = QStringLiteral("NOT EXISTS(SELECT 1 FROM %1 WHERE %2)").arg(t, same.join(QStringLiteral(" AND ")));
    // vesk_tx() is -1 while a rollback replays its journal: the rows going back are the reservations' own.
    engine->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 WHEN vesk_tx()>=0 AND %3 AND %4 "
                                "BEGIN %5 END")
                     .arg(quoteIdentifier(QStringLiteral("_pkri_") + name), t, absent, holder, locked));
    QStringList changed;
    for (const QString& c : cols)
        changed << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(c);
    engine->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 WHEN vesk_tx()>=0 AND (%4) "
                                "AND %5 AND %6 BEGIN %7 END")
                     .arg(quoteIdentifier(QStringLiteral("_pkru_") + name), cols.join(QLatin1Char(',')), t,
                          changed.join(QStringLiteral(" OR ")), absent, holder, locked));
}

void Database::Impl::createTableInWrite(const TableDef& def, const QString& name) {
    QStringList cols;
    QStringList names;
    for (const FieldDef& f : def.fields()) {
        cols << quoteIdentifier(f.name) + QLatin1Char(' ') + engine->columnType(f.type);
        names << f.name;
    }
    if (cols.isEmpty())
        throw EngineError(QStringLiteral("Tabela %1 sem campos.").arg(name));
    if (const QString numbers = engine->rowNumberColumn(); !numbers.isEmpty())
        cols << numbers;
    engine->exec(QStringLiteral("CREATE TABLE %1(%2)").arg(quoteIdentifier(name), cols.join(QLatin1Char(','))));
    engine->installHooks(name, names);  // before the key triggers, which read the before-images
    createIndexes(def, name);
    this->names.insert(name.toLower(), name);
}

void Database::Impl::addMissingColumns(const TableDef& def, const QString& name) {
    const QStringList have = engine->columns(name);
    // All of a table's new columns in one step: one at a time would cost the file's engine a pass over the whole
    // schema each.
    QStringList added;
    for (const FieldDef& f : def.fields())
        if (!have.contains(f.name, Qt::CaseInsensitive))
            added << quoteIdentifier(f.name) + QLatin1Char(' ') + engine->columnType(f.type);
    engine->addColumns(name, added);
    // Only reached when the declarations changed: hooks are rebuilt so they copy every column.
    engine->installHooks(name, engine->columns(name));
    createIndexes(def, name);
}

QByteArray Database::Impl::schemaSignature() {
    if (signatureMemo.isEmpty() && options.schema)
        signatureMemo = signature(*options.schema);
    return signatureMemo;
}

bool Database::Impl::mayNeedUpgrade() {
    if (!options.schema)
        return false;
    if (engine->select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_meta'")).rows.isEmpty())
        return true;  // a new file
    const ResultSet rs =
        engine->select(QStringLiteral("SELECT key, value FROM _meta WHERE key IN ('schema_signature','rownumbers_pending')"));
    for (const QVariantList& r : rs.rows)
        if (r.value(0).toString() == QLatin1String("rownumbers_pending"))
            return true;
    return rs.rows.isEmpty() || rs.rows.first().value(1).toByteArray() != schemaSignature();
}

QStringList Database::Impl::otherSessions() {
    QStringList labels;
    for (const QVariantList& r : engine->select(QStringLiteral("SELECT label FROM _sessions WHERE session<>? ORDER BY started"),
                                                {sessionId}).rows) {
        const QString label = r.value(0).toString().trimmed();
        labels << (label.isEmpty() ? QStringLiteral("?") : label);
    }
    return labels;
}

void Database::Impl::applySchema() {
    if (!options.schema)
        return;
    const Schema& schema = *options.schema;
    const QByteArray sig = schemaSignature();
    auto stored = [&] {
        const ResultSet rs = engine->select(QStringLiteral("SELECT value FROM _meta WHERE key='schema_signature'"));
        return rs.rows.isEmpty() ? QByteArray() : rs.rows.first().first().toByteArray();
    };
    // Left by a program that made its tables again one write at a time and met another workstation on the way.
    const auto renumberingPending = [&] {
        return !engine->select(QStringLiteral("SELECT 1 FROM _meta WHERE key='rownumbers_pending'")).rows.isEmpty();
    };
    if (stored() == sig && !renumberingPending())
        return;
    // The version the folder notes; 0 for a new one, which has none yet.
    const auto storedVersion = [&] {
        return engine->select(QStringLiteral("SELECT value FROM _meta WHERE key='schema_version'")).rows.value(0).value(0).toInt();
    };
    // A database a newer program has brought up to its schema is never "upgraded" back by an older one (its
    // hooks would then leave the newer columns out of the journal).
    if (storedVersion() > schema.version())
        throw EngineError(messages::serverNewer(options.server.name.isEmpty() ? shownFolder()
                                                                              : options.server.name),
                          EngineError::Kind::Damaged);
    for (;;) {
        QStringList others;
        bool remaking = false;
        const auto upgrade = [&] {
            if (stored() == sig && !renumberingPending())
                return true;  // another process upgraded it meanwhile
            // A folder of an earlier version: every other session on it is a program of an earlier version (one of
            // this version would have raised it, and those waiting for their turn at the upgrade have registered no
            // session yet). It writes by its own rules, which the raised version exists to keep out, so the version
            // is raised only with none of them left, asked in this write: such a program registers its session in
            // a write of its own, so it is either named here or starts after the raise and is refused the folder.
            const int version = storedVersion();
            const bool earlierVersion = version > 0 && version < schema.version();
            // Tables an older program made, whose numbers a new row could take again: another program on the
            // folder may name their rows by number (its datasets, locks and marks) and work on them as they are,
            // so they are made again only with no other session on the folder; until then nothing is written.
            QList<std::pair<const TableDef*, QString>> older;
            for (const TableDef& t : schema.tables()) {
                const QString existing = t.isWorkTable() ? QString() : findTable(t.name());
                if (!existing.isEmpty() && engine->reusesRowNumbers(existing))
                    older.append({&t, existing});
            }
            // A work table an earlier run left (a user's selection, kept to the next run) is read again as it is.
            for (const QString& name : engine->userTables())
                if (!schema.table(name) && schema.workTableFor(name) && engine->reusesRowNumbers(name))
                    older.append({declaration(name), name});
            if (!older.isEmpty() || earlierVersion) {
                others = otherSessions();
                if (!others.isEmpty())
                    return false;
            }
            remaking = !older.isEmpty();
            QStringList created;
            keyChangeWaiting = false;
            for (const TableDef& t : schema.tables()) {
                if (t.isWorkTable())
                    continue;
                const QString existing = findTable(t.name());
                if (existing.isEmpty()) {
                    createTableInWrite(t, t.name());
                    created << t.name();
                } else if (std::none_of(older.cbegin(), older.cend(), [&](const auto& o) { return o.second == existing; })) {
                    addMissingColumns(t, existing);
                }
            }
            keepRowNumbers(older);
            writeSeedRows(created);
            engine->exec(QStringLiteral("INSERT OR REPLACE INTO _meta(key,value) VALUES('schema_version',?)"),
                         {schema.version()});
            // A key change that had to wait leaves the signature as it was: the next open looks again.
            if (!keyChangeWaiting)
                engine->exec(QStringLiteral("INSERT OR REPLACE INTO _meta(key,value) VALUES('schema_signature',?)"),
                             {QString::fromLatin1(sig)});
            engine->exec(QStringLiteral("DELETE FROM _meta WHERE key='rownumbers_pending'"));
            return true;
        };
        bool done = false;
        try {
            done = inWrite(upgrade, Durability::Synced);
        } catch (const EngineError& e) {
            // The write went back whole: the user learns that, and why (a full disk, say).
            if (!remaking || e.folderUnusable())
                throw;
            throw EngineError(messages::upgradeFailed(shownFolder(), e.message()), e.kind(), e.detail());
        }
        if (done)
            return;
        if (!options.onWaiting || !options.onWaiting(others))
            throw EngineError(options.server.name.isEmpty() ? messages::olderProgramsOpen(shownFolder(), others)
                                                            : messages::serverOlderProgramsOpen(options.server.name, others),
                              EngineError::Kind::Busy);
        QThread::msleep(100);
        recoverDead();  // one that ended without a word frees the folder as one that closed does
    }
}

void Database::Impl::keepRowNumbers(const QList<std::pair<const TableDef*, QString>>& older) {
    if (older.isEmpty())
        return;
    QList<Engine::RowNumberTable> tables;
    for (const auto& [def, name] : older) {
        // A key declared other than the one its triggers were made for goes first (we are alone: it never waits
        // here but for images set aside), so that its old index is not made again.
        if (!rekeyIfChanged(*def, name))
            keyChangeWaiting = true;
        Engine::RowNumberTable t{name, {}, 0};
        const QStringList have = engine->columns(name);
        for (const FieldDef& f : def->fields())
            if (!have.contains(f.name, Qt::CaseInsensitive))
                t.addedColumns << quoteIdentifier(f.name) + QLatin1Char(' ') + engine->columnType(f.type);
        // Above every number anything still names: images set aside in _recovery (never put back by the layer) and
        // a lock of a dead session included.
        for (const char* named : {"_journal", "_locks", "_recovery"})
            t.above = std::max(t.above, engine->select(QStringLiteral("SELECT coalesce(max(rid),0) FROM %1 WHERE lower(tbl)=?")
                                                           .arg(QLatin1String(named)),
                                                       {name.toLower()})
                                            .rows.value(0).value(0).toLongLong());
        tables << t;
    }
    const int total = int(tables.size());
    engine->keepRowNumbers(tables, [&](int done, const QString& table, qint64 copied, qint64 rows) {
        if (options.onUpgrade)
            options.onUpgrade(UpgradeProgress{done, total, table, copied, rows});
        if (options.onUpgradeProgress && !table.isEmpty())
            options.onUpgradeProgress(table, copied, rows);
    });
    for (const auto& [def, name] : older) {
        engine->installHooks(name, engine->columns(name));  // before the key triggers, which read the before-images
        createIndexes(*def, name);
    }
}

void Database::Impl::writeSeedRows(const QStringList& createdTables) {
    for (const SeedRow& row : options.schema->firstRows()) {
        const TableDef* def = options.schema->table(row.table);
        if (!def)
            throw EngineError(messages::noSuchTable(row.table));
        bool fresh = false;
        for (const QString& c : createdTables)
            fresh = fresh || c.compare(def->name(), Qt::CaseInsensitive) == 0;
        if (!fresh)
            continue;
        QStringList cols, marks;
        QVariantList vals;
        for (const auto& [field, value] : row.values) {
            const FieldDef* f = def->field(field);
            if (!f)
                throw EngineError(QStringLiteral("Campo %1 não existe na tabela %2.").arg(field, def->name()));
            cols << quoteIdentifier(f->name);
            marks << QStringLiteral("?");
            vals << toStorage(value, *f);
        }
        engine->exec(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                         .arg(quoteIdentifier(def->name()), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     vals);
    }
}

const Schema* Database::schema() const { return d->options.schema; }

const TableDef* Database::table(const QString& name) const {
    const QString stored = d->findTable(name);
    if (!stored.isEmpty())
        return d->declaration(stored);
    // Declared but not created (yet): the declaration still answers.
    if (d->options.schema)
        if (const TableDef* t = d->options.schema->table(name); t && !t->isWorkTable())
            return t;
    return nullptr;
}

void Database::createTable(const TableDef& def) {
    d->payOwed();
    const QString name = baseTableName(def.name());
    d->inWrite([&] {
        const QString existing = d->findTable(name);
        if (!existing.isEmpty()) {
            d->engine->dropHooks(existing);
            d->engine->exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(existing)));
            d->engine->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(QStringLiteral("_bi_") + existing)));
            d->engine->exec(QStringLiteral("DELETE FROM _locks WHERE tbl=?"), {existing});
            d->engine->exec(QStringLiteral("DELETE FROM _journal WHERE tbl=?"), {existing});
            d->names.remove(existing.toLower());
        }
        d->createTableInWrite(def, name);
    });
    d->runtime.insert_or_assign(name.toLower(), def.renamed(name));
}

void Database::dropTable(const QString& name) {
    const QString existing = d->findTable(name);
    if (existing.isEmpty())
        return;
    d->inWrite([&] { d->dropInWrite(existing); });
}

void Database::Impl::dropInWrite(const QString& existing) {
    engine->dropHooks(existing);
    engine->exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(existing)));
    engine->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(QStringLiteral("_bi_") + existing)));
    engine->exec(QStringLiteral("DELETE FROM _locks WHERE tbl=?"), {existing});
    engine->exec(QStringLiteral("DELETE FROM _journal WHERE tbl=?"), {existing});
    names.remove(existing.toLower());
    runtime.erase(existing.toLower());
}

void Database::Impl::dropRunTables(const QString& session) {
    const QString suffix = runTableSuffix(session);
    if (suffix.size() < 10)
        return;  // not a session of this layer: nothing of it can be told apart
    const ResultSet rs = engine->select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,1)<>'_' "
                       "AND substr(name,-?) = ?"),
        {suffix.size(), suffix});
    for (const QVariantList& r : rs.rows)
        dropInWrite(r.first().toString());
}

bool Database::indexExists(const QString& table, const QString& index) const {
    IndexDef named;
    named.name = index;
    return d->engine->indexExists(indexName(baseTableName(table), named));
}

bool Database::tableExists(const QString& name) const {
    const QString base = baseTableName(name);
    const bool exists = !d->engine
                             ->select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                                      {base})
                             .rows.isEmpty();
    if (!exists)
        d->names.remove(base.toLower());  // dropped by another process
    return exists;
}

QStringList Database::tableNames() const { return d->engine->userTables(); }

}  // namespace db
