#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include "platform/ui/FieldLink.h"

class QVBoxLayout;

namespace ui {

// Group of radio buttons bound to a field: the field holds Values[index] (the item caption when no
// Values are given). It may be bound to another field at run time (SetDataField), as the rights
// level group follows the chosen module. A click puts the dataset in edit and writes at once.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(const QString& caption, QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    const QString& DataField() const { return link_.DataField(); }
    void SetItems(const QStringList& items, const QStringList& values = {});
    int ItemIndex() const { return buttons_.checkedId(); }

signals:
    void userChanged(int index);

private:
    void load();
    void clicked(int index);

    FieldLink link_;
    QButtonGroup buttons_;
    QVBoxLayout* layout_;
    QStringList items_, values_;
};

}  // namespace ui
