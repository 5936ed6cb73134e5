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

namespace {
// Statements to a page: each page is one run of the prepared statement, a few hundred rows at a time.
constexpr qsizetype StatementsPerPage = 64;
}  // namespace

qsizetype WorkTableRows::rowsPerStatement() const { return std::max<qsizetype>(500 / columns_.size(), 1); }

void WorkTableRows::add(const QVariantList& row) {
    if (row.size() != columns_.size())
        throw EngineError(QStringLiteral("Linha de %1 valores para %2 colunas (%3).")
                              .arg(row.size())
                              .arg(columns_.size())
                              .arg(table_));
    // The first page grows as rows come (most writes keep a few); the next ones are made to size at once.
    const qsizetype page = rowsPerStatement() * StatementsPerPage * columns_.size();
    if (pages_.empty() || pages_.back().size() >= page) {
        pages_.emplace_back();
        if (pages_.size() > 1)
            pages_.back().reserve(page);
    }
    pages_.back() << row;
    ++kept_;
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
    if (kept_ == 0)
        return 0;
    const qsizetype perRow = columns_.size();
    const qsizetype rows = std::exchange(kept_, 0);
    std::vector<QVariantList> pages = std::exchange(pages_, {});
    const qsizetype perStatement = std::min(rowsPerStatement(), rows);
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
    // Every page but the last holds whole statements; the last one's rows past its whole statements go in a
    // statement of their own, split off without copying the rest.
    QVariantList& last = pages.back();
    const qsizetype lastRows = last.size() / perRow;
    const qsizetype lastWhole = lastRows / perStatement * perStatement;
    const QVariantList tail = last.mid(lastWhole * perRow);
    last.resize(lastWhole * perRow);
    const QString whole = statement(perStatement);
    Database::Impl& d = *database_.d;
    d.payOwed();
    d.inWrite([&] {
        for (const QVariantList& page : pages)
            if (!page.isEmpty())
                d.engine->writeWorkRows(whole, page, int(perStatement * perRow));
        if (!tail.isEmpty())
            d.engine->writeWorkRows(statement(lastRows - lastWhole), tail, int(tail.size()));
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
