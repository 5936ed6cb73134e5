#include "platform/db/WorkTableRows.h"

#include <algorithm>
#include <utility>

#include "platform/db/DatabaseImpl.h"

namespace db {

WorkTableRows::WorkTableRows(Database& database, QString table, QStringList columns)
    : database_(database), table_(std::move(table)), columns_(std::move(columns)) {
    if (columns_.isEmpty())
        throw EngineError(QStringLiteral("Gravação em lote sem colunas (%1).").arg(table_));
}

void WorkTableRows::add(const QVariantList& row) {
    if (row.size() != columns_.size())
        throw EngineError(QStringLiteral("Linha de %1 valores para %2 colunas (%3).")
                              .arg(row.size())
                              .arg(columns_.size())
                              .arg(table_));
    values_ << row;
}

QString WorkTableRows::storedName() const {
    Database::Impl& d = *database_.d;
    const QString stored = d.canonical(table_);
    // Only a work table of this run: any other keeps its key triggers.
    const TableDef* def = d.declaration(stored);
    if (!def || !def->isWorkTable() || !stored.endsWith(Database::Impl::runTableSuffix(d.sessionId), Qt::CaseInsensitive))
        throw EngineError(QStringLiteral("A tabela %1 não é uma tabela de trabalho desta execução.").arg(table_));
    return stored;
}

QString WorkTableRows::insertInto() const {
    QStringList quoted;
    for (const QString& c : columns_)
        quoted << quoteIdentifier(c);
    return QStringLiteral("INSERT INTO %1(%2) ").arg(quoteIdentifier(storedName()), quoted.join(QLatin1Char(',')));
}

int WorkTableRows::write() {
    if (values_.isEmpty())
        return 0;
    // A few hundred values to a statement: well inside any engine's bound on parameters, and few runs.
    const qsizetype perRow = columns_.size();
    const qsizetype rows = kept();
    const qsizetype perStatement = std::clamp<qsizetype>(500 / perRow, 1, rows);
    const QString head = insertInto() + QStringLiteral("VALUES ");
    const QString row = QLatin1Char('(') + QStringLiteral("?,").repeated(perRow - 1) + QStringLiteral("?)");
    const auto statement = [&](qsizetype n) {
        QString sql = head;
        sql.reserve(head.size() + n * (row.size() + 1));
        for (qsizetype i = 0; i < n; ++i) {
            if (i)
                sql += QLatin1Char(',');
            sql += row;
        }
        return sql;
    };
    const QVariantList values = std::exchange(values_, {});
    const qsizetype whole = rows / perStatement * perStatement;
    Database::Impl& d = *database_.d;
    d.payOwed();
    d.inWrite([&] {
        d.engine->writeWorkRows(statement(perStatement), whole == rows ? values : values.mid(0, whole * perRow),
                                int(perStatement * perRow));
        if (whole < rows)
            d.engine->writeWorkRows(statement(rows - whole), values.mid(whole * perRow), int((rows - whole) * perRow));
    });
    return int(rows);
}

int WorkTableRows::insertSelect(const QString& select, const QVariantList& params) {
    const QString sql = insertInto() + select;
    Database::Impl& d = *database_.d;
    d.payOwed();
    return d.inWrite([&] { return d.engine->writeWorkRows(sql, params, int(params.size())); });
}

// Runs of a statement one after another; a server prepares its text once for the session.
int Engine::writeWorkRows(const QString& sql, const QVariantList& values, int perRun) {
    if (perRun <= 0 || perRun >= values.size())
        return exec(sql, values);
    int written = 0;
    for (qsizetype from = 0; from < values.size(); from += perRun)
        written += exec(sql, values.mid(from, perRun));
    return written;
}

}  // namespace db
