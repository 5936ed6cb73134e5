#pragma once

#include <QHash>

#include <QPointer>
#include <QVarLengthArray>
#include <QVariant>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/db/Cursor.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpr.h"

namespace db {

// What a lookup asks of the dataset it reads: its key fields and result fields, split once, and the start of
// every answer's cache key (both lists of names).
struct LookupAsk {
    LookupAsk(const QString& keyFields, const QString& resultFields);
    QStringList keyFields;
    QString resultFields;
    QString cacheKey;
};

// The state behind a DataSet: its fields and record buffer, the current row and the settings that make
// its cursor. Shared by DataSet.cpp (life and navigation), DataSetEdit.cpp, DataSetSearch.cpp and Field.cpp.
struct DataSetPrivate {
    explicit DataSetPrivate(DataSet* q) : q(q) {}

    DataSet* q;
    std::vector<std::unique_ptr<Field>> fields;
    DataSetState state = dsInactive;
    std::unique_ptr<Cursor> cursor;
    // Lookup answers by key, while the cursor and its change stamp stay the same (a lookup field asks one per
    // row loaded; most rows share their keys).
    QHash<QString, QVariant> lookupCache;
    const Cursor* lookupCursor = nullptr;
    quint64 lookupStamp = 0;
    quint64 lookupGeneration = 0;  // moves each time the cache is emptied
    std::optional<Row> cur;      // the current row (browse); empty when the dataset has no row
    QVariantList rec;            // one value per field: the record shown (or being edited)
    bool recIsRow = false;       // the fields are the cursor's columns in order (the record may share a row's values)
    bool hasLookups = false;     // a bound field is a lookup field
    // The lookup fields while open, in field order, with the record slots of their key fields (-1: no such
    // field) and what they ask: found once, not by name each time a row calculates. Each keeps the answer it
    // last put in the record, with its keys and the generation of the cache it came from (0: none).
    struct LookupBinding {
        Field* field;
        std::vector<int> keySlots;
        LookupAsk ask;
        QVarLengthArray<QVariant, 4> keptKeys;
        QVariant kept;
        quint64 keptGeneration = 0;
    };
    std::vector<LookupBinding> lookups;
    QVariantList old;            // the record when the edit began
    bool bof = true, eof = true;
    bool modified = false;
    bool appending = false;                 // insert state: Append (true) or Insert (false)
    std::optional<Row> insertPoint;         // insert state: the row that was current
    bool lockHeld = false;
    mutable std::optional<int> recNo, recordCount;
    mutable std::optional<int> approxRecordCount;  // the cursor's estimate, until counted
    // The view's estimate of the current row's number (ApproxRecNo), for the row with this id; exact within
    // this many rows of either end.
    static constexpr int ExactEdge = 200;
    struct ApproxRecNo {
        qint64 id;
        int number;
    };
    mutable std::optional<ApproxRecNo> approxRecNo;

    QString indexName, indexFieldNames;
    bool ranged = false;
    QVariantList rangeStart, rangeEnd;
    QString filterText;
    bool filtered = false;
    std::shared_ptr<const FilterExpr> filterExpr;
    QPointer<DataSource> master;
    QString masterFields;
    QVariantList linkValues;  // the master values the cursor was made with
    bool linkActive = false;

    int disabled = 0;
    std::vector<DataSource*> sources;
    bool calculating = false;

    // Fields and record.
    Field* find(QStringView name) const;
    void bindFields();
    void clearBindings();
    // Data values, then lookups and calculated fields. `justPosted`: the row is the record Post just wrote,
    // whose lookups were answered while it was edited (see calculate).
    void loadRecord(const std::optional<Row>& row, bool justPosted = false);
    void calculate(bool justPosted = false);
    // Lookup's answer; `askEngine` false: a cached answer stands while the stamp this session knows stays
    // (a write of this session or a change of a memory store moves it), without asking the engine whether
    // another connection committed since the last lookup.
    QVariant lookup(const LookupAsk& ask, std::span<const QVariant> keyValues, bool askEngine);
    // Whether the answers of this cache generation still stand, by the stamp this session knows (as lookup
    // decides without asking the engine).
    bool lookupStands(quint64 generation) const;
    QVariantList rowValues() const;  // the record's data values, by cursor column

    // Cursor and position.
    CursorSpec spec() const;
    QList<OrderField> resolveOrder(bool* unique = nullptr) const;
    void setCurrent(const std::optional<Row>& row, bool justPosted = false);
    void startInsert(bool append);
    bool moveTo(const std::optional<Row>& row);
    void switchOrder(const QString& indexName, const QString& fieldNames);
    void invalidateCounts() {
        forgetRecNo();
        recordCount.reset();
        approxRecordCount.reset();
    }
    void forgetRecNo() {
        recNo.reset();
        approxRecNo.reset();
    }
    void requireActive() const;
    void requireEditing() const;

    // Notifications to data sources and detail links.
    void notify(DataSource::Event event, Field* field = nullptr);
    void linkToMaster();
    void unlinkFromMaster();
    void masterEvent(DataSource::Event event, Field* field);
    QVariantList masterValues() const;

    // Value changes from Field.
    void setFieldValue(Field& f, const QVariant& value);
};

QStringList splitFields(const QString& fields);

}  // namespace db
