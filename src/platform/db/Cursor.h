#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

#include "platform/db/DataSet.h"
#include "platform/db/TableDef.h"

namespace db {

class FilterExpr;

// One row as a cursor reads it: its id (rowid of a table, row number of a memory store, position of a
// query result) and its values in field form (see Storage.h), one per cursor column.
struct Row {
    qint64 id = -1;
    QVariantList values;
};

// One field of the current order.
struct OrderField {
    QString name;
    bool caseInsensitive = false;
    bool descending = false;
};

// What a dataset asks of its rows: the order, and the range, master link and filter that select them.
struct CursorSpec {
    QList<OrderField> order;
    bool uniqueOrder = false;  // the order is a unique key: no two rows share all its values
    bool ranged = false;
    QVariantList rangeStart, rangeEnd;  // on the first order fields
    QStringList linkFields;             // detail fields equal to the master's values
    QVariantList linkValues;
    std::shared_ptr<const FilterExpr> filter;  // null when not filtering
};

// The rows behind a dataset, in the order its CursorSpec asks for. Moves are relative to a row the dataset holds, so a
// cursor may keep only a page of rows (tables) or all of them (memory, query results).
class Cursor {
public:
    virtual ~Cursor() = default;

    virtual const QList<FieldDef>& columns() const = 0;
    int column(const QString& name) const;  // -1 when absent (case-insensitive)

    virtual std::optional<Row> first() = 0;
    virtual std::optional<Row> last() = 0;
    virtual std::optional<Row> next(const Row& from) = 0;
    virtual std::optional<Row> prior(const Row& from) = 0;
    // The first row whose leading order fields equal (exact) or are at least (nearest) the given values.
    virtual std::optional<Row> seek(const QVariantList& key, bool exact) = 0;
    // The first row in order whose fields match the values.
    virtual std::optional<Row> locate(const QStringList& fields, const QVariantList& values,
                                      LocateOptions options) = 0;
    // The row with this id, when it is still among the selected rows.
    virtual std::optional<Row> reread(const Row& row) = 0;
    // Whether an id names one row for its whole life (a table's row number), so that reread finds that row or
    // none; a query's ids are positions in its result, which another row takes when the result changes.
    virtual bool rowsKeepTheirIds() const { return true; }
    virtual int count() = 0;
    virtual int position(const Row& row) = 0;  // rows before it
    // Rows before it, estimated, where counting them exactly costs a pass over many rows (a filter the
    // order's index cannot answer, a large table on a server); none where position() is cheap.
    virtual std::optional<int> estimatedPosition(const Row&) { return std::nullopt; }
    // Whether estimatedPosition may give a figure, asked before the ends are looked at (cheap to answer).
    virtual bool estimatesPositions() { return false; }
    // The rows after (or before) it, counted up to `limit`: whether it lies near an end. Walks by default.
    virtual int rowsBeyond(const Row& row, bool after, int limit);
    virtual std::optional<Row> at(int position) = 0;
    // The rows, estimated, where counting them costs a pass over many rows (a large table on a server); none
    // where count() is cheap. For the size a view shows, never for a count code relies on.
    virtual std::optional<int> estimatedCount() { return std::nullopt; }
    // A row placed at about `position` by the engine's estimates, where at() would read through every row
    // before it (a large table on a server); none where at() is cheap.
    virtual std::optional<Row> near(int /*position*/) { return std::nullopt; }
    virtual void invalidate() {}  // rows changed behind the cursor's back: forget cached pages
    // Called on a cursor made to replace `from` (another order of the same dataset): it may keep what `from`
    // counted where it selects the same rows and nothing was written since.
    virtual void takeCountOf(Cursor& /*from*/) {}
    // The row as the cursor last read or wrote it, without reading again (nullopt when not at hand).
    virtual std::optional<Row> cached(qint64 id) { return reread(Row{id, {}}); }
    // A value that changes whenever the rows may have changed (none: the rows cannot be cached).
    virtual std::optional<quint64> changeStamp() { return std::nullopt; }
    // changeStamp() as known without asking the engine: other connections' commits since it was last asked
    // do not move it.
    virtual std::optional<quint64> knownChangeStamp() { return changeStamp(); }

    // Writes; values in field form, one per column (invalid = null). insertRow returns the new row's id.
    // A cursor keeps its cached rows right after its own writes.
    virtual bool canModify() const { return false; }
    virtual void lockRow(const Row&) {}
    // Why a row reread found nothing is gone, as an Edit's refusal reads (the table named); empty: the cursor cannot
    // tell, and the dataset's name stands for the table.
    virtual QString goneMessage(const Row&) { return {}; }
    virtual void releaseRow(const Row&) {}
    // `before`: the row that was current for Insert (memory stores keep it in their natural order).
    virtual qint64 insertRow(const QVariantList& values, std::optional<qint64> before = std::nullopt);
    // True when the row keeps its place in the order (its row number stands); false when it may have moved.
    virtual bool updateRow(const Row& old, const QVariantList& values);
    virtual void deleteRow(const Row& row);
};

}  // namespace db
