#pragma once

#include <QComboBox>
#include <QStringList>

#include "platform/ui/FieldLink.h"

namespace ui {

// Combo box standing for a code: the field holds the chosen item's index as text (IndexBase 0:
// "0" is the first item; 1: "1" is), or Values[index] when Values are given ("U", "M", "S").
// Typing and the Delete key change nothing; the field is written only when the user picks an item
// from the list or with the arrow keys, which first puts the dataset in edit.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    DBComboBox(db::DataSource* source, const QString& field, const QStringList& items, int indexBase = 0,
               QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    void SetItems(const QStringList& items);
    int IndexBase = 0;
    QStringList Values;

signals:
    // The user chose an item and the field took it.
    void userChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void chosen(int index);

    FieldLink link_;
};

// A combo of no field whose choice comes only from its list, as in the data-bound combos: typed characters
// and Delete are ignored.
class ListComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Combo box over another dataset (ListSource): shows ListField of its rows and stores the chosen
// row's KeyField in the bound field. With ReadOnlyUntilDropDown the keyboard cannot change it: only
// a choice from the dropped-down list does.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    void SetListSource(db::DataSource* source, const QString& keyField, const QString& listField);
    bool ReadOnlyUntilDropDown = false;
    // The key of the shown item (invalid when none).
    QVariant KeyValue() const { return currentData(); }

signals:
    void userChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadList();
    void load();
    void chosen(int index);

    FieldLink link_;
    QPointer<db::DataSource> listSource_;
    QString keyField_, listField_;
    QMetaObject::Connection listConnection_;
};

}  // namespace ui
