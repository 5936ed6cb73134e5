#pragma once

#include <QHash>

#include <memory>
#include <vector>

#include "platform/db/Cursor.h"
#include "platform/db/MemDataSetStore.h"

namespace db {

// A cursor over a memory store: the selected rows (link, range, filter) sorted by the order. Its own writes
// move the one row they touch to its place (a binary search on the order); rows appended one after another
// (a fill) wait in a tail that is sorted and merged into the view once, when the view is next used, so a
// fill stays linear in the rows. Any other change of the store rebuilds the view at the next use.
class MemCursor : public Cursor {
public:
    MemCursor(std::shared_ptr<MemStore> store, const CursorSpec& spec, bool readOnly = false);

    const QList<FieldDef>& columns() const override { return store_->columns; }
    std::optional<Row> first() override;
    std::optional<Row> last() override;
    std::optional<Row> next(const Row& from) override;
    std::optional<Row> prior(const Row& from) override;
    std::optional<Row> seek(const QVariantList& key, bool exact) override;
    std::optional<Row> locate(const QStringList& fields, const QVariantList& values, LocateOptions options) override;
    std::optional<Row> reread(const Row& row) override;
    int count() override;
    int position(const Row& row) override;
    std::optional<Row> at(int position) override;

    bool canModify() const override { return !readOnly_; }
    qint64 insertRow(const QVariantList& values, std::optional<qint64> before) override;
    bool updateRow(const Row& old, const QVariantList& values) override;
    std::optional<quint64> changeStamp() override { return store_->version(); }
    void deleteRow(const Row& row) override;

private:
    void build();
    void mergeTail();
    // Sorts store positions by the order, equal keys keeping their given order.
    void sortByOrder(std::vector<int>& positions) const;
    Row rowAt(int viewIndex) const;
    // Where store row p is, or would go, in the view: the order, then the store's (natural) order.
    int placeOf(int p) const;
    // The view index of a row (-1 when not selected). `scrolling`: many lookups are coming, worth
    // rebuilding the id index for when writes made it stale.
    int indexOf(qint64 id, bool scrolling = false);
    int compareRows(const QVariantList& a, const QVariantList& b) const;  // on the order
    int compareKeys(const QVariantList& a, const QVariantList& b, int count) const;  // on the order
    QVariantList keyOf(const QVariantList& values) const;
    bool selected(const QVariantList& values) const;

    std::shared_ptr<MemStore> store_;
    CursorSpec spec_;
    bool readOnly_;
    std::vector<int> orderColumns_, linkColumns_;
    QVariantList linkValues_, rangeStart_, rangeEnd_;
    std::vector<int> view_;  // positions in the store
    std::vector<int> tail_;  // appended rows not merged into view_ yet (store positions, ascending)
    QHash<qint64, int> where_;  // id -> index in view_, while whereValid_
    bool whereValid_ = false;
    int staleLookups_ = 0;      // binary searches since where_ went stale
    quint64 built_ = ~0ull;     // the store version view_ matches
};

}  // namespace db
