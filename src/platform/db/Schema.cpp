/*
 * Normalizes table names as the program spells them, builds the stable names of per-user work
 * tables, and keeps the list of declared tables. Every lookup first reduces the asked name with
 * baseTableName and then compares it without regard to case.
 */
#include "platform/db/Schema.h"

#include "platform/db/Collation.h"
#include "platform/db/Errors.h"

namespace db {

// Trims the name, turns backslashes into slashes, keeps what follows the last slash and chops a
// ".db" in any case, so "C:\dados\Clientes.DB" gives "Clientes".
QString baseTableName(const QString& name) {
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

QString workTableName(const QString& prefix, int userCode, const QString& workstation) {
    QString station;
    // Each run of other characters becomes a single "_", and none is written at the start, so
    // "Recepção 1" gives "recepcao_1".
    for (QChar raw : workstation) {
        const QChar c = foldChar(raw);  // "Recepção" -> "RECEPCAO"
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            station += c.toLower();
        else if (!station.isEmpty() && !station.endsWith(QLatin1Char('_')))
            station += QLatin1Char('_');
    }
    while (station.endsWith(QLatin1Char('_')))
        station.chop(1);
    QString name = baseTableName(prefix) + QString::number(userCode);
    if (!station.isEmpty())
        name += QLatin1Char('_') + station.left(40);
    return name;
}

void Schema::add(const TableDef& table) {
    // The lookup goes by base name without regard to case, so "foo" and "Foo.db" count as one
    // declaration.
    if (this->table(table.name()))
        throw EngineError(QStringLiteral("Tabela %1 declarada duas vezes.").arg(table.name()));
    tables_.append(table);
}

void Schema::add(const QList<TableDef>& tables) {
    for (const auto& t : tables)
        add(t);
}

void Schema::addRows(const QList<SeedRow>& rows) { rows_.append(rows); }

const TableDef* Schema::table(const QString& name) const {
    const QString base = baseTableName(name);
    for (const auto& t : tables_)
        if (t.name().compare(base, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TableDef* Schema::workTableFor(const QString& name) const {
    const QString base = baseTableName(name);
    const TableDef* best = nullptr;
    // The longest matching prefix wins: for "tf_7", a "tf_" declaration is chosen over a "tf" one.
    for (const auto& t : tables_)
        if (t.isWorkTable() && base.startsWith(t.name(), Qt::CaseInsensitive) &&
            (!best || t.name().size() > best->name().size()))
            best = &t;
    return best;
}

}  // namespace db
