#include "platform/ui/WindowTitles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

constexpr char FilterName[] = "EmptyWindowTitles";

// A window whose caption is empty hands its platform window a blank title: an empty one would be
// replaced by the program's name.
class EmptyWindowTitles : public QObject {
public:
    explicit EmptyWindowTitles(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(FilterName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowTitleChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->windowTitle().isEmpty() && widget->windowHandle())
                widget->windowHandle()->setTitle(QStringLiteral(" "));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void useProgramName(const QString& name) {
    QCoreApplication::setApplicationName(name);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<QObject*>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new EmptyWindowTitles(app));
}

}  // namespace ui
