/*
 * Keeps a view of store positions for the rows that pass the link, range and filter tests, sorted
 * by the order columns with ties left in store order. build() rebuilds the view whenever the
 * store's version differs from built_, and otherwise only merges the pending tail_ of appended
 * rows. The cursor's own inserts, updates and deletes change the store and then patch view_ in
 * place, setting built_ to the new version so the next build skips the rebuild. Lookups by id use
 * the where_ hash while whereValid_ holds, and otherwise a binary search through placeOf.
 */
#include "platform/db/CursorMem.h"

#include <algorithm>

#include "platform/db/Collation.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/FilterExpr.h"

namespace db {

namespace {

// Turns an unknown field name into an EngineError instead of a negative index, so the constructor
// and locate fail before any row is read.
int columnOrThrow(const Cursor& c, const QString& name) {
    const int i = c.column(name);
    if (i < 0)
        throw EngineError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

}  // namespace

// Link values and range bounds are converted to their column's field form once, so the compares in
// selected() see like types. The filter is checked against the store's columns through a lookup
// that answers null for an unknown name.
MemCursor::MemCursor(std::shared_ptr<MemStore> store, const CursorSpec& spec, bool readOnly)
    : store_(std::move(store)), spec_(spec), readOnly_(readOnly) {
    const QList<FieldDef>& cols = store_->columns;
    for (const OrderField& o : spec_.order)
        orderColumns_.push_back(columnOrThrow(*this, o.name));
    for (int i = 0; i < spec_.linkFields.size(); ++i) {
        const int c = columnOrThrow(*this, spec_.linkFields[i]);
        linkColumns_.push_back(c);
        // value(i) yields an empty QVariant when fewer link values than link fields are given.
        linkValues_ << toFieldForm(spec_.linkValues.value(i), cols[c].type);
    }
    if (spec_.ranged) {
        // Bound parts beyond the order columns are dropped. A shorter bound is compared only on
        // its prefix, because compareKeys stops at the shorter list.
        for (int i = 0; i < spec_.rangeStart.size() && i < int(orderColumns_.size()); ++i)
            rangeStart_ << toFieldForm(spec_.rangeStart[i], cols[orderColumns_[i]].type);
        for (int i = 0; i < spec_.rangeEnd.size() && i < int(orderColumns_.size()); ++i)
            rangeEnd_ << toFieldForm(spec_.rangeEnd[i], cols[orderColumns_[i]].type);
    }
    if (spec_.filter)
        spec_.filter->check([this](const QString& n) -> const FieldDef* {
            const int c = column(n);
            return c < 0 ? nullptr : &store_->columns[c];
        });
}

// Compares at most count leading keys, stopping at the shorter list. For example, key (A, 5)
// against bound (A) gives 0, so a partial bound keeps every row sharing its prefix. A descending
// order field flips the sign.
int MemCursor::compareKeys(const QVariantList& a, const QVariantList& b, int count) const {
    for (int i = 0; i < count && i < a.size() && i < b.size(); ++i) {
        const OrderField& o = spec_.order[i];
        int c = compareValues(a[i], b[i], o.caseInsensitive);
        if (o.descending)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

// A row with too few values gets an empty QVariant for the missing column.
QVariantList MemCursor::keyOf(const QVariantList& values) const {
    QVariantList key;
    for (int c : orderColumns_)
        key << values.value(c);
    return key;
}

// Link equality, an inclusive range on both ends, then the filter: a row must pass all three.
bool MemCursor::selected(const QVariantList& values) const {
    for (int i = 0; i < int(linkColumns_.size()); ++i)
        if (compareValues(values.value(linkColumns_[i]), linkValues_[i]) != 0)
            return false;
    if (spec_.ranged) {
        const QVariantList key = keyOf(values);
        if (compareKeys(key, rangeStart_, int(rangeStart_.size())) < 0)
            return false;
        if (compareKeys(key, rangeEnd_, int(rangeEnd_.size())) > 0)
            return false;
    }
    if (spec_.filter) {
        const auto fieldOf = [this](const QString& n) -> const FieldDef* {
            const int c = column(n);
            return c < 0 ? nullptr : &store_->columns[c];
        };
        // An unknown name gives column -1, and value(-1) then answers an empty QVariant.
        const auto valueOf = [&](const QString& n) { return values.value(column(n)); };
        if (!spec_.filter->matches(fieldOf, valueOf))
            return false;
    }
    return true;
}

void MemCursor::sortByOrder(std::vector<int>& positions) const {
    const int k = int(orderColumns_.size());
    if (k == 0 || positions.size() < 2)
        return;
    // A static empty value lets the lambda return a reference for short rows without making a
    // temporary.
    static const QVariant none;
    const auto& rows = store_->rows();
    const auto valueAt = [&](size_t r, int i) -> const QVariant& {
        const QVariantList& values = rows[positions[r]].values;
        const int col = orderColumns_[i];
        return col < values.size() ? values.at(col) : none;
    };
    // The sort permutes indexes into positions; the positions themselves are gathered in sorted
    // order at the end.
    std::vector<int> order(positions.size());
    for (size_t r = 0; r < order.size(); ++r)
        order[r] = int(r);
    // One text key (the usual order by name): the texts, folded once, side by side in one buffer and compared
    // as plain texts, a blank being the empty text, which orders first as blanks do. A million rows so cost
    // two blocks of memory, not a string and a value each.
    bool oneText = k == 1;
    size_t characters = 0;
    // Any key that is neither a string nor blank sends every row to the general path. The string
    // lengths are summed so the buffer is reserved once.
    for (size_t r = 0; oneText && r < positions.size(); ++r) {
        const QVariant& v = valueAt(r, 0);
        if (v.typeId() == QMetaType::QString)
            characters += size_t(static_cast<const QString*>(v.constData())->size());
        else
            oneText = isBlank(v);
    }
    if (oneText) {
        struct Span {
            size_t start, size;
        };
        std::vector<char16_t> chars;
        chars.reserve(characters);
        std::vector<Span> spans(positions.size());
        const bool fold = spec_.order[0].caseInsensitive;
        for (size_t r = 0; r < positions.size(); ++r) {
            const QVariant& v = valueAt(r, 0);
            // spans was value-initialised, so a blank keeps the span {0, 0}, an empty view.
            if (isBlank(v))
                continue;  // the empty span
            const QString& text = *static_cast<const QString*>(v.constData());
            const QString folded = fold ? foldText(text) : text;
            spans[r] = Span{chars.size(), size_t(folded.size())};
            chars.insert(chars.end(), folded.utf16(), folded.utf16() + folded.size());
        }
        // Spans hold offsets rather than pointers, so chars reallocating while it was filled does
        // not matter. The views are made only after the last insert.
        const auto textOf = [&](int r) {
            const Span& s = spans[size_t(r)];
            return QStringView(chars.data() + s.start, qsizetype(s.size));
        };
        const bool descending = spec_.order[0].descending;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // This is a plain code-unit compare: case was already folded into chars when asked
            // for. stable_sort keeps store order for equal texts in both directions.
            const int c = textOf(a).compare(textOf(b));
            return descending ? c > 0 : c < 0;
        });
    } else {
        // Each row's key is read once, folded once and kept side by side: the sort's millions of compares then
        // touch neither the rows nor the folding rules (folded texts order as the rules do).
        std::vector<QVariant> keys(positions.size() * size_t(k));
        for (size_t r = 0; r < positions.size(); ++r)
            for (int i = 0; i < k; ++i) {
                const QVariant& v = valueAt(r, i);
                keys[r * k + i] = spec_.order[i].caseInsensitive && v.typeId() == QMetaType::QString
                                      ? QVariant(foldText(*static_cast<const QString*>(v.constData())))
                                      : v;
            }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (int i = 0; i < k; ++i) {
                // No case-insensitive flag is passed because those texts were folded when the keys
                // were built.
                int c = compareValues(keys[size_t(a) * k + i], keys[size_t(b) * k + i]);
                if (spec_.order[i].descending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    // Maps the sorted indexes back to store positions.
    std::vector<int> sorted;
    sorted.reserve(positions.size());
    for (int r : order)
        sorted.push_back(positions[r]);
    positions = std::move(sorted);
}

// The tail is sorted on its own and appended. inplace_merge keeps elements of the first range
// before equal ones of the second. Indexes shift, so where_ is marked stale.
void MemCursor::mergeTail() {
    if (tail_.empty())
        return;
    const auto& rows = store_->rows();
    const std::size_t mid = view_.size();
    sortByOrder(tail_);  // stable: the tail is in store order
    view_.insert(view_.end(), tail_.begin(), tail_.end());
    // Equal keys keep the store's order: every tail row comes after every row already in the view.
    std::inplace_merge(view_.begin(), view_.begin() + std::ptrdiff_t(mid), view_.end(),
                       [&](int a, int b) { return compareRows(rows[a].values, rows[b].values) < 0; });
    tail_.clear();
    whereValid_ = false;
    staleLookups_ = 0;
}

void MemCursor::build() {
    // An unchanged store version means only the cursor's own appends may be pending, so merging
    // them brings the view up to date.
    if (built_ == store_->version()) {
        mergeTail();
        return;
    }
    tail_.clear();
    const auto& rows = store_->rows();
    view_.clear();
    for (int i = 0; i < int(rows.size()); ++i)
        if (selected(rows[i].values))
            view_.push_back(i);
    // where_ is built only under an order. In the natural order placeOf finds a row directly from
    // its position.
    sortByOrder(view_);  // stable: the view is in store order
    where_.clear();
    // The natural order finds a row by its store position (indexOf): no index by id to keep.
    if (!orderColumns_.empty())
        for (int i = 0; i < int(view_.size()); ++i)
            where_.insert(rows[view_[i]].id, i);
    whereValid_ = !orderColumns_.empty();
    built_ = store_->version();
}

// Out-of-range columns compare as an empty value, the same as in sortByOrder, so the merge and the
// sort agree.
int MemCursor::compareRows(const QVariantList& a, const QVariantList& b) const {
    static const QVariant none;
    for (int i = 0; i < int(orderColumns_.size()); ++i) {
        const OrderField& o = spec_.order[i];
        const int col = orderColumns_[i];
        // In place: a sort compares millions of times, a copy of each value would cost more than the compare.
        const QVariant& va = col < a.size() ? a.at(col) : none;
        const QVariant& vb = col < b.size() ? b.at(col) : none;
        int c = compareValues(va, vb, o.caseInsensitive);
        if (o.descending)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

int MemCursor::placeOf(int p) const {
    // The full build sorts stably from the natural order, so rows with equal keys keep their store order.
    // In the natural order the view is in store order: the position alone places the row (an appended one
    // after every other, in a view of every row at its own position).
    if (orderColumns_.empty()) {
        // Fast path for an append: a position after the last one in the view belongs at the end.
        if (view_.empty() || view_.back() < p)
            return int(view_.size());
        // Fast path for when every row up to p is selected: the view index then equals the store
        // position.
        if (size_t(p) < view_.size() && view_[size_t(p)] == p)
            return p;
        return int(std::lower_bound(view_.begin(), view_.end(), p) - view_.begin());
    }
    const auto& rows = store_->rows();
    const QVariantList& values = rows[p].values;
    // lower_bound passes (element, target): an element goes first if its key is smaller, or if the
    // key is equal and its store position is earlier.
    const auto it = std::lower_bound(view_.begin(), view_.end(), p, [&](int q, int) {
        const int c = compareRows(rows[q].values, values);
        return c < 0 || (c == 0 && q < p);
    });
    return int(it - view_.begin());
}

int MemCursor::indexOf(qint64 id, bool scrolling) {
    build();
    // Only scrolling lookups count. The 33rd one since where_ went stale rebuilds the hash, after
    // which each step is a hash lookup instead of a binary search.
    if (!whereValid_ && scrolling && !orderColumns_.empty() && ++staleLookups_ > 32) {
        where_.clear();
        for (int i = 0; i < int(view_.size()); ++i)
            where_.insert(store_->rows()[view_[i]].id, i);
        whereValid_ = true;
    }
    if (whereValid_)
        return where_.value(id, -1);
    const int p = store_->position(id);
    if (p < 0)
        return -1;
    const int i = placeOf(p);
    // placeOf says where p would go; only when the view holds p at that slot is the row selected.
    return i < int(view_.size()) && view_[i] == p ? i : -1;
}

// Does no bounds check: every caller has already checked i against view_.
Row MemCursor::rowAt(int i) const {
    const auto& e = store_->rows()[view_[i]];
    return Row{e.id, e.values};
}

std::optional<Row> MemCursor::first() {
    build();
    if (view_.empty())
        return std::nullopt;
    return rowAt(0);
}

std::optional<Row> MemCursor::last() {
    build();
    if (view_.empty())
        return std::nullopt;
    return rowAt(int(view_.size()) - 1);
}

std::optional<Row> MemCursor::next(const Row& from) {
    const int i = indexOf(from.id, true);
    // A row missing from the view (i < 0) has no next row.
    if (i < 0 || i + 1 >= int(view_.size()))
        return std::nullopt;
    return rowAt(i + 1);
}

std::optional<Row> MemCursor::prior(const Row& from) {
    const int i = indexOf(from.id, true);
    if (i <= 0)
        return std::nullopt;
    return rowAt(i - 1);
}

std::optional<Row> MemCursor::seek(const QVariantList& key, bool exact) {
    build();
    // Key parts beyond the order columns are ignored. An empty key finds nothing when exact, and
    // the first row otherwise.
    const int n = std::min(int(key.size()), int(orderColumns_.size()));
    if (n == 0)
        return exact ? std::nullopt : first();
    QVariantList k;
    for (int i = 0; i < n; ++i)
        k << toFieldForm(key[i], store_->columns[orderColumns_[i]].type);
    const auto& rows = store_->rows();
    // Finds the first row whose key prefix is not before the target in the order's direction. With
    // names A and C, a non-exact seek for B lands on C.
    const auto it = std::lower_bound(view_.begin(), view_.end(), k, [&](int p, const QVariantList& target) {
        return compareKeys(keyOf(rows[p].values), target, n) < 0;
    });
    if (it == view_.end())
        return std::nullopt;
    const int i = int(it - view_.begin());
    if (exact && compareKeys(keyOf(rows[*it].values), k, n) != 0)
        return std::nullopt;
    return rowAt(i);
}

std::optional<Row> MemCursor::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    build();
    std::vector<int> cols;
    QVariantList want;
    for (int i = 0; i < fields.size(); ++i) {
        const int c = columnOrThrow(*this, fields[i]);
        cols.push_back(c);
        const FieldType t = store_->columns[c].type;
        const bool text = t == FieldType::Text || t == FieldType::Memo;
        // Text targets become strings, and a blank target becomes a null QString, so the isBlank
        // test below sees it.
        want << (text ? QVariant(isBlank(values[i]) ? QString() : values[i].toString()) : toFieldForm(values[i], t));
    }
    const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
    const auto& rows = store_->rows();
    // A linear scan in view order, so the first matching row in the current order is returned.
    for (int i = 0; i < int(view_.size()); ++i) {
        const QVariantList& v = rows[view_[i]].values;
        bool ok = true;
        for (int k = 0; k < int(cols.size()) && ok; ++k) {
            const QVariant& have = v.value(cols[k]);
            const QVariant& w = want[k];
            const FieldType t = store_->columns[cols[k]].type;
            // A blank target matches only a blank value. A blank value fails every non-blank
            // target.
            if (isBlank(w)) {
                ok = isBlank(have);
            } else if ((t == FieldType::Text || t == FieldType::Memo) && !isBlank(have)) {
                const QString h = have.toString(), s = w.toString();
                // A partial key matches by prefix, with both sides folded when case is ignored. A
                // full key compares through comparePtBr when case is ignored.
                if (partial)
                    ok = ci ? foldText(h).startsWith(foldText(s)) : h.startsWith(s);
                else
                    ok = ci ? comparePtBr(h, s) == 0 : h == s;
            } else {
                ok = !isBlank(have) && compareValues(have, w) == 0;
            }
        }
        if (ok)
            return rowAt(i);
    }
    return std::nullopt;
}

std::optional<Row> MemCursor::reread(const Row& row) {
    // Tail positions ascend from the first append, so any position at or past tail_.front() is a
    // tail row. It is read without a merge, which keeps a fill linear.
    if (!tail_.empty() && built_ == store_->version()) {
        // A row of the tail (the one a fill just posted) is read without merging the tail.
        const int p = store_->position(row.id);
        if (p >= tail_.front()) {
            const auto& e = store_->rows()[p];
            return selected(e.values) ? std::optional<Row>(Row{e.id, e.values}) : std::nullopt;
        }
    }
    const int i = indexOf(row.id);
    if (i < 0)
        return std::nullopt;
    return rowAt(i);
}

int MemCursor::count() {
    build();
    return int(view_.size());
}

// A row missing from the view reports position 0.
int MemCursor::position(const Row& row) { return std::max(0, indexOf(row.id)); }

std::optional<Row> MemCursor::at(int position) {
    build();
    if (position < 0 || position >= int(view_.size()))
        return std::nullopt;
    return rowAt(position);
}

qint64 MemCursor::insertRow(const QVariantList& values, std::optional<qint64> before) {
    // current means the view matches the store, so it can be patched instead of rebuilt.
    const bool current = built_ == store_->version();
    if (current && (before || orderColumns_.empty()))
        mergeTail();
    const qint64 id = store_->insert(values, before);
    // A stale view will be rebuilt at its next use anyway.
    if (!current)
        return id;
    // An ordered append joins the tail and is sorted and merged once, at the next use.
    if (!before && !orderColumns_.empty()) {
        if (selected(values))
            tail_.push_back(int(store_->rows().size()) - 1);
        built_ = store_->version();
        return id;
    }
    const int last = int(store_->rows().size()) - 1;
    const int p = before ? store_->position(id) : last;
    // An insert before a row moves every later row down one store position. An append (p == last)
    // shifts nothing.
    if (p != last)
        for (int& q : view_)
            if (q >= p)
                ++q;
    if (selected(values)) {
        const int i = placeOf(p);
        view_.insert(view_.begin() + i, p);
        // where_ stays valid only when the new row lands at the end of the view, where no other
        // index shifts.
        if (whereValid_ && i == int(view_.size()) - 1) {
            where_.insert(id, i);
        } else {
            whereValid_ = false;
            staleLookups_ = 0;
        }
    }
    built_ = store_->version();
    return id;
}

bool MemCursor::updateRow(const Row& old, const QVariantList& values) {
    // Merging first ensures indexOf finds a row that is still in the tail.
    if (built_ == store_->version())
        mergeTail();
    const bool current = built_ == store_->version();
    // The index is found before the update, while the view is still sorted by the row's old key.
    const int i = current ? indexOf(old.id) : -1;  // found on the key it had
    store_->update(old.id, values);
    if (!current)
        return false;
    const int p = store_->position(old.id);
    if (i >= 0)
        view_.erase(view_.begin() + i);
    int j = -1;
    // The row is removed and, if still selected, placed again by its new key.
    if (selected(values)) {
        j = placeOf(p);
        view_.insert(view_.begin() + j, p);
    }
    // Moving to a new index shifts the rows in between, so where_ goes stale.
    if (i != j) {
        whereValid_ = false;
        staleLookups_ = 0;
    }
    built_ = store_->version();
    return false;  // the view was rebuilt around it: the number is asked again
}

void MemCursor::deleteRow(const Row& row) {
    if (built_ == store_->version())
        mergeTail();
    const bool current = built_ == store_->version();
    const int i = current ? indexOf(row.id) : -1;
    // The position is read before the removal, so the rows after it can be shifted up.
    const int p = store_->position(row.id);
    store_->remove(row.id);
    if (!current)
        return;
    if (i >= 0)
        view_.erase(view_.begin() + i);
    for (int& q : view_)
        if (q > p)
            --q;
    if (i >= 0) {
        // where_ survives only when the removed row was last in the view, where no other index
        // shifts.
        if (whereValid_ && i == int(view_.size())) {
            where_.remove(row.id);
        } else {
            whereValid_ = false;
            staleLookups_ = 0;
        }
    }
    built_ = store_->version();
}

}  // namespace db
