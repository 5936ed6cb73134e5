/*
 * Binds a set of exclusive radio buttons to one field through a FieldLink. On each load the link
 * checks the button whose position matches the field's value in the values list, or in the
 * captions when no values were given. A click first asks the link to begin an edit, then writes
 * the chosen value and reloads. SetItems rebuilds the buttons and reloads, so the choices must be
 * set before the group shows anything.
 */
#include "platform/ui/DBRadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Field.h"

namespace ui {

DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), link_(this), layout_(new QVBoxLayout(this)) {
    buttons_.setExclusive(true);
    link_.load = [this] { load(); };
    connect(&buttons_, &QButtonGroup::idClicked, this, &DBRadioGroup::clicked);
}

// The old buttons are deleted before the new ones are made, so button ids run 0..n-1 and match the
// indexes into items_ and values_.
void DBRadioGroup::SetItems(const QStringList& items, const QStringList& values) {
    for (QAbstractButton* b : buttons_.buttons()) {
        buttons_.removeButton(b);
        delete b;
    }
    items_ = items;
    values_ = values;
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        buttons_.addButton(radio, i);
        layout_->addWidget(radio);
    }
    link_.Reload();
}

void DBRadioGroup::load() {
    db::Field* f = link_.Field();
    const QString value = f ? f->AsString() : QString();
    // A missing field, a null value or a value not in the list gives -1, which checks no button;
    // e.g. with values "A","B" and the field holding "B", button 1 is checked.
    const int index = f && !f->IsNull() ? (values_.isEmpty() ? items_ : values_).indexOf(value) : -1;
    // An exclusive group cannot show "none" directly: drop exclusivity for the moment.
    buttons_.setExclusive(false);
    for (QAbstractButton* b : buttons_.buttons())
        b->setChecked(buttons_.id(b) == index);
    buttons_.setExclusive(true);
}

void DBRadioGroup::clicked(int index) {
    // When the edit cannot begin, reloading puts the check back on the field's value, undoing what
    // the click showed.
    if (!link_.BeginEdit()) {
        link_.Reload();
        return;
    }
    const bool ok = link_.run([&] {
        link_.Field()->SetAsString(values_.isEmpty() ? items_.value(index) : values_.value(index));
    });
    // Reloading shows what the field really holds, whether or not the write went through;
    // userChanged is emitted only when run reports success.
    link_.Reload();
    if (ok)
        emit userChanged(index);
}

}  // namespace ui
