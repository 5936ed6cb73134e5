#include "platform/db/DataSet.h"

#include <QStringTokenizer>
#include <QVarLengthArray>

#include <algorithm>
#include <stdexcept>

#include "platform/db/DataSetPrivate.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/os/SwallowedError.h"

namespace db {

namespace {

// Restores a value when a scope ends, also on an exception.
template <typename T>
class Restore {
public:
    Restore(T& ref, T value) : ref_(ref), saved_(ref) { ref_ = std::move(value); }
    ~Restore() { ref_ = std::move(saved_); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& ref_;
    T saved_;
};

void fire(const DataSet::Event& e, DataSet& ds) {
    if (e)
        e(ds);
}

}  // namespace

QStringList splitFields(const QString& fields) {
    if (!fields.contains(QLatin1Char(';'))) {  // the usual single field, without a list to split
        const QString one = fields.trimmed();
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

// ---- DataSetPrivate: fields and record --------------------------------------------------------------

Field* DataSetPrivate::find(QStringView name) const {
    // Case is folded character by character: names of other lengths never match, and are passed over cheaply;
    // most callers spell the name as declared, which a plain comparison answers before folding.
    for (const auto& f : fields)
        if (f->name_.size() == name.size() && (f->name_ == name || f->name_.compare(name, Qt::CaseInsensitive) == 0))
            return f.get();
    return nullptr;
}

void DataSetPrivate::bindFields() {
    const QList<FieldDef>& cols = cursor->columns();
    bool persistentData = false;
    for (const auto& f : fields)
        persistentData = persistentData || (f->persistent_ && f->kind_ == fkData);

    std::vector<std::unique_ptr<Field>> data, others;
    for (auto& f : fields) {
        if (f->kind_ != fkData)
            others.push_back(std::move(f));
        else if (f->persistent_ || !persistentData)
            data.push_back(std::move(f));
    }
    fields.clear();
    if (persistentData) {
        for (auto& f : data) {
            const int c = cursor->column(f->name_);
            if (c < 0)
                throw EngineError(QStringLiteral("%1: Field '%2' not found").arg(q->Name, f->name_));
            f->column_ = c;
            fields.push_back(std::move(f));
        }
    } else {
        // Default fields follow the columns; a field kept from an earlier Open keeps its settings.
        for (int c = 0; c < cols.size(); ++c) {
            std::unique_ptr<Field> field;
            for (auto& f : data)
                if (f && f->name_.compare(cols[c].name, Qt::CaseInsensitive) == 0 && f->type_ == cols[c].type) {
                    field = std::move(f);
                    break;
                }
            if (!field)
                field.reset(new Field(q, cols[c].name, cols[c].type, cols[c].size, fkData));
            field->column_ = c;
            fields.push_back(std::move(field));
        }
    }
    for (auto& f : others)
        fields.push_back(std::move(f));
    recIsRow = fields.size() == size_t(cols.size());
    hasLookups = false;
    for (int i = 0; i < int(fields.size()); ++i) {
        fields[i]->slot_ = i;
        recIsRow = recIsRow && fields[i]->kind_ == fkData && fields[i]->column_ == i;
        hasLookups = hasLookups || fields[i]->kind_ == fkLookup;
    }
    lookups.clear();
    for (const auto& f : fields) {
        if (f->kind_ != fkLookup)
            continue;
        LookupBinding b{f.get(), {}, LookupAsk(f->lookupKeyFields_, f->lookupResultField_), {}, {}, 0};
        for (const QStringView part : QStringView(f->keyFields_).tokenize(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringView k = part.trimmed();
            if (k.isEmpty())
                continue;
            const Field* kf = find(k);
            b.keySlots.push_back(kf ? kf->slot_ : -1);
        }
        lookups.push_back(std::move(b));
    }
    rec = QVariantList(int(fields.size()));
}

void DataSetPrivate::clearBindings() {
    for (auto& f : fields) {
        f->slot_ = -1;
        f->column_ = -1;
    }
    lookups.clear();
    rec.clear();
    old.clear();
    recIsRow = false;
    hasLookups = false;
}

void DataSetPrivate::loadRecord(const std::optional<Row>& row, bool justPosted) {
    // Fields that are the row's columns in order share its values (a change to one copies them then); else
    // the record is filled in place, without a list of its own per row.
    if (row && recIsRow && row->values.size() == qsizetype(fields.size())) {
        rec = row->values;
    } else {
        rec.resize(qsizetype(fields.size()));
        for (const auto& f : fields)
            rec[f->slot_] = row && f->kind_ == fkData && f->column_ >= 0 && f->column_ < row->values.size()
                                ? row->values.at(f->column_)
                                : QVariant();
    }
    if (row)
        calculate(justPosted);
}

namespace {

// The same keys, type and value (1 and "1" may answer differently).
bool sameLookupKeys(const QVarLengthArray<QVariant, 4>& a, const QVarLengthArray<QVariant, 4>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].metaType() != b[i].metaType() || a[i] != b[i])
            return false;
    return true;
}

}  // namespace

// A record just posted keeps the answers its lookups got while it was edited (each field change asked the
// engine then), for the same keys, while the cache they came from stands: no data-version read of its own
// and no search of the cache; a write of this session since moves the stamp and the lookup is asked again.
void DataSetPrivate::calculate(bool justPosted) {
    // Asked at every load, field change and new record: most datasets have neither lookups nor calculations.
    if (!hasLookups && !q->OnCalcFields)
        return;
    for (LookupBinding& b : lookups) {
        Field* f = b.field;
        DataSet* other = f->lookupDataSet_;
        // Kept beside the call, not in a list of their own: a row calculates its lookups on every load and
        // field change.
        QVarLengthArray<QVariant, 4> keys;
        bool blank = true;
        if (other && other->Active())
            for (const int slot : b.keySlots) {
                keys.append(slot >= 0 ? rec.value(slot) : QVariant());
                blank = blank && isBlank(keys.back());
            }
        if (blank) {
            b.keptGeneration = 0;
            rec[f->slot_] = toFieldForm(QVariant(), f->type_, f->size_);
            continue;
        }
        DataSetPrivate* target = other->d.get();
        if (!(justPosted && b.keptGeneration != 0 && sameLookupKeys(b.keptKeys, keys)
              && target->lookupStands(b.keptGeneration))) {
            b.kept = toFieldForm(target->lookup(b.ask, keys, !justPosted), f->type_, f->size_);
            b.keptKeys = std::move(keys);
            b.keptGeneration = target->lookupGeneration;
        }
        rec[f->slot_] = b.kept;
    }
    if (!q->OnCalcFields)
        return;
    for (const auto& f : fields)
        if (f->kind_ == fkCalculated)
            rec[f->slot_] = QVariant();
    Restore<DataSetState> calc(state, dsCalcFields);
    Restore<bool> flag(calculating, true);
    q->OnCalcFields(*q);
}

QVariantList DataSetPrivate::rowValues() const {
    // Fields that are the columns in order hold the row as it is written: the record is shared, not copied.
    if (recIsRow && rec.size() == cursor->columns().size())
        return rec;
    QVariantList values(cursor->columns().size());
    if (state == dsEdit && cur)
        values = cur->values;
    for (const auto& f : fields)
        if (f->kind_ == fkData && f->column_ >= 0)
            values[f->column_] = rec.value(f->slot_);
    return values;
}

void DataSetPrivate::setCurrent(const std::optional<Row>& row, bool justPosted) {
    cur = row;
    loadRecord(row, justPosted);
}

void DataSetPrivate::requireActive() const {
    if (state == dsInactive)
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(q->Name));
}

void DataSetPrivate::requireEditing() const {
    if (state != dsEdit && state != dsInsert)
        throw EngineError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(q->Name));
}

// ---- notifications and master link ------------------------------------------------------------------

void DataSetPrivate::notify(DataSource::Event event, Field* field) {
    if (disabled > 0 || sources.empty())
        return;
    const auto copy = sources;
    for (DataSource* s : copy)
        s->notify(event, field);
}

QVariantList DataSetPrivate::masterValues() const {
    QVariantList values;
    DataSet* m = master ? master->DataSet() : nullptr;
    for (const QString& name : splitFields(masterFields)) {
        const Field* f = m ? m->FindField(name) : nullptr;
        values << (f ? f->Value() : QVariant());
    }
    return values;
}

void DataSetPrivate::linkToMaster() {
    if (master)
        master->addLink(q, [this](DataSource::Event e, Field* f) { masterEvent(e, f); });
}

void DataSetPrivate::unlinkFromMaster() {
    if (master)
        master->removeLink(q);
}

static bool sameValues(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (compareValues(a[i], b[i]) != 0 || isBlank(a[i]) != isBlank(b[i]))
            return false;
    return true;
}

void DataSetPrivate::masterEvent(DataSource::Event event, Field* field) {
    if (state == dsInactive || event == DataSource::Event::Update)
        return;
    if (event == DataSource::Event::Record && field) {
        bool linked = false;
        for (const QString& n : splitFields(masterFields))
            linked = linked || n.compare(field->FieldName(), Qt::CaseInsensitive) == 0;
        if (!linked)
            return;
    }
    DataSet* m = master ? master->DataSet() : nullptr;
    const bool active = m && m->Active() && !splitFields(masterFields).isEmpty();
    const QVariantList values = active ? masterValues() : QVariantList();
    if (active == linkActive && (!active || sameValues(values, linkValues)))
        return;
    q->reopenCursor();
}

// ---- DataSet: life ----------------------------------------------------------------------------------

DataSet::DataSet() : d(std::make_unique<DataSetPrivate>(this)) {}

DataSet::~DataSet() {
    d->unlinkFromMaster();
    for (DataSource* s : d->sources)
        s->ds_ = nullptr;
}

bool DataSet::Active() const { return d->state != dsInactive; }

void DataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

DataSetState DataSet::State() const { return d->state; }

Cursor* DataSet::cursor() const { return d->cursor.get(); }

QList<Field*> DataSet::dataFields() const {
    QList<Field*> out;
    for (const auto& f : d->fields)
        if (f->kind_ == fkData)
            out << f.get();
    return out;
}

void DataSet::Open() {
    if (Active())
        return;
    fire(BeforeOpen, *this);
    beforeOpenCursor();
    try {
        DataSet* m = d->master ? d->master->DataSet() : nullptr;
        d->linkActive = m && m->Active() && !splitFields(d->masterFields).isEmpty();
        d->linkValues = d->linkActive ? d->masterValues() : QVariantList();
        d->cursor = makeCursor();
        d->bindFields();
        d->state = dsBrowse;
        d->setCurrent(d->cursor->first());
    } catch (...) {
        d->state = dsInactive;
        d->cursor.reset();
        d->cur.reset();
        d->clearBindings();
        afterCloseCursor();
        throw;
    }
    d->bof = true;
    d->eof = !d->cur;
    d->invalidateCounts();
    if (d->cur)
        d->recNo = 1;
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fire(AfterOpen, *this);
    if (d->cur)
        fire(AfterScroll, *this);
}

void DataSet::Close() {
    if (!Active())
        return;
    fire(BeforeClose, *this);
    if (d->lockHeld && d->cur) {
        try {
            d->cursor->releaseRow(*d->cur);
        } catch (const EngineError&) {
            // Closing must not fail on a lock the engine already dropped.
            os::logSwallowed("releasing a row's lock on close");
        } catch (const ConnectionLost&) {
            // Nor on a session the server ended: its locks went with it. Whoever runs the event says so.
        }
    }
    d->lockHeld = false;
    d->state = dsInactive;
    d->cursor.reset();
    d->cur.reset();
    d->insertPoint.reset();
    d->clearBindings();
    d->invalidateCounts();
    d->bof = d->eof = true;
    afterCloseCursor();
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fire(AfterClose, *this);
}

void DataSet::reopenCursor() {
    if (!Active())
        return;
    CheckBrowseMode();
    DataSet* m = d->master ? d->master->DataSet() : nullptr;
    const bool linkActive = m && m->Active() && !splitFields(d->masterFields).isEmpty();
    const QVariantList linkValues = linkActive ? d->masterValues() : QVariantList();
    const bool oldLink = d->linkActive;
    const QVariantList oldValues = d->linkValues;
    d->linkActive = linkActive;
    d->linkValues = linkValues;
    std::unique_ptr<Cursor> fresh;
    try {
        fresh = makeCursor();
        fire(BeforeScroll, *this);
    } catch (...) {
        d->linkActive = oldLink;
        d->linkValues = oldValues;
        throw;
    }
    d->cursor = std::move(fresh);
    d->setCurrent(d->cursor->first());
    d->bof = true;
    d->eof = !d->cur;
    d->invalidateCounts();
    if (d->cur)
        d->recNo = 1;
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
}

void DataSet::Refresh() { rereadRows(false); }

bool DataSet::RefreshRow() {
    if (!d->cursor || !d->cursor->rowsKeepTheirIds())
        throw std::logic_error("RefreshRow: the rows of this dataset are not named by their row numbers");
    return rereadRows(true);
}

bool DataSet::rereadRows(bool keepGone) {
    d->requireActive();
    CheckBrowseMode();
    if (keepGone && !d->cur)
        return false;
    d->cursor->invalidate();
    // A row that was the first is most often still the first: reading the first page then finds it, numbers
    // it and holds the rows after it, where rereading it alone leaves its number and the next rows to be asked.
    std::optional<Row> row;
    bool stillFirst = false;
    if (d->cur && (d->bof || (d->recNo && *d->recNo == 1))) {
        row = d->cursor->first();
        stillFirst = row && row->id == d->cur->id;
        if (!stillFirst)
            row.reset();
    }
    if (d->cur && !row) {
        row = d->cursor->reread(*d->cur);
        if (!row && keepGone)
            return false;
        if (!row) {
            QVariantList key;
            for (const OrderField& o : d->resolveOrder()) {
                const int c = d->cursor->column(o.name);
                key << (c >= 0 ? d->cur->values.value(c) : QVariant());
            }
            row = key.isEmpty() ? std::nullopt : d->cursor->seek(key, false);
        }
    }
    if (!row)
        row = d->cursor->first();
    d->setCurrent(row);
    d->bof = d->eof = !row;
    d->invalidateCounts();
    if (stillFirst)
        d->recNo = 1;
    d->notify(DataSource::Event::Data);
    return true;
}

// ---- navigation -------------------------------------------------------------------------------------

void DataSet::First() {
    d->requireActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    d->setCurrent(d->cursor->first());
    d->bof = true;
    d->eof = !d->cur;
    d->recNo = d->cur ? 1 : 0;
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
}

void DataSet::Last() {
    d->requireActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    d->setCurrent(d->cursor->last());
    d->eof = true;
    d->bof = !d->cur;
    // The last row's number is the count of rows, which costs one count (kept until rows are added or
    // removed) instead of counting every row before it under the order's collation.
    d->forgetRecNo();
    if (d->cur)
        d->recNo = RecordCount();
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
}

void DataSet::Next() { MoveBy(1); }

void DataSet::Prior() { MoveBy(-1); }

int DataSet::MoveBy(int distance) {
    d->requireActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    if (distance == 0 || (distance > 0 && d->eof) || (distance < 0 && d->bof))
        return 0;
    int moved = 0;
    while (moved != distance && d->cur) {
        std::optional<Row> r = distance > 0 ? d->cursor->next(*d->cur) : d->cursor->prior(*d->cur);
        if (!r) {
            if (distance > 0)
                d->eof = true;
            else
                d->bof = true;
            break;
        }
        d->cur = std::move(r);
        moved += distance > 0 ? 1 : -1;
    }
    if (moved != 0) {
        if (moved > 0)
            d->bof = false;
        else
            d->eof = false;
        d->loadRecord(d->cur);
        if (d->recNo) {
            *d->recNo += moved;
        } else if (d->approxRecNo) {
            d->approxRecNo->number += moved;
            d->approxRecNo->id = d->cur->id;
            // Within reach of either end the estimate gives way to the exact number (counted when next asked),
            // so that scrolling to the first or last row never shows blank rows or runs past the count.
            if (d->recordCount && (d->approxRecNo->number <= DataSetPrivate::ExactEdge
                                   || d->approxRecNo->number > *d->recordCount - DataSetPrivate::ExactEdge))
                d->approxRecNo.reset();
        }
    }
    // A move stopped by an end knows the number of the row it stands on: the first, or the last (the count).
    if (moved != distance && d->cur && d->approxRecNo && d->approxRecNo->id == d->cur->id && (d->bof || d->eof)) {
        d->approxRecNo.reset();
        d->recNo = d->bof ? 1 : RecordCount();
    }
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
    return moved;
}

bool DataSet::Eof() const { return d->state == dsInactive || d->eof; }

bool DataSet::Bof() const { return d->state == dsInactive || d->bof; }

bool DataSet::IsEmpty() const { return d->state == dsInactive || (!d->cur && d->state != dsInsert); }

int DataSet::RecNo() const {
    if (d->state == dsInactive || d->state == dsInsert || !d->cur)
        return d->state == dsInsert ? -1 : 0;
    if (!d->recNo)
        d->recNo = d->cursor->position(*d->cur) + 1;
    return *d->recNo;
}

int DataSet::InsertPosition() const {
    if (d->state != dsInsert)
        return -1;
    if (d->appending || !d->insertPoint)
        return RecordCount();
    return d->cursor->position(*d->insertPoint);
}

int DataSet::ApproxRecNo() const {
    if (d->state == dsInactive || d->state == dsInsert || !d->cur || d->recNo)
        return RecNo();
    if (d->approxRecNo && d->approxRecNo->id == d->cur->id)
        return d->approxRecNo->number;
    if (!d->cursor->estimatesPositions())
        return RecNo();
    // Near either end an estimate could show blank rows above the first or leave rows out: there the rows
    // up to that end are counted, which gives the exact number (and spares the estimate on the first page).
    constexpr int Edge = DataSetPrivate::ExactEdge;
    const int above = d->cursor->rowsBeyond(*d->cur, false, Edge);
    if (above < Edge)
        return *(d->recNo = above + 1);
    const int below = d->cursor->rowsBeyond(*d->cur, true, Edge);
    if (below < Edge)
        return *(d->recNo = RecordCount() - below);
    const int count = ApproxRecordCount();
    const std::optional<int> estimate = d->cursor->estimatedPosition(*d->cur);
    if (!estimate)
        return RecNo();
    d->approxRecNo = DataSetPrivate::ApproxRecNo{d->cur->id, std::clamp(*estimate + 1, Edge + 1, count - Edge)};
    return d->approxRecNo->number;
}

void DataSet::SetRecNo(int recNo) {
    d->requireActive();
    CheckBrowseMode();
    if (recNo < 1 || recNo == (d->recNo ? *d->recNo : ApproxRecNo()))
        return;
    // Reading up to a row far from both ends of a large server table walks the index row by row: there the
    // row is placed by the engine's estimate, numbered as asked.
    constexpr int Edge = DataSetPrivate::ExactEdge;
    std::optional<Row> r;
    bool estimated = false;
    if (recNo > Edge && recNo <= ApproxRecordCount() - Edge && (r = d->cursor->near(recNo - 1)))
        estimated = true;
    else
        r = d->cursor->at(recNo - 1);
    if (!r)
        return;
    fire(BeforeScroll, *this);
    d->setCurrent(r);
    d->bof = d->eof = false;
    d->forgetRecNo();
    if (estimated)
        d->approxRecNo = DataSetPrivate::ApproxRecNo{r->id, recNo};
    else
        d->recNo = recNo;
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
}

int DataSet::RecordCount() const {
    if (d->state == dsInactive)
        return 0;
    if (!d->recordCount)
        d->recordCount = d->cursor->count();
    return *d->recordCount;
}

int DataSet::ApproxRecordCount() const {
    if (d->state == dsInactive)
        return 0;
    if (d->recordCount)
        return *d->recordCount;
    // Asked afresh: a query's figure grows as its rows are read (a table's cursor keeps its own).
    d->approxRecordCount = d->cursor->estimatedCount();
    if (!d->approxRecordCount)
        return RecordCount();
    return *d->approxRecordCount;
}

Bookmark DataSet::GetBookmark() const {
    Bookmark b;
    if (d->state == dsInactive || !d->cur)
        return b;
    b.id = d->cur->id;
    b.key = d->cur->values;
    return b;
}

bool DataSet::GotoBookmark(const Bookmark& bookmark) {
    d->requireActive();
    CheckBrowseMode();
    if (bookmark.isNull())
        return false;
    const std::optional<Row> r = d->cursor->reread(Row{bookmark.id, bookmark.key});
    if (!r)
        return false;
    fire(BeforeScroll, *this);
    d->setCurrent(r);
    d->bof = d->eof = false;
    d->forgetRecNo();
    d->notify(DataSource::Event::Data);
    fire(AfterScroll, *this);
    return true;
}

// ---- fields -----------------------------------------------------------------------------------------

Field& DataSet::FieldByName(const QString& name) const {
    Field* f = d->find(name);
    if (!f)
        throw EngineError(QStringLiteral("%1: Field '%2' not found").arg(Name, name));
    return *f;
}

Field* DataSet::FindField(const QString& name) const { return d->find(name); }

QList<Field*> DataSet::Fields() const {
    QList<Field*> out;
    for (const auto& f : d->fields)
        out << f.get();
    return out;
}

int DataSet::FieldCount() const { return int(d->fields.size()); }

static void requireClosed(const DataSet& ds, const char* what) {
    if (ds.Active())
        throw EngineError(QStringLiteral("%1: Cannot %2 on an open dataset").arg(ds.Name, QLatin1String(what)));
}

Field& DataSet::AddField(const QString& name, FieldType type, int size) {
    requireClosed(*this, "add a field");
    if (d->find(name))
        throw EngineError(QStringLiteral("%1: Duplicate field name '%2'").arg(Name, name));
    std::unique_ptr<Field> f(new Field(this, name, type, size, fkData));
    f->persistent_ = true;
    d->fields.push_back(std::move(f));
    return *d->fields.back();
}

Field& DataSet::AddCalcField(const QString& name, FieldType type, int size) {
    Field& f = AddField(name, type, size);
    f.kind_ = fkCalculated;
    return f;
}

Field& DataSet::AddLookupField(const QString& name, FieldType type, int size, DataSet& lookupDataSet,
                               const QString& keyFields, const QString& lookupKeyFields,
                               const QString& lookupResultField) {
    Field& f = AddField(name, type, size);
    f.kind_ = fkLookup;
    f.lookupDataSet_ = &lookupDataSet;
    f.keyFields_ = keyFields;
    f.lookupKeyFields_ = lookupKeyFields;
    f.lookupResultField_ = lookupResultField;
    return f;
}

void DataSet::RemoveField(const QString& name) {
    requireClosed(*this, "remove a field");
    for (auto it = d->fields.begin(); it != d->fields.end(); ++it)
        if ((*it)->name_.compare(name, Qt::CaseInsensitive) == 0) {
            d->fields.erase(it);
            return;
        }
    throw EngineError(QStringLiteral("%1: Field '%2' not found").arg(Name, name));
}

// ---- controls ---------------------------------------------------------------------------------------

void DataSet::DisableControls() { ++d->disabled; }

void DataSet::EnableControls() {
    if (d->disabled == 0)
        return;
    if (--d->disabled == 0) {
        d->notify(DataSource::Event::State);
        d->notify(DataSource::Event::Data);
    }
}

bool DataSet::ControlsDisabled() const { return d->disabled > 0; }

int DataSet::VisitRows(int offset, int count, const std::function<void(int)>& visit) {
    if (d->state == dsInactive || count <= 0)
        return 0;
    const bool inserting = d->state == dsInsert;
    if (!inserting && !d->cur)
        return 0;
    // Rows above and below the current one (or the insertion point).
    std::vector<std::optional<Row>> above, below;
    const int wantAbove = offset < 0 ? -offset : 0;
    const int wantBelow = std::max(0, offset + count - 1);
    std::optional<Row> up, down;
    if (inserting) {
        if (d->appending) {
            up = d->cursor->last();
        } else if (d->insertPoint) {
            down = d->insertPoint;
            up = d->cursor->prior(*d->insertPoint);
        }
        for (int i = 0; i < wantAbove && up; ++i) {
            above.push_back(up);
            up = d->cursor->prior(*up);
        }
        for (int i = 0; i < wantBelow && down; ++i) {
            below.push_back(down);
            down = d->cursor->next(*down);
        }
    } else {
        up = d->cur;
        for (int i = 0; i < wantAbove; ++i) {
            up = d->cursor->prior(*up);
            if (!up)
                break;
            above.push_back(up);
        }
        down = d->cur;
        for (int i = 0; i < wantBelow; ++i) {
            down = d->cursor->next(*down);
            if (!down)
                break;
            below.push_back(down);
        }
    }
    const QVariantList saved = d->rec;
    const std::optional<Row> savedCur = d->cur;
    int visited = 0;
    try {
        for (int off = offset; off < offset + count; ++off) {
            if (off == 0) {
                d->rec = saved;
            } else if (off < 0) {
                if (-off > int(above.size()))
                    continue;
                d->loadRecord(above[-off - 1]);
            } else {
                if (off > int(below.size()))
                    break;
                d->loadRecord(below[off - 1]);
            }
            visit(off);
            ++visited;
        }
    } catch (...) {
        d->rec = saved;
        d->cur = savedCur;
        throw;
    }
    d->rec = saved;
    d->cur = savedCur;
    return visited;
}

}  // namespace db

namespace db {

void DataSource::detachQuietly() {
    if (ds_) {
        auto& list = ds_->d->sources;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    ds_ = nullptr;
    links_.clear();
}

// Lives here because it reaches into the dataset's list of data sources.
void DataSource::SetDataSet(db::DataSet* dataSet) {
    if (dataSet == ds_)
        return;
    if (ds_) {
        auto& list = ds_->d->sources;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    ds_ = dataSet;
    if (ds_)
        ds_->d->sources.push_back(this);
    notify(Event::State);
    notify(Event::Data);
}

}  // namespace db
