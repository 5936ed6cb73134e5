#pragma once

#include <QDate>
#include <QLineEdit>

#include "platform/ui/EditMask.h"

class QKeyEvent;

namespace ui {

// A line edit with an edit mask in the old notation (see EditMask). Text() is the value to store:
// with or without the literals as the mask says, "  /  /    " for an empty date mask that keeps them.
// Typing emits Qt's textEdited; SetText never does, so loading a value is not a user change.
//
// As a telephone edit (SetPhone) it takes digits only and shows them through the mask their count asks
// for while they are typed, "(99)9999-9999" up to ten, "(99)99999-9999" for eleven (see formatPhone);
// Text() is the digits. A digit past the last one the edit holds is refused, never cut off later.
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    explicit MaskEdit(const QString& editMask, QWidget* parent = nullptr);

    // A mask turns a telephone edit back into a masked one.
    void SetEditMask(const QString& editMask);
    const EditMask& Mask() const { return mask_; }
    QString Text() const;
    void SetText(const QString& stored);
    // Whether the edit shows `stored` as SetText would.
    bool Shows(const QString& stored) const;
    // Every required position filled.
    bool Complete() const;

    void SetPhone(bool on);
    bool Phone() const { return phoneDigits_ > 0; }
    // At most this many digits (the field's size when smaller than a mobile number's).
    void SetPhoneDigits(int digits);

protected:
    // A click into a masked edit that holds nothing yet starts typing at its first position, wherever it
    // landed (else the digits typed after a click past the middle have nowhere to go).
    void mousePressEvent(QMouseEvent* event) override;
    // Taking the focus puts the cursor at the first free position of the mask, whatever the way in: a cursor
    // left past the mask would take nothing typed.
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A key the edit ignores without changing anything (a letter in a telephone edit).
    bool Ignores(const QKeyEvent* event) const;

private:
    void phoneEdited(const QString& text);

    EditMask mask_;
    int phoneDigits_ = 0;  // 0: not a telephone edit
    QString phoneShown_;   // what the telephone edit showed before the last change
};

// A display (a read-only edit out of the Tab order) the user is not in shows the start of its text, as a name or a function is read ("PADARIA
// BETA ...", not "...DARIA BETA ALIMENTOS LTDA"), whatever set it, from now on. Every MaskEdit does; a plain edit
// once this is called (the forms call it on show for every edit they hold).
void showStartWhenIdle(QLineEdit* edit);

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
