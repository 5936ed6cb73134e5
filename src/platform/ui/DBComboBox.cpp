/*
 * Implements two combos bound to a field through a FieldLink: DBComboBox maps fixed items to
 * stored values or to numeric indexes, while DBLookupComboBox fills its items from another data
 * source's rows, keeping each row's key as item data and showing its list field. Both select their
 * item from the field when the link reloads. They write the field only when the user activates an
 * item, then reload so the box shows what the field took, and emit userChanged only when the write
 * succeeded. Typed keys are swallowed so typing cannot pick items.
 */
#include "platform/ui/DBComboBox.h"

#include <QKeyEvent>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace ui {

namespace {

// Delete, Backspace and any key yielding a printable character count as typing; arrows and other
// keys without text do not.
bool isTyping(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)
        return true;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

}  // namespace

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this) {
    setEditable(false);
    link_.load = [this] { load(); };
    // activated is emitted only for the user's choice, not for setCurrentIndex in load, so loading
    // never writes the field.
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
}

DBComboBox::DBComboBox(db::DataSource* source, const QString& field, const QStringList& items, int indexBase,
                       QWidget* parent)
    : DBComboBox(parent) {
    IndexBase = indexBase;
    SetItems(items);
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

void DBComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    link_.Reload();
}

void DBComboBox::load() {
    db::Field* f = link_.Field();
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString().trimmed();
        if (!Values.isEmpty()) {
            index = Values.indexOf(value);
        } else {
            bool ok = false;
            const int n = value.toInt(&ok);
            // With IndexBase 1, a stored "3" selects the third item (index 2); text that is not a
            // number selects nothing.
            index = ok ? n - IndexBase : -1;
        }
    }
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void DBComboBox::chosen(int index) {
    if (!link_.BeginEdit()) {
        // The box already shows the chosen item; reloading puts it back to the field's value.
        link_.Reload();
        return;
    }
    const bool ok = link_.run([&] {
        // Past the end of Values this stores an empty string.
        const QString value = !Values.isEmpty() ? Values.value(index) : QString::number(index + IndexBase);
        link_.Field()->SetAsString(value);
    });
    link_.Reload();
    if (ok)
        emit userChanged(currentIndex());
}

void ListComboBox::keyPressEvent(QKeyEvent* event) {
    if (isTyping(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
    if (isTyping(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), link_(this) {
    setEditable(false);
    link_.load = [this] { load(); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::SetListSource(db::DataSource* source, const QString& keyField, const QString& listField) {
    // Dropping the old connection keeps a replaced list source from refilling this combo.
    if (listConnection_)
        disconnect(listConnection_);
    listSource_ = source;
    keyField_ = keyField;
    listField_ = listField;
    if (source)
        listConnection_ = connect(source, &db::DataSource::dataChanged, this, [this] {
            loadList();
            load();
        });
    loadList();
    load();
}

void DBLookupComboBox::loadList() {
    // Blocks signals so clearing and refilling do not emit index changes.
    const QSignalBlocker blocker(this);
    clear();
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (!list || !list->Active() || list->IsEmpty())
        return;
    db::Field* key = list->FindField(keyField_);
    db::Field* shown = list->FindField(listField_);
    if (!key || !shown)
        return;
    // Read every row without moving the list's cursor (its scroll events belong to its own form).
    list->VisitRows(1 - list->RecNo(), list->RecordCount(),
                    [&](int) { addItem(shown->AsString(), key->Value()); });
}

void DBLookupComboBox::load() {
    db::Field* f = link_.Field();
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString();
        // Keys are compared as text and the first matching item wins.
        for (int i = 0; i < count() && index < 0; ++i) {
            if (itemData(i).toString() == value)
                index = i;
        }
    }
    setCurrentIndex(index);
}

void DBLookupComboBox::chosen(int index) {
    if (!link_.BeginEdit()) {
        link_.Reload();
        return;
    }
    const bool ok = link_.run([&] { link_.Field()->SetValue(itemData(index)); });
    link_.Reload();
    if (ok)
        emit userChanged(currentIndex());
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event) {
    const bool opensList = event->key() == Qt::Key_F4 ||
                           (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    // With ReadOnlyUntilDropDown set, only F4 or Alt+Down reach the combo, so keys cannot change
    // its item.
    if (isTyping(event) || (ReadOnlyUntilDropDown && !opensList)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace ui
