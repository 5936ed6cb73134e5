#pragma once

#include <QDate>
#include <QLineEdit>

#include "platform/ui/EditMask.h"

namespace ui {

// A line edit with an edit mask in the old notation (see EditMask). Text() is the value to store:
// with or without the literals as the mask says, "  /  /    " for an empty date mask that keeps them.
// Typing emits Qt's textEdited; SetText never does, so loading a value is not a user change.
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    explicit MaskEdit(const QString& editMask, QWidget* parent = nullptr);

    void SetEditMask(const QString& editMask);
    const EditMask& Mask() const { return mask_; }
    QString Text() const;
    void SetText(const QString& stored);
    // Every required position filled.
    bool Complete() const;

protected:
    // A click into a masked edit that holds nothing yet starts typing at its first position, wherever it
    // landed (else the digits typed after a click past the middle have nowhere to go).
    void mousePressEvent(QMouseEvent* event) override;

private:
    EditMask mask_;
};

// A date typed as dd/mm/yyyy on the mask "99/99/9999;1; ".
class DateEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // Invalid when empty or not a date.
    QDate Date() const;
    void SetDate(const QDate& date);
    // Nothing typed: the text is only the mask ("  /  /    ").
    bool Empty() const;
};

}  // namespace ui
