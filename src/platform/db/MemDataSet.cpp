/*
 * Backs a DataSet with a MemStore held through a shared pointer, which every cursor made by
 * makeCursor shares. Opening compares the declared data fields with the store's columns and keeps
 * the stored rows only when names and types match in order; closing clears the rows. CopyFrom
 * closes, reopens and fills the store straight from another dataset's rows, then moves to the
 * first row.
 */
#include "platform/db/MemDataSet.h"

#include "platform/db/CursorMem.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/Errors.h"
#include "platform/db/MemDataSetStore.h"

namespace db {

MemDataSet::MemDataSet() : store_(std::make_shared<MemStore>()) {}

MemDataSet::~MemDataSet() { Close(); }

MemStore& MemDataSet::store() { return *store_; }

void MemDataSet::beforeOpenCursor() {
    QList<FieldDef> cols;
    for (Field* f : dataFields())
        cols << FieldDef{f->FieldName(), f->DataType(), f->Size()};
    if (cols.isEmpty())
        throw EngineError(QStringLiteral("%1: Missing data provider or data packet").arg(Name));
    // Sizes are not compared: a field whose size alone changed keeps the stored rows and the old
    // column list.
    bool same = cols.size() == store_->columns.size();
    for (int i = 0; same && i < cols.size(); ++i)
        same = cols[i].name == store_->columns[i].name && cols[i].type == store_->columns[i].type;
    if (!same) {
        store_->clear();
        store_->columns = cols;
    }
}

void MemDataSet::afterCloseCursor() { store_->clear(); }

std::unique_ptr<Cursor> MemDataSet::makeCursor() { return std::make_unique<MemCursor>(store_, cursorSpec()); }

// An edit in progress is cancelled before the rows go, so it is not posted into the emptied store;
// an open dataset is then refreshed.
void MemDataSet::EmptyDataSet() {
    if (Active())
        Cancel();
    store_->clear();
    if (Active())
        Refresh();
}

void MemDataSet::AddIndex(const QString& name, const QString& fields, int options) {
    // Only the definition is kept here. Options is a bit mask, so CaseInsensitive | Unique sets
    // both flags.
    IndexDef i;
    i.name = name;
    i.fields = splitFields(fields);
    i.caseInsensitive = options & TableDef::CaseInsensitive;
    i.descending = options & TableDef::Descending;
    i.unique = options & TableDef::Unique;
    indexes_.append(i);
}

void MemDataSet::DeleteIndex(const QString& name) {
    // Names match without regard to case; only the first match is removed, and an unknown name
    // changes nothing.
    for (int i = 0; i < indexes_.size(); ++i)
        if (indexes_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            indexes_.removeAt(i);
            return;
        }
}

QList<IndexDef> MemDataSet::IndexDefs() const { return indexes_; }

void MemDataSet::CopyFrom(DataSet& source) {
    if (!source.Active())
        source.Open();
    // Close empties the store through afterCloseCursor. Fields are taken from the source only when
    // none are declared, so declared fields keep their own order and set.
    Close();
    if (dataFields().isEmpty())
        for (Field* f : source.Fields())
            if (f->FieldKind() == fkData)
                AddField(f->FieldName(), f->DataType(), f->Size());
    Open();
    const QList<Field*> mine = dataFields();
    QList<Field*> theirs;
    // A null entry marks a field the source lacks; that column stays null in every copied row.
    for (Field* f : mine)
        theirs << source.FindField(f->FieldName());
    source.DisableControls();
    const Bookmark back = source.GetBookmark();
    try {
        source.First();
        while (!source.Eof()) {
            QVariantList values(store_->columns.size());
            for (int i = 0; i < mine.size(); ++i)
                if (theirs[i])
                    values[i] = theirs[i]->Value();
            store_->insert(values);
            source.Next();
        }
    } catch (...) {
        source.GotoBookmark(back);
        source.EnableControls();
        throw;
    }
    source.GotoBookmark(back);
    source.EnableControls();
    First();
}

}  // namespace db
