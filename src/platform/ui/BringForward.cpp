/*
 * Clears only the minimised state, keeping maximised, then shows, raises and activates the window.
 */
#include "platform/ui/BringForward.h"

#include <QWidget>

namespace ui {

void bringForward(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace ui
