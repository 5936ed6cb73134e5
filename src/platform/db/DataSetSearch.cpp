// Order, ranges, filters, searches and the master link of a dataset.
#include "platform/db/DataSet.h"

#include <QVarLengthArray>

#include "platform/db/DataSetPrivate.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"

namespace db {

namespace {

// Digits written backwards from `end`; returns where they begin.
char* lookupDigits(char* end, qint64 n) {
    // The magnitude is taken in unsigned arithmetic, so even the most negative qint64 negates
    // without overflow; n = -42 gives rest 42.
    quint64 rest = n < 0 ? 0 - quint64(n) : quint64(n);
    // A do-while writes at least one digit, so 0 comes out as "0" rather than nothing.
    do {
        *--end = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // The sign goes in last because the text fills backwards: -42 writes '2', '4', then '-', and
    // the returned pointer reads "-42".
    if (n < 0)
        *--end = '-';
    return end;
}

// A lookup's cache key is built on the stack and looked for in place: a lookup builds one per row it
// calculates, and only a new answer keeps a string of its own.
using LookupKey = QVarLengthArray<char16_t, 128>;

// The UTF-16 units are copied as they are, with no conversion and no terminator.
void appendLookupText(LookupKey& to, QStringView text) {
    to.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// One key value's part of the key: its type (1 and "1" may answer differently), then the value; a number
// written as it is, without a string of its own.
void appendLookupValue(LookupKey& to, const QVariant& v) {
    // The part is built backwards in `text` and then read forwards as separator, type id, ':' and
    // value. An Int 7 gives "\x1f", the Int type id, ":7". The 48 bytes hold the longest qint64,
    // the colon, the type id and the separator.
    const int type = v.metaType().id();
    char text[48];
    char* end = text + sizeof text;
    char* at = end;
    // Only Int and LongLong are written as digits here; every other type, doubles included, gets
    // its type prefix and then its toString text.
    const bool number = type == QMetaType::Int || type == QMetaType::LongLong;
    if (number)
        at = lookupDigits(at, type == QMetaType::Int ? v.toInt() : v.toLongLong());
    *--at = ':';
    at = lookupDigits(at, type);
    *--at = '\x1f';
    // Every character in the buffer is an ASCII digit, ':', '-' or the separator, so widening each
    // byte to char16_t is exact.
    for (; at != end; ++at)
        to.append(char16_t(uchar(*at)));
    if (!number)
        appendLookupText(to, v.toString());
}

// An event with no handler set is skipped.
void fireSearchEvent(const DataSet::Event& e, DataSet& ds) {
    if (e)
        e(ds);
}

// With `prefix`, `a` (an index's fields) may be longer than `b` and only has to start with it:
// index fields A,B,C match wanted a,b. Names compare case-insensitively.
bool sameFieldList(const QStringList& a, const QStringList& b, bool prefix) {
    if (prefix ? a.size() < b.size() : a.size() != b.size())
        return false;
    for (int i = 0; i < b.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Each field takes the whole index's case rule and direction.
QList<OrderField> orderOf(const IndexDef& index) {
    QList<OrderField> out;
    for (const QString& f : index.fields)
        out << OrderField{f, index.caseInsensitive, index.descending};
    return out;
}

}  // namespace

// Returns the first column whose name matches case-insensitively, or -1.
int Cursor::column(const QString& name) const {
    const QList<FieldDef>& cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Steps one row at a time and stops at `limit` or at the end. With limit 200 and 3 rows left, it
// returns 3.
int Cursor::rowsBeyond(const Row& row, bool after, int limit) {
    int n = 0;
    for (std::optional<Row> r = row; n < limit && (r = after ? next(*r) : prior(*r));)
        ++n;
    return n;
}

// These defaults throw for any write, so a cursor that never provides them stays read-only.
qint64 Cursor::insertRow(const QVariantList&, std::optional<qint64>) { throw EngineError(QStringLiteral("Cannot modify a read-only dataset")); }
bool Cursor::updateRow(const Row&, const QVariantList&) { throw EngineError(QStringLiteral("Cannot modify a read-only dataset")); }
void Cursor::deleteRow(const Row&) { throw EngineError(QStringLiteral("Cannot modify a read-only dataset")); }

// ---- order ------------------------------------------------------------------------------------------

QList<IndexDef> DataSet::IndexDefs() const { return {}; }

// Field names come before an index name, and an exact field match before a prefix match. With
// neither name set, the primary key orders the rows, or else no order is given. `isUnique` binds
// to a local when the caller passes no pointer.
QList<OrderField> DataSetPrivate::resolveOrder(bool* unique) const {
    const QList<IndexDef> defs = q->IndexDefs();
    bool dummy = false;
    bool& isUnique = unique ? *unique : dummy;
    isUnique = false;
    const QStringList wanted = splitFields(indexFieldNames);
    if (!wanted.isEmpty()) {
        for (const IndexDef& i : defs)
            if (sameFieldList(i.fields, wanted, false)) {
                isUnique = i.unique || i.primary;
                // The order returned is the index's full field list, so a prefix match still sorts
                // by every field of the index and keeps its uniqueness.
                return orderOf(i);
            }
        for (const IndexDef& i : defs)
            if (sameFieldList(i.fields, wanted, true)) {
                isUnique = i.unique || i.primary;
                return orderOf(i);
            }
        if (!q->anyOrder())
            throw EngineError(QStringLiteral("%1: Index not found for fields '%2'").arg(q->Name, indexFieldNames));
        // Only reached when the dataset allows any order: the wanted fields ascending and
        // case-sensitive, never reported as unique.
        QList<OrderField> out;
        for (const QString& f : wanted)
            out << OrderField{f, false, false};
        return out;
    }
    if (!indexName.isEmpty()) {
        for (const IndexDef& i : defs)
            if (!i.primary && i.name.compare(indexName, Qt::CaseInsensitive) == 0) {
                isUnique = i.unique;
                return orderOf(i);
            }
        throw EngineError(QStringLiteral("%1: Index '%2' not found").arg(q->Name, indexName));
    }
    for (const IndexDef& i : defs)
        if (i.primary) {
            isUnique = true;
            return orderOf(i);
        }
    return {};
}

// Link values go into the spec only while the link is active. The filter goes in only when
// filtering is on and the text parsed to an expression; blank text leaves it null.
CursorSpec DataSetPrivate::spec() const {
    CursorSpec s;
    s.order = resolveOrder(&s.uniqueOrder);
    s.ranged = ranged;
    s.rangeStart = rangeStart;
    s.rangeEnd = rangeEnd;
    if (linkActive) {
        s.linkFields = splitFields(masterFields);
        s.linkValues = linkValues;
    }
    if (filtered && filterExpr)
        s.filter = filterExpr;
    return s;
}

QString DataSet::IndexName() const { return d->indexName; }

QString DataSet::IndexFieldNames() const { return d->indexFieldNames; }

void DataSetPrivate::switchOrder(const QString& name, const QString& fields) {
    DataSet& ds = *q;
    DataSetPrivate* d = this;
    const QString oldName = d->indexName, oldFields = d->indexFieldNames;
    // The new names are stored before the cursor is made because makeCursorFor builds from spec(),
    // which reads them. Any throw below restores the old pair, so a bad name leaves the old order
    // in place.
    d->indexName = name;
    d->indexFieldNames = fields;
    // While inactive the names are only kept, for the next open.
    if (!ds.Active())
        return;
    try {
        ds.CheckBrowseMode();
        std::unique_ptr<Cursor> fresh = ds.makeCursorFor();
        if (d->cursor)
            fresh->takeCountOf(*d->cursor);
        d->cursor = std::move(fresh);
    } catch (...) {
        d->indexName = oldName;
        d->indexFieldNames = oldFields;
        throw;
    }
    // A new order keeps the current row.
    std::optional<Row> row = d->cur ? d->cursor->reread(*d->cur) : std::nullopt;
    if (!row)
        row = d->cursor->first();
    d->setCurrent(row);
    d->bof = d->eof = !row;
    // Record numbers depend on the order, so every count and number is dropped.
    d->invalidateCounts();
    d->notify(DataSource::Event::Data);
}

void DataSet::SetIndexName(const QString& name) { d->switchOrder(name, QString()); }

void DataSet::SetIndexFieldNames(const QString& fields) { d->switchOrder(QString(), fields); }

std::unique_ptr<Cursor> DataSet::makeCursorFor() { return makeCursor(); }

CursorSpec DataSet::cursorSpec() const { return d->spec(); }

// ---- searches ---------------------------------------------------------------------------------------

bool DataSetPrivate::moveTo(const std::optional<Row>& row) {
    DataSet& ds = *q;
    DataSetPrivate* d = this;
    // BeforeScroll fires even when the search found nothing. On a miss the position, flags and
    // record stay as they were, AfterScroll does not fire, and the result is false.
    fireSearchEvent(ds.BeforeScroll, ds);
    if (!row)
        return false;
    d->setCurrent(row);
    d->bof = d->eof = false;
    d->forgetRecNo();
    d->notify(DataSource::Event::Data);
    fireSearchEvent(ds.AfterScroll, ds);
    return true;
}

bool DataSet::FindKey(const QVariantList& keyValues) {
    d->requireActive();
    CheckBrowseMode();
    // `true` asks for an exact key; a miss returns false and leaves the position unchanged.
    return d->moveTo(d->cursor->seek(keyValues, true));
}

void DataSet::FindNearest(const QVariantList& keyValues) {
    d->requireActive();
    CheckBrowseMode();
    const std::optional<Row> row = d->cursor->seek(keyValues, false);
    if (row) {
        d->moveTo(row);
        return;
    }
    // Past every key: the last row, at the end.
    fireSearchEvent(BeforeScroll, *this);
    d->setCurrent(d->cursor->last());
    d->eof = true;
    d->bof = !d->cur;
    d->forgetRecNo();
    d->notify(DataSource::Event::Data);
    fireSearchEvent(AfterScroll, *this);
}

bool DataSet::Locate(const QString& keyFields, const QVariantList& keyValues, LocateOptions options) {
    d->requireActive();
    CheckBrowseMode();
    const QStringList fields = splitFields(keyFields);
    // The check runs before the cursor is asked: two names with one value throw.
    if (fields.size() != keyValues.size())
        throw EngineError(QStringLiteral("%1: Locate needs one value per field").arg(Name));
    return d->moveTo(d->cursor->locate(fields, keyValues, options));
}

LookupAsk::LookupAsk(const QString& keyFields, const QString& resultFields)
    : keyFields(splitFields(keyFields)), resultFields(resultFields) {
    cacheKey.reserve(keyFields.size() + 1 + resultFields.size());
    cacheKey += keyFields;
    cacheKey += QLatin1Char('\x1f');
    cacheKey += resultFields;
}

QVariant DataSet::Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) {
    // The public call always asks the engine for its stamp, so a commit from another connection is
    // seen.
    return d->lookup(LookupAsk(keyFields, resultFields), keyValues, true);
}

QVariant DataSetPrivate::lookup(const LookupAsk& ask, std::span<const QVariant> keyValues, bool askEngine) {
    if (!q->Active())
        return {};
    if (ask.keyFields.size() != qsizetype(keyValues.size()))
        throw EngineError(QStringLiteral("%1: Lookup needs one value per field").arg(q->Name));
    // One read per distinct key, kept until this dataset's rows may have changed: its cursor is replaced
    // (refresh, range, filter, reopen), or the stamp moves (a post here or anywhere in this session, another
    // workstation's commit, a change of the memory store).
    std::optional<quint64> stamp;
    // Without `askEngine`, a known stamp that still matches the same cursor keeps the cache with
    // no engine call: stamp 5 before and 5 now gives a cache hit.
    if (!askEngine)
        stamp = cursor->knownChangeStamp();
    if (!stamp || lookupCursor != cursor.get() || lookupStamp != *stamp)
        stamp = cursor->changeStamp();
    // A cursor that has no stamp empties the cache on every call, and its answers are never
    // stored.
    if (!stamp || lookupCursor != cursor.get() || lookupStamp != *stamp) {
        lookupCache.clear();
        lookupCursor = cursor.get();
        lookupStamp = stamp.value_or(0);
        ++lookupGeneration;
    }
    LookupKey key;
    appendLookupText(key, ask.cacheKey);
    for (const QVariant& v : keyValues)
        appendLookupValue(key, v);
    // The string only wraps the stack buffer, so it is used only while `key` lives. The insert
    // below copies the text, so the stored key owns its own copy.
    const QString cacheKey = QString::fromRawData(reinterpret_cast<const QChar*>(key.constData()), key.size());
    if (stamp)
        if (auto it = lookupCache.constFind(cacheKey); it != lookupCache.constEnd())
            return *it;
    const std::optional<Row> row = cursor->locate(ask.keyFields, QVariantList(keyValues.begin(), keyValues.end()), 0);
    QVariant answer;
    if (row) {
        QVariantList out;
        for (const QString& r : splitFields(ask.resultFields)) {
            const int c = cursor->column(r);
            // Result names are checked only once a row was found; a miss returns null before any
            // check.
            if (c < 0)
                throw EngineError(QStringLiteral("%1: Field '%2' not found").arg(q->Name, r));
            out << row->values.value(c);
        }
        // One result field gives the bare value and several give a list. A miss stays a null
        // QVariant and is cached too, so a missing key is not read again.
        answer = out.size() == 1 ? out.first() : QVariant(out);
    }
    if (stamp)
        lookupCache.insert(QString(cacheKey.constData(), cacheKey.size()), answer);
    return answer;
}

bool DataSetPrivate::lookupStands(quint64 generation) const {
    // A newer generation means the cache was emptied since the answer was kept, so the answer no
    // longer stands.
    if (generation != lookupGeneration || !cursor || lookupCursor != cursor.get())
        return false;
    const std::optional<quint64> stamp = cursor->knownChangeStamp();
    return stamp && *stamp == lookupStamp;
}

// ---- ranges and filters -----------------------------------------------------------------------------

void DataSet::SetRange(const QVariantList& startValues, const QVariantList& endValues) {
    // The cursor is reopened even when the range values are unchanged.
    d->ranged = true;
    d->rangeStart = startValues;
    d->rangeEnd = endValues;
    reopenCursor();
}

void DataSet::CancelRange() {
    if (!d->ranged)
        return;
    d->ranged = false;
    d->rangeStart.clear();
    d->rangeEnd.clear();
    reopenCursor();
}

QString DataSet::Filter() const { return d->filterText; }

void DataSet::SetFilter(const QString& expression) {
    if (expression == d->filterText)
        return;
    // Parsing comes before any state changes, so a parse that throws leaves the old filter. Blank
    // text stores a null expression.
    auto parsed = expression.trimmed().isEmpty() ? nullptr : FilterExpr::parse(expression);
    const auto oldExpr = d->filterExpr;
    const QString oldText = d->filterText;
    d->filterExpr = parsed;
    d->filterText = expression;
    // With filtering off, the text is only kept, for when it is turned on.
    if (!d->filtered)
        return;
    try {
        reopenCursor();
    } catch (...) {
        d->filterExpr = oldExpr;
        d->filterText = oldText;
        throw;
    }
}

bool DataSet::Filtered() const { return d->filtered; }

void DataSet::SetFiltered(bool filtered) {
    if (filtered == d->filtered)
        return;
    d->filtered = filtered;
    try {
        reopenCursor();
    } catch (...) {
        // If the reopen throws, the flag goes back, so it matches the cursor still in use.
        d->filtered = !filtered;
        throw;
    }
}

// ---- master link ------------------------------------------------------------------------------------

DataSource* DataSet::MasterSource() const { return d->master; }

void DataSet::SetMasterSource(DataSource* source) {
    if (source == d->master)
        return;
    // The old master is unlinked before the pointer changes; the State event then brings the
    // dataset in line with the new master.
    d->unlinkFromMaster();
    d->master = source;
    d->linkToMaster();
    d->masterEvent(DataSource::Event::State, nullptr);
}

QString DataSet::MasterFields() const { return d->masterFields; }

void DataSet::SetMasterFields(const QString& fields) {
    if (fields == d->masterFields)
        return;
    d->masterFields = fields;
    // An inactive dataset only keeps the fields, for its next cursor.
    if (Active())
        reopenCursor();
}

}  // namespace db
