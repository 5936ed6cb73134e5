#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "platform/ui/FieldLink.h"

namespace ui {

// Label showing a field's display text (its display format or edit mask applied).
class DBLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget* parent = nullptr);
    DBLabel(db::DataSource* source, const QString& field, QWidget* parent = nullptr);
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }

private:
    FieldLink link_;
};

// Memo bound to a text or memo field; typing puts the dataset in edit like an edit does.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(db::DataSource* source, const QString& field, QWidget* parent = nullptr);
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    QString Text() const { return toPlainText(); }
    // The control's own read-only state, kept whatever the dataset allows (see DBEdit::SetReadOnly).
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    FieldLink link_;
    bool readOnly_ = false;
};

}  // namespace ui
