/*
 * Holds the rows of one cursor page, either converted to field values as they are read or, when
 * the caller asks WhenAsked and the reader keeps its own compact form, copied as bytes into one
 * shared buffer with each slot remembering its offset. at() converts a kept row on first request
 * and caches the values in the slot. set, setValues and append(Row) store rows already converted.
 * append(PageRows&&) joins another page's bytes and shifts its offsets. The fields list must
 * outlive the rows.
 */
#include "platform/db/PageRows.h"

#include <algorithm>
#include <cstring>

#include "platform/db/Engine.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// About what a row takes in a reader's form: a tag and a number per field, texts at their declared width.
size_t pageRowsGuess(const QList<FieldDef>& fields) {
    // Example: an Integer field plus a Text field sized 40 gives 16 + 9 + 9 + 40 = 74 bytes.
    size_t bytes = 16;
    for (const FieldDef& f : fields) {
        bytes += 9;
        if (f.type == FieldType::Text)
            bytes += size_t(std::clamp(f.size, 0, 255));
        else if (f.type == FieldType::Memo || f.type == FieldType::Blob)
            bytes += 64;
    }
    return bytes;
}

}  // namespace

PageRows::PageRows(std::shared_ptr<const PageReader> reader, const QList<FieldDef>* fields, int expected,
                   Convert convert)
    : reader_(std::move(reader)), fields_(fields),
      ownForm_(convert == Convert::WhenAsked && reader_ && reader_->keepsOwnRows()) {
    slots_.reserve(size_t(std::max(expected, 1)));
    // The byte reserve is capped at 64 KiB: 1000 expected rows of 74 bytes would want 74000 and
    // get 65536.
    if (ownForm_)
        bytes_.reserve(std::min<size_t>(size_t(std::max(expected, 1)) * pageRowsGuess(*fields_), 64 * 1024));
}

void PageRows::read(qint64 id, int first) {
    Slot slot;
    slot.row.id = id;
    if (ownForm_) {
        // The offset is taken before keepRow appends, so it points at this row's first byte.
        slot.at = qint64(bytes_.size);
        reader_->keepRow(first, *fields_, bytes_);
    } else {
        reader_->fieldValues(first, *fields_, slot.row.values);
    }
    slots_.push_back(std::move(slot));
}

const Row& PageRows::at(size_t i) {
    Slot& slot = slots_[i];
    if (slot.at >= 0) {
        const char* begin = bytes_.data.get();
        QVariantList values;
        // A row that cannot be read back throws instead of yielding empty values.
        if (!reader_->keptValues(begin + slot.at, begin + bytes_.size, *fields_, values))
            throw EngineError(QStringLiteral("Uma linha lida da tabela não pôde ser relida da memória."));
        slot.row.values = std::move(values);
        slot.at = -1;
    }
    return slot.row;
}

void PageRows::append(Row row) { slots_.push_back(Slot{std::move(row), -1}); }

void PageRows::set(size_t i, Row row) { slots_[i] = Slot{std::move(row), -1}; }

void PageRows::setValues(size_t i, QVariantList values) {
    slots_[i].row.values = std::move(values);
    slots_[i].at = -1;
}

void PageRows::append(PageRows&& more) {
    // The readers of one engine share one form: either reads both sets of bytes.
    if (!reader_) {
        reader_ = more.reader_;
        fields_ = more.fields_;
        ownForm_ = more.ownForm_;
    }
    qint64 moved = 0;  // how far more's bytes move
    if (more.bytes_.size > 0) {
        // Moving the whole buffer leaves offsets valid (moved stays 0). Otherwise a row of more at
        // 20 behind our 500 bytes moves to 520.
        if (bytes_.size == 0) {
            bytes_ = std::move(more.bytes_);
            more.bytes_ = RowBytes{};
        } else {
            moved = qint64(bytes_.size);
            std::memcpy(bytes_.room(more.bytes_.size), more.bytes_.data.get(), more.bytes_.size);
        }
    }
    slots_.reserve(slots_.size() + more.slots_.size());
    for (Slot& slot : more.slots_) {
        if (slot.at >= 0)
            slot.at += moved;
        slots_.push_back(std::move(slot));
    }
    more.slots_.clear();
}

void PageRows::reverse() { std::reverse(slots_.begin(), slots_.end()); }

}  // namespace db
