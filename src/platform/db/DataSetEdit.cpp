// Editing: Append/Insert/Edit/Post/Cancel/Delete and field writes, with the events in the classic order.
#include "platform/db/DataSet.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"

namespace db {

namespace {

// Runs the handler only when one is assigned; anything it throws goes straight to the caller,
// which is how a Before* handler stops an operation.
void fireEditEvent(const DataSet::Event& e, DataSet& ds) {
    if (e)
        e(ds);
}

}  // namespace

bool DataSet::CanModify() const { return d->cursor && d->cursor->canModify(); }

bool DataSet::Modified() const { return d->modified; }

// The Update notice comes first so that attached controls can write pending input into the fields
// before `modified` is read. An insert nobody changed is cancelled rather than posted.
void DataSet::CheckBrowseMode() {
    d->requireActive();
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    d->notify(DataSource::Event::Update);
    if (d->modified)
        Post();
    else
        Cancel();
}

// Nothing is changed until after CheckBrowseMode, the read-only check and both Before* handlers.
// So a throw from any of them leaves the dataset exactly as it was. Without a current row the new
// row is always appended.
void DataSetPrivate::startInsert(bool append) {
    DataSet& ds = *q;
    DataSetPrivate* d = this;
    d->requireActive();
    ds.CheckBrowseMode();
    if (!ds.CanModify())
        throw EngineError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(ds.Name));
    fireEditEvent(ds.BeforeInsert, ds);
    fireEditEvent(ds.BeforeScroll, ds);
    const std::optional<Row> previous = d->cur;
    d->insertPoint = previous;
    d->appending = append || !previous;
    d->state = dsInsert;
    d->old.clear();
    // The new row starts with one null value per field, including calculated and lookup fields.
    d->rec = QVariantList(int(d->fields.size()));
    d->modified = false;
    try {
        // A detail's new row takes the master's key, before OnNewRecord sees it.
        if (d->linkActive) {
            // Master fields and link values pair up by position. With "CodCli;CodFunc" and link
            // values {1, 25}, CodCli gets 1 and CodFunc gets 25. A master field this dataset lacks
            // is skipped.
            const QStringList names = splitFields(d->masterFields);
            for (int i = 0; i < names.size(); ++i)
                if (Field* f = d->find(names[i]))
                    d->rec[f->slot_] = toFieldForm(d->linkValues.value(i), f->DataType(), f->Size());
        }
        d->calculate();
        fireEditEvent(ds.OnNewRecord, ds);
    } catch (...) {
        // Undoes the insert when the link fill, calculation or OnNewRecord throws: browse state
        // and the previous row come back.
        d->state = dsBrowse;
        d->insertPoint.reset();
        d->setCurrent(previous);
        throw;
    }
    // Defaults written by OnNewRecord set `modified`. This reset keeps them from counting as a
    // change, so CheckBrowseMode discards an otherwise untouched new row.
    d->modified = false;
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fireEditEvent(ds.AfterInsert, ds);
    fireEditEvent(ds.AfterScroll, ds);
}

void DataSet::Append() { d->startInsert(true); }

void DataSet::Insert() { d->startInsert(false); }

void DataSet::Edit() {
    d->requireActive();
    if (d->state == dsEdit || d->state == dsInsert)
        return;
    // Editing with no current row turns into an insert.
    if (!d->cur) {
        Insert();
        return;
    }
    if (!CanModify())
        throw EngineError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name));
    fireEditEvent(BeforeEdit, *this);
    // The row is locked and then read again, so the edit starts from the stored values. If the
    // reread fails or finds the row gone, the lock is released before the error propagates. The
    // cursor's own message is preferred over the generic one.
    d->cursor->lockRow(*d->cur);
    std::optional<Row> fresh;
    try {
        fresh = d->cursor->reread(*d->cur);
        if (!fresh) {
            const QString gone = d->cursor->goneMessage(*d->cur);
            throw EngineError(gone.isEmpty() ? messages::rowNotFound(Name) : gone, EngineError::Kind::NotFound);
        }
    } catch (...) {
        d->cursor->releaseRow(*d->cur);
        throw;
    }
    // Records that Cancel, Post or Delete must end this lock.
    d->lockHeld = true;
    d->setCurrent(fresh);
    d->old = d->rec;
    d->state = dsEdit;
    d->modified = false;
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Record);
    fireEditEvent(AfterEdit, *this);
}

