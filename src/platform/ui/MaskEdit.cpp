#include "platform/ui/MaskEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/PhoneNumber.h"

namespace ui {

namespace {

// The position right after the `count`-th digit of `text` (0 for none).
int afterDigits(const QString& text, qsizetype count) {
    if (count <= 0)
        return 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isDigit() && --count == 0)
            return int(i + 1);
    }
    return int(text.size());
}

// Set on an edit once it keeps the start of its text in view.
const char* const kMostraInicio = "ui.edit.showsStart";

}  // namespace

void showStartWhenIdle(QLineEdit* edit) {
    // Qt leaves the cursor, and the view, at the end of a text it is given. Only a display (read-only, out of the
    // Tab order) is meant: an edit read-only for a moment while its row loads keeps Qt's way.
    const auto inicio = [edit] {
        if (edit->isReadOnly() && !(edit->focusPolicy() & Qt::TabFocus) && !edit->hasFocus())
            edit->setCursorPosition(0);
    };
    if (!edit->property(kMostraInicio).toBool()) {
        edit->setProperty(kMostraInicio, true);
        QObject::connect(edit, &QLineEdit::textChanged, edit, inicio);
    }
    inicio();
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &MaskEdit::phoneEdited);
    showStartWhenIdle(this);
}

MaskEdit::MaskEdit(const QString& editMask, QWidget* parent) : MaskEdit(parent) {
    SetEditMask(editMask);
}

void MaskEdit::SetEditMask(const QString& editMask) {
    const QString value = Text();
    if (!editMask.isEmpty())
        phoneDigits_ = 0;
    mask_ = EditMask(editMask);
    setInputMask(mask_.qtInputMask());
    SetText(value);
}

void MaskEdit::SetPhone(bool on) {
    const QString value = Text();
    if (on) {
        mask_ = EditMask();
        setInputMask(QString());
    }
    phoneDigits_ = on ? PhoneDigits : 0;
    SetText(value);
}

void MaskEdit::SetPhoneDigits(int digits) {
    if (Phone())
        phoneDigits_ = qBound(1, digits, PhoneDigits);
}

void MaskEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!mask_.isEmpty() && Text() == mask_.stored(mask_.display(QString())))
        setCursorPosition(0);
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (mask_.isEmpty() || Phone())
        return;
    const QString shown = displayText();
    const QList<EditMask::Slot>& posicoes = mask_.positions();
    for (qsizetype i = 0; i < posicoes.size() && i < shown.size(); ++i)
        if (posicoes[i].kind != EditMask::Kind::Literal && shown[i] == mask_.blank()) {
            setCursorPosition(int(i));
            return;
        }
}

bool MaskEdit::Ignores(const QKeyEvent* event) const {
    const QString t = event->text();
    return Phone() && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() &&
           !(event->modifiers() & Qt::ControlModifier);
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
    if (Ignores(event)) {
        event->accept();
        return;
    }
    // Erasing next to a parenthesis or the hyphen erases the digit beyond it: the literals come back
    // with the next format anyway.
    if (Phone() && !hasSelectedText()) {
        const QString t = text();
        qsizetype at = cursorPosition();
        if (event->key() == Qt::Key_Backspace) {
            while (at > 0 && !t[at - 1].isDigit())
                --at;
        } else if (event->key() == Qt::Key_Delete) {
            while (at < t.size() && !t[at].isDigit())
                ++at;
        }
        setCursorPosition(int(at));
    }
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::phoneEdited(const QString& text) {
    if (!Phone())
        return;
    const QString digits = phoneDigits(text);
    const qsizetype beforeCursor = phoneDigits(text.left(cursorPosition())).size();
    if (digits.size() > phoneDigits_) {
        // Past the last digit the edit holds: the change is refused as a whole, nothing is cut off.
        const qsizetype typed = digits.size() - phoneDigits(phoneShown_).size();
        setText(phoneShown_);
        setCursorPosition(afterDigits(phoneShown_, beforeCursor - typed));
        return;
    }
    phoneShown_ = formatPhone(digits);
    setText(phoneShown_);
    setCursorPosition(afterDigits(phoneShown_, beforeCursor));
}

QString MaskEdit::Text() const {
    if (Phone())
        return phoneDigits(text());
    if (mask_.isEmpty())
        return text();
    return mask_.stored(displayText());
}

void MaskEdit::SetText(const QString& stored) {
    if (Phone()) {
        phoneShown_ = formatPhone(stored);
        setText(phoneShown_);
        return;
    }
    if (mask_.isEmpty()) {
        setText(stored);
        return;
    }
    // Qt fills the input positions from the characters it is given and skips matching literals; a
    // blank position must therefore be given as the mask's blank character.
    setText(mask_.display(stored));
}

bool MaskEdit::Shows(const QString& stored) const {
    if (Phone())
        return text() == formatPhone(stored);
    if (mask_.isEmpty())
        return text() == stored;
    return displayText() == mask_.display(stored);
}

bool MaskEdit::Complete() const {
    return Phone() || mask_.isEmpty() || mask_.complete(displayText());
}

DateEdit::DateEdit(QWidget* parent) : MaskEdit(QStringLiteral("99/99/9999;1; "), parent) {}

QDate DateEdit::Date() const {
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::SetDate(const QDate& date) {
    SetText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool DateEdit::Empty() const {
    return Text().trimmed() == QStringLiteral("/  /");
}

}  // namespace ui
