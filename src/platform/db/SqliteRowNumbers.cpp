#include "platform/db/SqliteRowNumbers.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>

#include "platform/db/Errors.h"

namespace db {

namespace {

QString rowNumbersQuoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Large enough that a table of a few thousand rows goes in one statement, small enough that a large one
// reports often. A table up to this size is copied aside and back: two passes over its rows cost less than a
// rename, which parses the whole schema.
constexpr qint64 kRowsPerCopy = 20000;

struct StoredObject {
    QString type, name, sql;
};

qint64 rowNumbersCount(Engine& engine, const QString& sql, const QVariantList& params = {}) {
    return engine.select(sql, params).rows.value(0).value(0).toLongLong();
}

// One table made again under its own name, its rows under their numbers; the indexes and triggers are the caller's.
void remakeTable(Engine& engine, const Engine::RowNumberTable& spec, int done,
                 const Engine::RowNumberProgress& progress) {
    const QString table = spec.table;
    const QString t = rowNumbersQuoted(table);
    QStringList definitions, names;
    for (const QVariantList& column : engine.select(QStringLiteral("PRAGMA table_info(%1)").arg(t)).rows) {
        const QString name = column.value(1).toString();
        names << rowNumbersQuoted(name);
        definitions << (rowNumbersQuoted(name) + QLatin1Char(' ') + column.value(2).toString()).trimmed();
    }
    const QString columns = names.join(QLatin1Char(','));
    const QString made = QStringLiteral("(%1,%2)").arg((definitions + spec.addedColumns).join(QLatin1Char(',')),
                                                      QLatin1String(kSqliteRowNumberColumn));
    const qint64 rows = rowNumbersCount(engine, QStringLiteral("SELECT count(*) FROM %1").arg(t));
    const auto report = [&](qint64 copied) {
        if (progress)
            progress(done, table, copied, rows);
    };
    report(0);
    qint64 copied = 0;
    if (rows <= kRowsPerCopy) {
        engine.exec(QStringLiteral("DROP TABLE IF EXISTS temp.\"_rn\""));
        engine.exec(QStringLiteral("CREATE TEMP TABLE \"_rn\" AS SELECT rowid AS \"_rn_rowid\",%1 FROM %2").arg(columns, t));
        engine.exec(QStringLiteral("DROP TABLE %1").arg(t));
        engine.exec(QStringLiteral("CREATE TABLE %1%2").arg(t, made));
        copied = engine.exec(QStringLiteral("INSERT INTO %1(%2,rowid) SELECT %2,\"_rn_rowid\" FROM temp.\"_rn\" ORDER BY \"_rn_rowid\"")
                                 .arg(t, columns));
        engine.exec(QStringLiteral("DROP TABLE temp.\"_rn\""));
        report(copied);
    } else {
        const QString b = rowNumbersQuoted(QStringLiteral("_rn_") + table);
        engine.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(b));
        engine.exec(QStringLiteral("CREATE TABLE %1%2").arg(b, made));
        qint64 last = std::numeric_limits<qint64>::min();
        while (copied < rows) {
            // The first chunk from the lowest number there is, each next one from above the last copied.
            const int n = engine.exec(QStringLiteral("INSERT INTO %1(%2,rowid) SELECT %2,rowid FROM %3%4 ORDER BY rowid LIMIT %5")
                                          .arg(b, columns, t, copied == 0 ? QString() : QStringLiteral(" WHERE rowid>?"))
                                          .arg(kRowsPerCopy),
                                      copied == 0 ? QVariantList() : QVariantList{last});
            if (n == 0)
                break;
            copied += n;
            last = rowNumbersCount(engine, QStringLiteral("SELECT max(rowid) FROM %1").arg(b));
            report(copied);
        }
        if (copied == rows) {
            engine.exec(QStringLiteral("DROP TABLE %1").arg(t));
            engine.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(b, t));
        }
    }
    // Never a table short of a row: the caller's write then goes back whole.
    if (copied != rows)
        throw EngineError(QStringLiteral("Tabela %1: %2 de %3 linhas copiadas.").arg(table).arg(copied).arg(rows));
    const qint64 highest =
        std::max({spec.above, rowNumbersCount(engine, QStringLiteral("SELECT coalesce(max(rowid),0) FROM %1").arg(t)), qint64(0)});
    if (engine.exec(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {highest, table}) == 0)
        engine.exec(QStringLiteral("INSERT INTO sqlite_sequence(name,seq) VALUES(?,?)"), {table, highest});
}

}  // namespace

bool sqliteReusesRowNumbers(Engine& engine, const QString& table) {
    const ResultSet info = engine.select(QStringLiteral("PRAGMA table_info(%1)").arg(rowNumbersQuoted(table)));
    if (info.rows.isEmpty())
        return false;
    for (const QVariantList& column : info.rows)
        if (column.value(1).toString().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

void sqliteKeepRowNumbers(Engine& engine, const QList<Engine::RowNumberTable>& tables,
                          const Engine::RowNumberProgress& progress) {
    if (tables.isEmpty())
        return;
    // What each table has beside its rows, as it was made, read once for all of them.
    if (progress)
        progress(0, QString(), 0, 0);
    QHash<QString, QList<StoredObject>> made;
    for (const Engine::RowNumberTable& t : tables)
        made.insert(t.table.toLower(), {});
    for (const QVariantList& o : engine.select(QStringLiteral("SELECT lower(tbl_name), type, name, sql FROM sqlite_master "
                                                              "WHERE type IN ('index','trigger') AND sql IS NOT NULL "
                                                              "ORDER BY type, name")).rows) {
        const auto it = made.find(o.value(0).toString());
        if (it != made.end())
            it->append({o.value(1).toString(), o.value(2).toString(), o.value(3).toString()});
    }
    for (const QList<StoredObject>& objects : std::as_const(made))
        for (const StoredObject& o : objects)
            if (o.type == QLatin1String("trigger"))
                engine.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(rowNumbersQuoted(o.name)));
    int done = 0;
    for (const Engine::RowNumberTable& t : tables) {
        remakeTable(engine, t, done, progress);
        // The layer's own triggers are the caller's to make for the table as it is now.
        for (const StoredObject& o : made.value(t.table.toLower()))
            if (o.type == QLatin1String("index") || !o.name.startsWith(QLatin1Char('_')))
                engine.exec(o.sql);
        ++done;
    }
    if (progress)
        progress(done, QString(), 0, 0);
}

}  // namespace db