// The Update notice precedes requireEditing so controls flush their input first. A Required data
// field that is still null throws here, and the dataset stays in edit or insert.
void DataSet::Post() {
    d->requireActive();
    d->notify(DataSource::Event::Update);
    d->requireEditing();
    fireEditEvent(BeforePost, *this);
    for (const auto& f : d->fields)
        if (f->Required() && f->FieldKind() == fkData && f->IsNull())
            throw EngineError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
    const QVariantList values = d->rowValues();
    qint64 id = -1;
    const bool inserting = d->state == dsInsert;
    bool keptPlace = false;
    // An appended row, or one with no row to stand before, gets no position; otherwise the insert
    // goes at the id of the row that was current when Insert began.
    if (inserting) {
        id = d->cursor->insertRow(values, d->appending || !d->insertPoint ? std::nullopt
                                                                         : std::optional<qint64>(d->insertPoint->id));
    } else {
        // The write ends the edit's lock (or hands it to the transaction, which keeps it to its end).
        keptPlace = d->cursor->updateRow(*d->cur, values);
        id = d->cur->id;
        d->lockHeld = false;
    }
    d->state = dsBrowse;
    d->insertPoint.reset();
    d->modified = false;
    // An insert changes the counts. An update forgets only the row number, and only when the
    // cursor reports that the row moved.
    if (inserting)
        d->invalidateCounts();
    else if (!keptPlace)
        d->forgetRecNo();  // a changed key moves the row; a row that kept its place keeps its number
    // Show the posted row where the order puts it; when the range or filter no longer takes it, the row
    // nearest to its key.
    std::optional<Row> row = d->cursor->cached(id);
    const bool samePosted = row.has_value();
    // The posted row is not among the selected rows. Its key is built from the posted values in
    // the current order's fields, with null for a field the cursor has no column for. The dataset
    // then seeks by that key, falling back to the last row.
    if (!row) {
        QVariantList key;
        for (const OrderField& o : d->resolveOrder()) {
            const int c = d->cursor->column(o.name);
            key << (c >= 0 ? values.value(c) : QVariant());
        }
        if (!key.isEmpty())
            row = d->cursor->seek(key, false);
        if (!row)
            row = d->cursor->last();
    }
    d->setCurrent(row, samePosted);
    // Bof and Eof are both set only when no row could be found at all.
    d->bof = d->eof = !row;
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fireEditEvent(AfterPost, *this);
}

void DataSet::Cancel() {
    d->requireActive();
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    fireEditEvent(BeforeCancel, *this);
    // Only an edit holds a lock; an insert never took one.
    if (d->state == dsEdit && d->lockHeld && d->cur) {
        d->lockHeld = false;
        d->cursor->releaseRow(*d->cur);
    }
    const bool inserting = d->state == dsInsert;
    d->state = dsBrowse;
    d->modified = false;
    // A cancelled insert returns to the row it started from, read again in case it changed or
    // vanished, or else to the first row.
    if (inserting) {
        std::optional<Row> back = d->insertPoint;
        d->insertPoint.reset();
        if (back)
            back = d->cursor->reread(*back);
        if (!back)
            back = d->cursor->first();
        d->setCurrent(back);
        d->bof = d->eof = !back;
    } else {
        d->setCurrent(d->cur);
    }
    d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fireEditEvent(AfterCancel, *this);
}

void DataSet::Delete() {
    d->requireActive();
    // Deleting the unsaved new row simply cancels the insert.
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (!d->cur)
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name));
    if (!CanModify())
        throw EngineError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name));
    fireEditEvent(BeforeDelete, *this);
    fireEditEvent(BeforeScroll, *this);
    const Row victim = *d->cur;
    const bool wasEditing = d->state != dsBrowse;
    // A lock taken by Edit is reused. On failure, only a lock taken here is released, so the
    // edit's lock survives.
    if (!d->lockHeld)
        d->cursor->lockRow(victim);
    std::optional<Row> neighbour;
    try {
        // The neighbour is chosen before the delete: the next row, or the prior one at the end. It
        // is reread afterwards, falling back to the first row.
        neighbour = d->cursor->next(victim);
        if (!neighbour)
            neighbour = d->cursor->prior(victim);
        d->cursor->deleteRow(victim);
    } catch (...) {
        if (!d->lockHeld)
            d->cursor->releaseRow(victim);
        throw;
    }
    d->lockHeld = false;
    d->state = dsBrowse;
    d->modified = false;
    d->invalidateCounts();
    if (neighbour)
        neighbour = d->cursor->reread(*neighbour);
    if (!neighbour)
        neighbour = d->cursor->first();
    d->setCurrent(neighbour);
    d->bof = d->eof = !neighbour;
    if (wasEditing)
        d->notify(DataSource::Event::State);
    d->notify(DataSource::Event::Data);
    fireEditEvent(AfterDelete, *this);
    fireEditEvent(AfterScroll, *this);
}

// In dsCalcFields only calculated and lookup fields may be written, with no validation,
// recalculation or change to `modified`. In editing, only data fields mark the row modified and
// trigger recalculation, and OnChange runs after that recalculation.
void DataSetPrivate::setFieldValue(Field& f, const QVariant& value) {
    requireActive();
    if (state == dsCalcFields) {
        if (f.FieldKind() == fkData)
            throw EngineError(QStringLiteral("%1: Field '%2' cannot be modified").arg(q->Name, f.FieldName()));
        rec[f.slot_] = toFieldForm(value, f.DataType(), f.Size());
        return;
    }
    requireEditing();
    if (f.ReadOnly() || f.FieldKind() == fkLookup)
        throw EngineError(QStringLiteral("%1: Field '%2' cannot be modified").arg(q->Name, f.FieldName()));
    const QVariant v = toFieldForm(value, f.DataType(), f.Size());
    if (f.OnValidate) {
        // OnValidate sees the new value; refusing it (by throwing) puts the old one back.
        const QVariant previous = rec[f.slot_];
        rec[f.slot_] = v;
        try {
            f.OnValidate(f);
        } catch (...) {
            rec[f.slot_] = previous;
            throw;
        }
    }
    rec[f.slot_] = v;
    if (f.FieldKind() == fkData)
        modified = true;
    if (f.FieldKind() == fkData)
        calculate();
    if (f.OnChange)
        f.OnChange(f);
    notify(DataSource::Event::Record, &f);
}

}  // namespace db
