#include "platform/ui/ArrowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

class ArrowKeyFilter : public QObject {
public:
    explicit ArrowKeyFilter(QObject* parent) : QObject(parent) { setObjectName(Name); }
    static constexpr const char* Name = "ui::ArrowKeyFilter";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
        if (key->key() != Qt::Key_Down && key->key() != Qt::Key_Up)
            return false;
        // Application filters see the key at each widget it propagates through: only the first.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || watched != focused || !arrowsMoveFocus(focused))
            return false;
        const bool down = key->key() == Qt::Key_Down;
        QKeyEvent tab(QEvent::KeyPress, down ? Qt::Key_Tab : Qt::Key_Backtab,
                      down ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(focused, &tab);
        return true;
    }
};

}  // namespace

bool arrowsMoveFocus(const QWidget* focused) {
    if (!focused)
        return false;
    // A combo box's own line edit and a view's viewport count as the combo box and the view.
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w))
            return false;
        if (w->isWindow())
            break;
    }
    if (qobject_cast<const QTextEdit*>(focused) || qobject_cast<const QPlainTextEdit*>(focused))
        return false;
    // Push and radio buttons keep the arrows; a check box passes them on like an edit.
    if (qobject_cast<const QAbstractButton*>(focused) && !qobject_cast<const QCheckBox*>(focused))
        return false;
    return true;
}

void installArrowKeyNavigation(QApplication& app) {
    if (app.findChild<QObject*>(QString::fromLatin1(ArrowKeyFilter::Name), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new ArrowKeyFilter(&app));
}

}  // namespace ui
