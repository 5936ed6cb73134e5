#include "platform/ui/MaskEdit.h"

#include <QMouseEvent>

namespace ui {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

MaskEdit::MaskEdit(const QString& editMask, QWidget* parent) : QLineEdit(parent) {
    SetEditMask(editMask);
}

void MaskEdit::SetEditMask(const QString& editMask) {
    const QString value = Text();
    mask_ = EditMask(editMask);
    setInputMask(mask_.qtInputMask());
    SetText(value);
}

void MaskEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!mask_.isEmpty() && Text() == mask_.stored(mask_.display(QString())))
        setCursorPosition(0);
}

QString MaskEdit::Text() const {
    if (mask_.isEmpty())
        return text();
    return mask_.stored(displayText());
}

void MaskEdit::SetText(const QString& stored) {
    if (mask_.isEmpty()) {
        setText(stored);
        return;
    }
    // Qt fills the input positions from the characters it is given and skips matching literals; a
    // blank position must therefore be given as the mask's blank character.
    setText(mask_.display(stored));
}

bool MaskEdit::Complete() const {
    return mask_.isEmpty() || mask_.complete(displayText());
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
