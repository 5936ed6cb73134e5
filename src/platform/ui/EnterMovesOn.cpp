#include "platform/ui/EnterMovesOn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

class EnterMovesOnFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

}  // namespace

void enterMovesOn(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls)
        if (w)
            w->installEventFilter(new EnterMovesOnFilter(w));
}

}  // namespace ui
