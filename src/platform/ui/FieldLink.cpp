/*
 * Binds one control to a named field by connecting to its data source's signals and calling the
 * control's load and save callbacks. The loading_ and modified_ flags are shared by every path.
 * Loading clears pending typing and blocks both SetModified and BeginEdit, so values set by load
 * never count as user changes. Dataset actions run through the guard of the nearest enclosing
 * Form.
 */
#include "platform/ui/FieldLink.h"

#include <QWidget>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

namespace ui {

FieldLink::FieldLink(QWidget* control) : QObject(control), control_(control) {}

void FieldLink::SetDataSource(db::DataSource* source) {
    if (source_ == source)
        return;
    source_ = source;
    connectSource();
    Reload();
}

void FieldLink::SetDataField(const QString& name) {
    fieldName_ = name;
    Reload();
}

void FieldLink::connectSource() {
    // Old connections go first, so a previous source no longer reloads this control.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    if (!source_)
        return;
    connections_ << connect(source_, &db::DataSource::dataChanged, this, &FieldLink::Reload);
    connections_ << connect(source_, &db::DataSource::stateChanged, this, &FieldLink::Reload);
    connections_ << connect(source_, &db::DataSource::recordChanged, this, [this](db::Field* field) {
        const db::Field* mine = Field();
        // A calculated or looked-up field is made of the row's data fields: it follows their changes.
        if (!field || field == mine || (mine && mine->FieldKind() != db::fkData && field->FieldKind() == db::fkData))
            Reload();
    });
    // Post is about to run: pending typing goes to the field; a refusal stops the Post.
    connections_ << connect(source_, &db::DataSource::updateData, this, [this] {
        if (modified_ && save && Field()) {
            // If save throws, modified_ stays set and the typing is still pending.
            save();
            modified_ = false;
        }
    });
}

db::DataSet* FieldLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

db::Field* FieldLink::Field() const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active() || fieldName_.isEmpty())
        return nullptr;
    return ds->FindField(fieldName_);
}

bool FieldLink::Editing() const {
    db::DataSet* ds = DataSet();
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

bool FieldLink::CanModify() const {
    db::Field* f = Field();
    return f && !f->ReadOnly() && f->FieldKind() == db::fkData && DataSet()->CanModify();
}

bool FieldLink::BeginEdit() {
    if (loading_ || !CanModify())
        return false;
    if (Editing())
        return true;
    if (!source_->AutoEdit || !source_->Enabled)
        return false;
    const bool ok = run([this] { source_->Edit(); });
    // The dataset may stay out of edit after Edit, for example when a before-edit handler refuses;
    // the control then gets the field's value back.
    if (!ok || !Editing()) {
        Reload();
        return false;
    }
    return true;
}

bool FieldLink::Save() {
    if (!modified_ || !save || !Field())
        return true;
    const bool ok = run([this] { save(); });
    // On a refusal the typing stays pending, so the next Save or Post tries again.
    if (ok)
        modified_ = false;
    return ok;
}

void FieldLink::Reload() {
    if (loading_ || !load)
        return;
    loading_ = true;
    modified_ = false;
    load();
    loading_ = false;
}

bool FieldLink::run(const std::function<void()>& action) const {
    return runInForm(control_, action);
}

}  // namespace ui
