#pragma once

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

#include "platform/db/Cursor.h"
#include "platform/db/RowBytes.h"

class QTemporaryFile;

namespace db {

class PageReader;

// The rows a query has read, kept so that the dataset can move back over them. Each row is written down as
// it comes, in blocks of bytes (a copy of its values, no objects of its own): the latest blocks in memory, up
// to a budget; past it the oldest blocks go to a temporary file as they are and come back a block at a time
// when asked for again. A query walked over millions of rows (a billing run, a yearly report) so holds a
// bounded part of them in memory, and a walk that never moves back pays one copy per row. The budget is
// small on purpose: a result of some ten thousand rows stays in memory, and a larger one writes its blocks
// to the file (the system's cache, at the speed of a copy) from the same few buffers, where keeping tens of
// megabytes in memory would have the process touch as many new pages, each a page fault.
class QueryRows {
public:
    explicit QueryRows(qint64 memoryBudget = kMemoryBudget);
    ~QueryRows();
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;

    // Row i's id is i: rows are numbered as they are appended.
    void append(const Row& row);
    qint64 size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Row `i` (0 <= i < size()); the reference stands until the next call.
    const Row& at(qint64 i);
    void clear();

    static constexpr qint64 kMemoryBudget = 2 * 1024 * 1024;
    static constexpr int kBlockRows = 4096;

    using Bytes = RowBytes;

    // Rows written by `reader` in its own form (PageReader::keepsOwnRows) for these fields, given back through
    // it; none: rows are appended as values. Set while empty; `fields` stands as long as the rows.
    void setOwnForm(const PageReader* reader, const QList<FieldDef>* fields);
    bool ownForm() const { return form_ != nullptr; }
    // A row in the reader's form: openRow gives the bytes to write it after, closeRow keeps it as the next
    // row, dropRow forgets it (a row a filter refused).
    RowBytes& openRow();
    void closeRow();
    void dropRow();

private:
    struct Block {
        Bytes bytes;                  // the rows, one after the other; empty once in the file
        std::vector<quint32> starts;  // where each row starts in bytes (in memory only)
        qint64 fileAt = -1;           // where the block lies in the file, once spilled
        qint64 fileSize = 0;
    };
    void spillOldest();
    void readBack(qint64 block);
    // The row at `at`, its values appended to `out`: where the next row starts (null when cut short).
    const char* decode(const char* at, const char* end, QVariantList& out) const;

    qint64 budget_;
    qint64 size_ = 0;
    std::vector<Block> blocks_;  // kBlockRows rows each, the last one being filled
    size_t inMemoryFrom_ = 0;    // blocks before it are in the file
    qint64 memoryBytes_ = 0;
    Bytes spare_;                // a spilled block's bytes, for the next block to fill
    std::unique_ptr<QTemporaryFile> file_;
    Row current_[2];             // the rows at() gave from memory, in turn by their parity
    qint64 cachedBlock_ = -1;    // the file's block read back last
    std::vector<Row> cached_;
    const PageReader* form_ = nullptr;  // the reader whose form the rows are in (none: values)
    const QList<FieldDef>* fields_ = nullptr;
    size_t openedAt_ = 0;               // where the row being written starts in the last block
};

}  // namespace db
