#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Cursor.h"
#include "platform/db/PageRows.h"
#include "platform/db/TableDef.h"

namespace db {

class Connection;
class Database;
class PageReader;

// Rows of a stored table read a page at a time by seeking on the order's index: the page after a row is
// "k1 = ? AND k2 = ? AND rowid > ?", then "k1 = ? AND k2 > ?", then "k1 > ?", each in index order with a
// LIMIT, so every read is an index seek whatever the table's size. Nulls come first, as the engine orders
// them. Counting happens only when asked.
class TableCursor : public Cursor {
public:
    TableCursor(Connection& connection, const TableDef& def, const CursorSpec& spec);
    ~TableCursor() override;

    const QList<FieldDef>& columns() const override { return def_.fields(); }
    std::optional<Row> first() override;
    std::optional<Row> last() override;
    std::optional<Row> next(const Row& from) override;
    std::optional<Row> prior(const Row& from) override;
    std::optional<Row> seek(const QVariantList& key, bool exact) override;
    std::optional<Row> locate(const QStringList& fields, const QVariantList& values, LocateOptions options) override;
    std::optional<Row> reread(const Row& row) override;
    int count() override;
    int position(const Row& row) override;
    std::optional<int> estimatedPosition(const Row& row) override;
    bool estimatesPositions() override { return filtered_ || approxCount() >= EstimateFrom; }
    int rowsBeyond(const Row& row, bool after, int limit) override;
    std::optional<Row> at(int position) override;
    std::optional<int> estimatedCount() override;
    std::optional<Row> near(int position) override;
    void invalidate() override;
    void takeCountOf(Cursor& from) override;
    std::optional<Row> cached(qint64 id) override;

    bool canModify() const override { return true; }
    void lockRow(const Row& row) override;
    void releaseRow(const Row& row) override;
    QString goneMessage(const Row& row) override;
    qint64 insertRow(const QVariantList& values, std::optional<qint64> before) override;
    bool updateRow(const Row& old, const QVariantList& values) override;
    std::optional<quint64> changeStamp() override;
    std::optional<quint64> knownChangeStamp() override;
    void deleteRow(const Row& row) override;

    // The table's password is checked with the first page read (Database::verifyTablePassword): in the same
    // statement, so an open costs one read of the file (one round trip to a server), not two. The cursor
    // throws there, before any row is given, when this session may not open the table.
    void checkPasswordOnFirstRead() { passwordPending_ = true; }

    // The statements a page read runs (for tests and the benchmark's query-plan check).
    QStringList pageStatements(const Row& from) const;
    static constexpr int PageSize = 50;
    // Rows at the start of the order an unindexed Locate looks at before it scans the whole table.
    static constexpr int LocateWindow = 256;
    // From this many rows on, estimatedPosition takes the engine's estimate where the engine gives one.
    static constexpr int EstimateFrom = 10000;

private:
    struct Key {  // one order field
        int column;
        QString expr;  // quoted name, with COLLATE PTBR for folded texts
        bool descending;
    };
    struct Cond {
        QString sql;
        QVariantList params;
    };

    QVariant stored(int column, const QVariant& fieldValue) const;
    const QString& orderBy(bool reversed) const;  // built once: every read names it
    QString makeOrderBy(bool reversed) const;
    Cond eqPrefix(const QVariantList& key, int count) const;  // key in storage form
    QList<Cond> beyond(int i, const QVariant& v, bool after, bool inclusive) const;
    QList<Cond> afterSteps(const Row& from, bool after) const;
    QVariantList storedKey(const Row& row) const;
    using Convert = PageRows::Convert;
    PageRows fetch(const Cond& cond, bool reversed, int limit, int offset = 0, bool notIndexed = false,
                   Convert convert = Convert::WhenAsked) const;
    // Runs a statement of this cursor, kept prepared from one read to the next, and takes its rows.
    // With `lastColumn`, the value of the column after the fields in the first row is put there.
    PageRows readRows(const QString& sql, const QVariantList& params, int reserve, QVariant* lastColumn = nullptr,
                      Convert convert = Convert::WhenAsked) const;
    PageRows fetchSteps(const QList<Cond>& steps, bool reversed, int limit, Convert convert = Convert::WhenAsked) const;
    void setPage(PageRows rows, bool atStart, bool atEnd);
    int find(qint64 id) const;
    Cond combine(const Cond& a, const Cond& b) const;
    QString lexicalBound(const QVariantList& values, bool lower, QVariantList& params) const;

    Connection& connection_;
    Database& db_;
    TableDef def_;
    QString table_;  // quoted
    QString select_;
    std::vector<Key> keys_;
    QString orderAsc_, orderDesc_;
    Cond base_;  // range, link and filter
    Cond unfiltered_;  // range and link
    bool filtered_ = false;
    std::optional<qint64> unfilteredCount_;
    struct Anchor {  // the last row numbered, its number and the change stamp it was counted under
        Row row;
        int position;
        quint64 stamp;
    };
    std::optional<Anchor> anchor_, unfilteredAnchor_;  // with the filter (position), without (the estimate)
    int countWhere(const Cond& c) const;
    // The rows selected: counted once known, else the engine's estimate where it gives one (a large table
    // on a server), else counted.
    int approxCount();
    std::optional<int> estimatedCount_;
    // The planner's quantiles of the first order field the range leaves free (near), kept with the cursor.
    std::optional<QStringList> quantiles_;
    // Rows before `row` under `base`, from `anchor` when it can, which then becomes `row`.
    int countBefore(const Row& row, const Cond& base, std::optional<Anchor>& anchor) const;
    // Rows before `row` under `base` as the engine's statistics estimate them; none where the engine counts.
    std::optional<qint64> plannedBefore(const Row& row, const Cond& base) const;
    // The planner's figures for the first and last rows under a range or link, kept until the rows change.
    struct PlannedEnds {
        qint64 first;
        qint64 last;
    };
    std::optional<PlannedEnds> plannedEnds_, unfilteredPlannedEnds_;
    // The estimated number of rows before `row` among the `rows` rows under `base`; none where the engine counts.
    std::optional<qint64> plannedPosition(const Row& row, const Cond& base, qint64 rows, std::optional<PlannedEnds>& ends);
    std::optional<Row> endRow(const Cond& base, bool last) const;
    PageRows page_;
    mutable QHash<qint64, int> where_;  // built when first needed after the page changes
    mutable bool whereStale_ = false;
    mutable int hint_ = 0;  // where the last row asked for was
    bool atStart_ = false, atEnd_ = false;
    std::optional<int> count_;
    quint64 countStamp_ = 0;  // the table's change stamp count_ was taken under
    bool uniqueOrder_ = false;
    int fixedKeys_ = 0;  // leading order fields with one value in every row the range and link select
    int forwardRun_ = 0, backwardRun_ = 0;  // pages read in a row in one direction: read ahead more
    // The first row past each of an unindexed Locate's windows (none: the table ends within it), kept while
    // the table's change stamp this session knows stays: it only bounds a walk, so the index pass that finds
    // it is not made again for every Locate.
    struct LocateEnd {
        quint64 stamp;
        std::optional<Row> row;
    };
    std::optional<LocateEnd> locateEnds_[2];
    // Statements by text: a handful of shapes (each step of a page read, at each read-ahead length).
    // Shared with the pages read through them, whose rows they convert when asked for.
    mutable std::unordered_map<QString, std::shared_ptr<PageReader>> statements_;
    mutable bool passwordPending_ = false;
};

}  // namespace db
