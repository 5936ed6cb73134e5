/*
 * Binds two widgets to a field through FieldLink. DBLabel only shows the field's display text on
 * each load. DBMemo loads the field's plain string, marks the link modified as the text changes,
 * and writes the text back to the field when focus leaves. Before keys, pastes or drops change the
 * memo's text, it asks the link to begin an edit, and it swallows them when the dataset cannot go
 * into edit.
 */
#include "platform/ui/DBText.h"

#include <QKeyEvent>

#include "platform/db/Field.h"

namespace ui {

DBLabel::DBLabel(QWidget* parent) : QLabel(parent), link_(this) {
    link_.load = [this] {
        db::Field* f = link_.Field();
        setText(f ? f->DisplayText() : QString());
    };
}

DBLabel::DBLabel(db::DataSource* source, const QString& field, QWidget* parent) : DBLabel(parent) {
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this) {
    setTabChangesFocus(true);
    link_.load = [this] {
        db::Field* f = link_.Field();
        const QString value = f ? f->AsString() : QString();
        // Comparing first avoids replacing text that has not changed, since setPlainText clears
        // the undo history.
        if (value != toPlainText())
            setPlainText(value);
        // The editor is read-only when its own flag is set or the link reports the field cannot be
        // modified; this is worked out again on every load, which is why SetReadOnly reloads.
        setReadOnly(readOnly_ || !link_.CanModify());
    };
    link_.save = [this] {
        if (db::Field* f = link_.Field())
            f->SetAsString(toPlainText());
    };
    // setPlainText also emits textChanged; the link ignores it while it loads.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { link_.SetModified(); });
}

DBMemo::DBMemo(db::DataSource* source, const QString& field, QWidget* parent) : DBMemo(parent) {
    link_.SetDataSource(source);
    link_.SetDataField(field);
}

void DBMemo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    link_.Reload();
}

void DBMemo::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    // Only keys that alter the text count: deletions, new lines, paste, cut and printable text
    // typed without Ctrl. Navigation and copy pass through without starting an edit.
    const bool changes = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                         (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier));
    // When BeginEdit fails, the key is accepted and dropped, so it neither edits nor reaches the
    // parent.
    if (changes && !isReadOnly() && !link_.BeginEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source) {
    // Dropped or pasted data goes in only once the dataset is in edit; otherwise it is ignored.
    if (link_.BeginEdit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Saving after the base handling writes the text typed so far to the field as soon as focus
    // leaves.
    link_.Save();
}

}  // namespace ui
