/*
 * Keeps rows in a vector under ids handed out from nextId_, which no call resets, so an id is
 * never reused. position finds an id's index by arithmetic while the store is dense, otherwise
 * through a hash rebuilt lazily. insert, update and remove bump version_ and, while logging,
 * record first images, new ids and deleted rows, so cancelChanges can rebuild the logged state and
 * acceptChanges can forget it.
 */
#include "platform/db/MemDataSetStore.h"

#include <algorithm>

#include "platform/db/Errors.h"

namespace db {

int MemStore::position(qint64 id) const {
    if (dense_) {
        // Dense means the ids run consecutively from the first row: with ids 5, 6, 7, id 7 sits at
        // 7 - 5 = 2 and id 9 gives -1.
        const qint64 at = rows_.empty() ? -1 : id - rows_.front().id;
        return at >= 0 && at < qint64(rows_.size()) ? int(at) : -1;
    }
    // The hash is rebuilt once after a move; appends after that keep it current.
    if (positionsStale_) {
        positions_.clear();
        for (int i = 0; i < int(rows_.size()); ++i)
            positions_.insert(rows_[i].id, i);
        positionsStale_ = false;
    }
    return positions_.value(id, -1);
}

const MemStore::Entry* MemStore::entry(qint64 id) const {
    const int p = position(id);
    return p < 0 ? nullptr : &rows_[p];
}

qint64 MemStore::insert(const QVariantList& values, std::optional<qint64> beforeId) {
    const qint64 id = nextId_++;
    // An absent or unknown beforeId appends.
    int at = beforeId ? position(*beforeId) : -1;
    if (at < 0) {
        rows_.push_back(Entry{id, values});
        if (!dense_ && !positionsStale_)
            positions_.insert(id, int(rows_.size()) - 1);
    } else {
        rows_.insert(rows_.begin() + at, Entry{id, values});
        loseDensity();
    }
    if (logging_)
        inserted_.insert(id);
    ++version_;
    return id;
}

void MemStore::update(qint64 id, const QVariantList& values) {
    const int p = position(id);
    if (p < 0)
        throw EngineError(QStringLiteral("Record not found"), EngineError::Kind::NotFound);
    // Only the first change to a row that existed when the log began keeps its image; rows
    // inserted under the log keep none.
    if (logging_ && !inserted_.contains(id) && !original_.contains(id))
        original_.insert(id, rows_[p].values);
    rows_[p].values = values;
    ++version_;
}

void MemStore::remove(qint64 id) {
    const int p = position(id);
    if (p < 0)
        throw EngineError(QStringLiteral("Record not found"), EngineError::Kind::NotFound);
    if (logging_) {
        // A row inserted and removed under the log leaves no trace. Otherwise the logged image is
        // kept: the one saved by an earlier update, or else the current values.
        if (inserted_.contains(id)) {
            inserted_.remove(id);
        } else {
            deleted_.push_back(Entry{id, original_.value(id, rows_[p].values)});
            original_.remove(id);
        }
    }
    rows_.erase(rows_.begin() + p);
    loseDensity();
    ++version_;
}

// nextId_ and logging_ survive, so new ids keep growing past the old ones.
void MemStore::clear() {
    rows_.clear();
    positions_.clear();
    positionsStale_ = false;
    dense_ = true;
    original_.clear();
    inserted_.clear();
    deleted_.clear();
    ++version_;
}

void MemStore::startLog() {
    logging_ = true;
    acceptChanges();
}

// Each row counts once: an update then a removal moves its image from original_ to deleted_.
int MemStore::changeCount() const { return int(original_.size() + inserted_.size() + deleted_.size()); }

void MemStore::acceptChanges() {
    original_.clear();
    inserted_.clear();
    deleted_.clear();
}

void MemStore::cancelChanges() {
    std::vector<Entry> kept;
    for (auto& e : rows_) {
        if (inserted_.contains(e.id))
            continue;
        if (original_.contains(e.id))
            e.values = original_.value(e.id);
        kept.push_back(e);
    }
    for (const auto& e : deleted_)
        kept.push_back(e);
    // Rows read at the start carry increasing ids: their first order comes back.
    std::sort(kept.begin(), kept.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    rows_ = std::move(kept);
    loseDensity();
    acceptChanges();
    ++version_;
}

}  // namespace db
