#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>

#include "platform/db/Cursor.h"
#include "platform/db/Errors.h"
#include "platform/db/QueryRows.h"

namespace db {

class Database;
class PageReader;
class RowReader;

// The rows of a statement, read as the dataset moves and kept once read (a query is read forward only), the
// older ones on disk past a size (QueryRows.h).
// Column types come from the fields declared on the query, else from the tables the statement names,
// else from the first row's values. A filter is applied as rows are read.
class QueryCursor : public Cursor {
public:
    QueryCursor(Database& db, const QString& sql, const QVariantList& params, const CursorSpec& spec,
                const QHash<QString, FieldDef>& declared);

    const QList<FieldDef>& columns() const override { return columns_; }
    std::optional<Row> first() override;
    std::optional<Row> last() override;
    std::optional<Row> next(const Row& from) override;
    std::optional<Row> prior(const Row& from) override;
    std::optional<Row> seek(const QVariantList& key, bool exact) override;
    std::optional<Row> locate(const QStringList& fields, const QVariantList& values, LocateOptions options) override;
    std::optional<Row> reread(const Row& row) override;
    bool rowsKeepTheirIds() const override { return false; }
    int count() override;
    int position(const Row& row) override;
    std::optional<Row> at(int position) override;
    // Until its end is read: the rows read (at least a view's first page) and a page more, growing as a view
    // reads on, since sizing a grid by count() reads the whole result first; none once the end is read.
    std::optional<int> estimatedCount() override;
    void invalidate() override;  // runs the statement again (Refresh)

private:
    static constexpr int EstimateAhead = 64;
    bool fetch(qint64 upTo);  // reads until row upTo exists or the result ends
    void readRow();
    void keepRow();           // the row written down only (kept in the reader's form, no filter)
    void readRest();          // every row left, before the session writes (PageReader::setRestReader)
    void takeReader();        // reader_ just made: page_ and the first row
    const Row& row(qint64 i);  // a row read (i < rows_.size())

    Database& db_;
    QString sql_;
    QVariantList params_;
    CursorSpec spec_;
    std::unique_ptr<RowReader> reader_;
    PageReader* page_ = nullptr;  // the reader, when it gives rows in field form
    QList<FieldDef> columns_;
    QueryRows rows_;
    Row latest_;  // the row read last, as it was read: a walk forward takes it without reading it back
    // The values of the row read before it: once the dataset has moved on, nothing else holds them, and the
    // next row is read into their room (a walk of millions of rows then allocates no list per row).
    QVariantList spare_;
    bool pending_ = false;  // the reader stands on a row not yet taken
    bool done_ = false;
    std::optional<EngineError> failed_;  // met by readRest: thrown where the walk reaches it
};

}  // namespace db
