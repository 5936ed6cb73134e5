#pragma once

#include "platform/ui/FieldLink.h"
#include "platform/ui/MaskEdit.h"

namespace ui {

// Edit bound to a field: shows the field's Text, with the field's edit mask unless the control has
// its own (a date or time field without one takes "99/99/9999;1; " or "99:99:99;1; "). Typing puts the dataset in edit; the text goes to the field on exit and before a Post
// (an empty date or masked text clears the field unless the field parses texts itself).
// As a telephone edit (SetPhone) it stores the digits only, at most as many as the field holds.
class DBEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(db::DataSource* source, const QString& field, QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    db::Field* Field() const { return link_.Field(); }
    // A mask of the control's own, in place of the field's.
    void SetControlMask(const QString& editMask);
    // Whatever arrives (typed, pasted, composed by the input method) goes in as capitals.
    bool UpperCase = false;
    // An edit of decimal values, typed as the program shows them or with a point for the comma: its text stays as
    // typed and is read on leaving ("1.500,50", "2.5"; TypedNumber.h), a money field refusing the ambiguous "1.500".
    bool DecimalComma = false;
    // Away from the focus, show the field's DisplayText ("1.234,56") instead of its edit text
    // ("1234,56"), as the classic data-aware edits did for formatted numbers.
    void SetShowDisplayText(bool on);
    void SetPhone(bool on);
    // The control's own read-only state: it shows the field and never edits it, whatever the dataset
    // allows. (QLineEdit::setReadOnly alone lasts only until the next row is loaded.)
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void load();
    void save();
    void edited();
    bool readsTypedNumber(const db::Field& f) const;

    FieldLink link_;
    QString controlMask_;
    QString appliedMask_;
    bool showDisplayText_ = false;
    bool readOnly_ = false;
};

}  // namespace ui
