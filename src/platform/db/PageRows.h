#pragma once

#include <QList>

#include <memory>
#include <vector>

#include "platform/db/Cursor.h"
#include "platform/db/RowBytes.h"

namespace db {

class PageReader;

// The rows of a table cursor's page. Every row is read whole, but where the reader keeps rows in a compact
// form of its own (PageReader::keepsOwnRows) only that copy may be taken, a row's values being converted the
// first time the row is asked for: a browse opened, a seek or a Locate shows one row of the page it reads,
// and converts that one.
class PageRows {
public:
    // WhenAsked: rows kept in the reader's form where it has one. AtOnce: converted as they are read, for rows
    // a walk is about to reach one by one (copying them first would only add to each).
    enum class Convert { WhenAsked, AtOnce };

    PageRows() = default;
    // Rows read from `reader` for `fields` (which stand as long as the rows). `expected`: about how many rows
    // will be read.
    PageRows(std::shared_ptr<const PageReader> reader, const QList<FieldDef>* fields, int expected, Convert convert);

    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    qint64 id(size_t i) const { return slots_[i].row.id; }
    // Row `i` in field form, converted when first asked for; the reference stands until the rows change.
    const Row& at(size_t i);
    const Row& front() { return at(0); }
    const Row& back() { return at(slots_.size() - 1); }

    // The row the reader stands on: its id, and its columns from `first` on, one per field.
    void read(qint64 id, int first);
    void append(Row row);
    void set(size_t i, Row row);
    void setValues(size_t i, QVariantList values);
    // `more`'s rows after these, their kept bytes with them.
    void append(PageRows&& more);
    void reverse();

private:
    struct Slot {
        Row row;           // values empty until converted when the row is kept in the reader's form
        qint64 at = -1;    // where the row's kept bytes start; -1 once converted (or read converted)
    };
    std::vector<Slot> slots_;
    RowBytes bytes_;
    std::shared_ptr<const PageReader> reader_;  // the reader, while rows are kept in its form
    const QList<FieldDef>* fields_ = nullptr;
    bool ownForm_ = false;
};

}  // namespace db
