#include "platform/ui/DBEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/PhoneNumber.h"
#include "platform/ui/TypedNumber.h"

namespace ui {

namespace {

// Set while the edit's exit handlers run. One that keeps the focus here and shows a message would take the
// focus from the edit again with its own box, and the edit would announce a second exit for the same text.
const char* const kDBEditSaindo = "ui.dbedit.exiting";

struct DBEditSaidaEmCurso {
    QObject* edit;
    explicit DBEditSaidaEmCurso(QObject* e) : edit(e) { edit->setProperty(kDBEditSaindo, true); }
    ~DBEditSaidaEmCurso() { edit->setProperty(kDBEditSaindo, false); }
};

// Keys that change the text of an edit.
bool changesText(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
}

// The field's own mask; a date or time field without one is typed as digits into "dd/mm/yyyy" or "hh:mm:ss".
QString maskOf(const db::Field& f) {
    if (!f.EditMask().isEmpty())
        return f.EditMask();
    switch (f.DataType()) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: return QStringLiteral("99/99/9999;1; ");
    case db::FieldType::Time: return QStringLiteral("99:99:99;1; ");
    default: return {};
    }
}

// The number the user typed, in the form the field reads; a text it cannot be sure of stops the exit (or the Post)
// with the reason, quoting the text as typed.
QString decimalEditText(const QString& text, const db::Field& f) {
    const TypedNumber read = readTypedNumber(text, f.DataType() == db::FieldType::Money);
    if (!read.ok)
        throw db::EngineError(read.refusal);
    return read.text;
}

}  // namespace

DBEdit::DBEdit(QWidget* parent) : MaskEdit(parent), link_(this) {
    link_.load = [this] { load(); };
    link_.save = [this] { save(); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
    load();
}

DBEdit::DBEdit(db::DataSource* source, const QString& field, QWidget* parent) : DBEdit(parent) {
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

void DBEdit::SetControlMask(const QString& editMask) {
    controlMask_ = editMask;
    link_.Reload();
}

void DBEdit::SetShowDisplayText(bool on) {
    showDisplayText_ = on;
    link_.Reload();
}

void DBEdit::SetPhone(bool on) {
    MaskEdit::SetPhone(on);
    link_.Reload();
}

void DBEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    link_.Reload();
}

void DBEdit::load() {
    db::Field* f = link_.Field();
    // A telephone edit shows the digits through its own masks, never the field's.
    const QString mask = Phone() ? QString() : !controlMask_.isEmpty() ? controlMask_ : f ? maskOf(*f) : QString();
    if (mask != appliedMask_) {
        appliedMask_ = mask;
        SetEditMask(mask);
    }
    const bool sized = f && f->DataType() == db::FieldType::Text && f->Size() > 0;
    if (Phone())
        SetPhoneDigits(sized ? f->Size() : PhoneDigits);
    const int width = sized && mask.isEmpty() && !Phone() ? f->Size() : 32767;
    if (width != maxLength())
        setMaxLength(width);  // resets the text (and selection) in QLineEdit: only when it changes
    // Unchanged values are left alone, so the cursor and selection survive the reload that
    // starting an edit causes.
    const bool display = showDisplayText_ && mask.isEmpty() && !hasFocus();
    const QString value = !f ? QString() : display ? f->DisplayText() : f->Text();
    if (!Shows(value))
        SetText(value);
    setReadOnly(readOnly_ || !f || !link_.CanModify());
    showStartWhenIdle(this);
}

void DBEdit::save() {
    db::Field* f = link_.Field();
    if (!f)
        return;
    const QString text = Text();
    const bool nothingTyped = !Mask().isEmpty() && Mask().stored(Mask().display(QString())) == text;
    if (nothingTyped && !f->OnSetText)
        f->Clear();
    else if (readsTypedNumber(*f))
        f->SetText(decimalEditText(text, *f));
    else
        f->SetText(text);
}

// A decimal edit of a number or amount field reads its text as typed (TypedNumber.h); any other edit hands the
// field its text.
bool DBEdit::readsTypedNumber(const db::Field& f) const {
    return DecimalComma && Mask().isEmpty() && !Phone() &&
           (f.DataType() == db::FieldType::Money || f.DataType() == db::FieldType::Float);
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    if (Ignores(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const DBEditSaidaEmCurso saida(this);
        MaskEdit::keyPressEvent(event);
        return;
    }
    if (changesText(event) && !isReadOnly()) {
        if (!link_.BeginEdit()) {
            event->accept();
            return;
        }
        if (UpperCase && !event->text().isEmpty() && event->text() != event->text().toUpper()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper());
            MaskEdit::keyPressEvent(&upper);
            return;
        }
    }
    MaskEdit::keyPressEvent(event);
}

// Every change the user makes, whatever brought it (a key, a paste, the input method's composed letter, the
// context menu), is the field's pending typing; an upper-case edit takes it in capitals.
void DBEdit::edited() {
    if (!link_.Editing()) {
        // No key began the edit (a paste from the context menu): it begins now and keeps what arrived, or is
        // refused and shows the field again.
        const QString chegou = Text();
        const int pos = cursorPosition();
        if (!link_.BeginEdit())
            return;
        if (!Shows(chegou)) {
            SetText(chegou);
            setCursorPosition(pos);
        }
    }
    if (UpperCase && Mask().isEmpty() && !Phone()) {
        const QString digitado = text();
        if (const QString maiusculo = digitado.toUpper(); maiusculo != digitado) {
            const int pos = cursorPosition();
            setText(maiusculo);
            setCursorPosition(qMin(pos, int(maiusculo.size())));
        }
    }
    link_.SetModified();
}

void DBEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly() || !link_.BeginEdit())
        return;
    MaskEdit::inputMethodEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    if (showDisplayText_ && !link_.Modified())
        link_.Reload();  // the edit text in place of the display text
    MaskEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    if (property(kDBEditSaindo).toBool()) {
        const QSignalBlocker noSecondExit(this);
        MaskEdit::focusOutEvent(event);
        return;
    }
    // The field takes the text before the exit handlers (editingFinished) run, so they read the value the
    // user left; a refused text keeps the focus here and runs no exit handler, as the old program did.
    const bool typed = link_.Modified();
    if (typed && !link_.Save()) {
        {
            const QSignalBlocker noExit(this);
            MaskEdit::focusOutEvent(event);
        }
        setFocus();
        return;
    }
    {
        const DBEditSaidaEmCurso saida(this);
        MaskEdit::focusOutEvent(event);
    }
    if (showDisplayText_ && !typed)
        link_.Reload();
}

}  // namespace ui
