#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>

#include <optional>
#include <vector>

#include "platform/db/TableDef.h"

namespace db {

// The rows of a memory dataset in their natural (insertion) order, with a log of the changes made since
// the log began (a client dataset applies and cancels it).
class MemStore {
public:
    struct Entry {
        qint64 id;
        QVariantList values;
    };

    QList<FieldDef> columns;

    const std::vector<Entry>& rows() const { return rows_; }
    quint64 version() const { return version_; }
    const Entry* entry(qint64 id) const;
    int position(qint64 id) const;  // in rows(); -1 when absent

    qint64 insert(const QVariantList& values, std::optional<qint64> beforeId = std::nullopt);
    void update(qint64 id, const QVariantList& values);
    void remove(qint64 id);
    void clear();

    // Change log.
    void startLog();  // the current rows become the originals
    int changeCount() const;
    bool isInserted(qint64 id) const { return inserted_.contains(id); }
    const QHash<qint64, QVariantList>& originals() const { return original_; }  // changed or deleted rows
    const std::vector<Entry>& deletedOriginals() const { return deleted_; }
    void acceptChanges();  // the current rows become the originals
    void cancelChanges();  // back to the originals

private:
    std::vector<Entry> rows_;
    // While rows are only appended (the common way to fill a store) ids follow positions and no index is
    // kept; after anything else, an index kept up to date by appends and rebuilt after moves.
    void loseDensity() {
        dense_ = false;
        positionsStale_ = true;
    }
    bool dense_ = true;
    mutable QHash<qint64, int> positions_;
    mutable bool positionsStale_ = false;
    qint64 nextId_ = 1;
    quint64 version_ = 0;
    bool logging_ = false;
    QHash<qint64, QVariantList> original_;
    QSet<qint64> inserted_;
    std::vector<Entry> deleted_;
};

}  // namespace db
