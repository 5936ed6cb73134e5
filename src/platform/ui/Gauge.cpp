/*
 * A progress bar starting at 0 of 100 with its percentage shown; AddProgress stops at the maximum
 * and repaints without handling user input.
 */
#include "platform/ui/Gauge.h"

#include <QCoreApplication>

namespace ui {

Gauge::Gauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}

void Gauge::AddProgress(int by) {
    setValue(qMin(maximum(), value() + by));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
