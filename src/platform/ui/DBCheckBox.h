#pragma once

#include <QCheckBox>

#include "platform/ui/FieldLink.h"

namespace ui {

// Check box bound to a one-character flag: ValueChecked and ValueUnchecked are the texts stored
// ("0"/"1", "S"/"N"); a logical field is used as such when both are left empty. A click puts the
// dataset in edit and writes the flag at once; any other stored value shows unticked.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString& caption, QWidget* parent = nullptr);
    DBCheckBox(const QString& caption, db::DataSource* source, const QString& field,
               const QString& valueChecked, const QString& valueUnchecked, QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    void SetValues(const QString& valueChecked, const QString& valueUnchecked);
    QString ValueChecked, ValueUnchecked;

protected:
    void nextCheckState() override;

private:
    FieldLink link_;
};

}  // namespace ui
