/*
 * AddPage creates a bare widget, appends it as a new tab and returns it for filling.
 */
#include "platform/ui/PageControl.h"

namespace ui {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {}

QWidget* PageControl::AddPage(const QString& caption) {
    auto* page = new QWidget;
    addTab(page, caption);
    return page;
}

}  // namespace ui
