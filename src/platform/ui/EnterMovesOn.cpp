/*
 * Turns Enter in chosen controls into a Tab sent to the control itself, through an event filter
 * parented to each control so that it is deleted with the control. Both filters swallow the Enter,
 * so neither the control nor the form sees it; the bouncing filter then puts the focus back.
 */
#include "platform/ui/EnterMovesOn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void tabOut(QObject* control) {
    // Sent straight to the control, so Qt's own Tab handling moves the focus, and the control's
    // focus-out runs before this returns.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &tab);
}

class EnterMovesOnFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isEnter(event))
            return false;
        tabOut(watched);
        return true;
    }
};

class EnterBouncesFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isEnter(event))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        tabOut(control);
        // The exit may have sent the focus elsewhere on purpose (a refused code keeps it): only a plain move
        // comes back.
        if (!control->hasFocus() && control->isEnabled() && control->isVisible())
            control->setFocus(Qt::TabFocusReason);
        return true;
    }
};

}  // namespace

void enterMovesOn(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls)
        if (w)
            w->installEventFilter(new EnterMovesOnFilter(w));
}

void enterBounces(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls)
        if (w)
            w->installEventFilter(new EnterBouncesFilter(w));
}

void enterRule(EnterRule rule, std::initializer_list<QWidget*> controls) {
    if (rule == EnterRule::Bounces)
        enterBounces(controls);
    else
        enterMovesOn(controls);
}

}  // namespace ui
