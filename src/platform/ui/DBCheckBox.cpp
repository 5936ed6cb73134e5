/*
 * Binds a check box to a dataset field through a FieldLink: the link's load callback sets the tick
 * from the field, and a click goes through nextCheckState, which writes the field rather than
 * toggling the box itself, then reloads. With both stored texts empty the field is read and
 * written as a boolean.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"

namespace ui {

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), link_(this) {
    link_.load = [this] {
        db::Field* f = link_.Field();
        bool on = false;
        if (f && !f->IsNull())
            on = ValueChecked.isEmpty() && ValueUnchecked.isEmpty() ? f->AsBoolean() : f->AsString() == ValueChecked;
        setChecked(on);
    };
}

DBCheckBox::DBCheckBox(const QString& caption, db::DataSource* source, const QString& field,
                       const QString& valueChecked, const QString& valueUnchecked, QWidget* parent)
    : DBCheckBox(caption, parent) {
    ValueChecked = valueChecked;
    ValueUnchecked = valueUnchecked;
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

void DBCheckBox::SetValues(const QString& valueChecked, const QString& valueUnchecked) {
    ValueChecked = valueChecked;
    ValueUnchecked = valueUnchecked;
    link_.Reload();
}

void DBCheckBox::nextCheckState() {
    if (!link_.BeginEdit())
        return;
    const bool on = !isChecked();
    link_.run([&] {
        db::Field* f = link_.Field();
        if (ValueChecked.isEmpty() && ValueUnchecked.isEmpty())
            f->SetAsBoolean(on);
        else
            f->SetAsString(on ? ValueChecked : ValueUnchecked);
    });
    link_.Reload();  // shows what the field took (a refusal leaves it as it was)
}

}  // namespace ui
