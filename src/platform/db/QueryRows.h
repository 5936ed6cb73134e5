#pragma once

#include <QByteArray>
#include <QList>

#include <deque>
#include <memory>
#include <vector>

#include "platform/db/Cursor.h"

class QTemporaryFile;

namespace db {

// The rows a query has read, kept so that the dataset can move back over them: the latest in memory, up to
// a budget; past it the oldest go to a temporary file in blocks and come back a block at a time when asked
// for again. A query walked over millions of rows (a billing run, a yearly report) so holds a bounded part
// of them in memory.
class QueryRows {
public:
    explicit QueryRows(qint64 memoryBudget = kMemoryBudget);
    ~QueryRows();
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;

    void append(Row row);
    qint64 size() const { return spilled_ + qint64(memory_.size()); }
    bool empty() const { return size() == 0; }
    // Row `i` (0 <= i < size()); the reference stands until the next call.
    const Row& at(qint64 i);
    void clear();

    static constexpr qint64 kMemoryBudget = 32 * 1024 * 1024;
    static constexpr int kBlockRows = 4096;

private:
    static qint64 bytesOf(const Row& row);  // about what the row takes in memory
    void spillOldest();

    qint64 budget_;
    std::deque<Row> memory_;  // rows spilled_ ... size() - 1
    qint64 memoryBytes_ = 0;
    qint64 spilled_ = 0;      // rows 0 ... spilled_ - 1 are in the file, kBlockRows to a block
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<qint64> blocks_;  // each block's offset in the file
    qint64 cachedBlock_ = -1;     // the block read back last
    std::vector<Row> cached_;
};

}  // namespace db
