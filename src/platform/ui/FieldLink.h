#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "platform/db/DataSource.h"

class QWidget;

namespace ui {

// The tie between one data-aware control and one field of a data source's dataset:
//  - reloads the control (`load`) when the row, the field or the state changes, and forgets any
//    pending typing then; loading is never a user change;
//  - BeginEdit, called by the control when the user starts a change, puts the dataset in edit the
//    way typing did in the old program (before-edit events and all); a refusal there reloads the
//    control and the change is dropped. Failures are reported through the handler guard of the
//    form that holds the control;
//  - before a Post (and when the control loses the focus) `save` writes pending typing to the field.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const { return fieldName_; }
    void SetDataField(const QString& name);

    db::DataSet* DataSet() const;
    // The bound field while the dataset is open, else nullptr.
    db::Field* Field() const;
    bool Editing() const;  // dataset in edit or insert
    bool CanModify() const;

    // Called before the user's change; false: the change must not happen.
    bool BeginEdit();
    void SetModified() {
        if (!loading_)
            modified_ = true;
    }
    bool Modified() const { return modified_; }
    // Writes pending typing now (exit from the control); false when the field refused it.
    bool Save();
    void Reload();

    std::function<void()> load;
    std::function<void()> save;

    // Runs `action` through the guard of the form holding the control (ui::runInForm).
    bool run(const std::function<void()>& action) const;

private:
    void connectSource();

    QWidget* control_;
    QPointer<db::DataSource> source_;
    QString fieldName_;
    bool modified_ = false;
    bool loading_ = false;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace ui
