#include "platform/db/SqliteRowNumbers.h"

#include <QStringList>

#include <algorithm>
#include <limits>

#include "platform/db/Engine.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

QString rowNumbersQuoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Large enough that a table of a few thousand rows goes in one statement, small enough that a large one
// reports often.
constexpr qint64 kRowsPerCopy = 20000;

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

void sqliteKeepRowNumbers(Engine& engine, const QString& table, qint64 above,
                          const std::function<void(qint64, qint64)>& progress) {
    const QString t = rowNumbersQuoted(table);
    const QString built = QStringLiteral("_rn_") + table;
    const QString b = rowNumbersQuoted(built);
    // What the table has beside its rows, as it was made: the layer's indexes, key triggers and hooks.
    const ResultSet made = engine.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name=? COLLATE NOCASE AND type IN ('index','trigger') AND sql IS NOT NULL "
                       "ORDER BY type, name"),
        {table});
    QStringList definitions, names;
    for (const QVariantList& column : engine.select(QStringLiteral("PRAGMA table_info(%1)").arg(t)).rows) {
        const QString name = column.value(1).toString();
        names << rowNumbersQuoted(name);
        definitions << (rowNumbersQuoted(name) + QLatin1Char(' ') + column.value(2).toString()).trimmed();
    }
    const QString columns = names.join(QLatin1Char(','));
    engine.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(b));
    engine.exec(QStringLiteral("CREATE TABLE %1(%2,%3)").arg(b, definitions.join(QLatin1Char(',')), QLatin1String(kSqliteRowNumberColumn)));
    const qint64 rows = engine.select(QStringLiteral("SELECT count(*) FROM %1").arg(t)).rows.value(0).value(0).toLongLong();
    qint64 copied = 0, last = std::numeric_limits<qint64>::min();
    if (progress)
        progress(0, rows);
    while (copied < rows) {
        // The first chunk from the lowest number there is, each next one from above the last copied.
        const int n = engine.exec(QStringLiteral("INSERT INTO %1(%2,rowid) SELECT %2,rowid FROM %3%4 ORDER BY rowid LIMIT %5")
                                      .arg(b, columns, t, copied == 0 ? QString() : QStringLiteral(" WHERE rowid>?"))
                                      .arg(kRowsPerCopy),
                                  copied == 0 ? QVariantList() : QVariantList{last});
        if (n == 0)
            break;
        copied += n;
        last = engine.select(QStringLiteral("SELECT max(rowid) FROM %1").arg(b)).rows.value(0).value(0).toLongLong();
        if (progress)
            progress(copied, rows);
    }
    // Never the old table's drop short of a row: the caller's write then goes back whole.
    if (copied != rows)
        throw EngineError(QStringLiteral("Tabela %1: %2 de %3 linhas copiadas.").arg(table).arg(copied).arg(rows));
    engine.exec(QStringLiteral("DROP TABLE %1").arg(t));
    engine.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(b, t));
    for (const QVariantList& object : made.rows)
        engine.exec(object.value(0).toString());
    const qint64 highest = std::max({above, last, qint64(0)});
    if (engine.exec(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {highest, table}) == 0)
        engine.exec(QStringLiteral("INSERT INTO sqlite_sequence(name,seq) VALUES(?,?)"), {table, highest});
}

}  // namespace db
