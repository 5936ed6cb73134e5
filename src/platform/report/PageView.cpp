/*
 * A widget that paints one page of Pages at scale_ pixels per millimetre on a grey ground, with
 * kMargin pixels of grey around the paper. Changing the page or the scale recomputes sizeHint,
 * resizes the widget and repaints. With no pages it shows only grey.
 */
#include "platform/report/PageView.h"

#include <QPainter>

#include "platform/report/Pages.h"
#include "platform/report/Render.h"

namespace report {

PageView::PageView(const Pages& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    // The paint event fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(int index) {
    index_ = index;
    updateGeometry();
    adjustSize();
    update();
}

void PageView::setPixelsPerMm(double scale) {
    scale_ = scale;
    updateGeometry();
    adjustSize();
    update();
}

QSize PageView::sizeHint() const {
    if (pages_.count() == 0)
        return QSize(2 * kMargin, 2 * kMargin);
    const QSizeF mm = pages_.page(index_).sizeMm;
    // A4 at 2 pixels per millimetre gives 420 + 16 by 594 + 16, that is 436 x 610 pixels.
    return QSize(qCeil(mm.width() * scale_) + 2 * kMargin, qCeil(mm.height() * scale_) + 2 * kMargin);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (pages_.count() == 0)
        return;
    const QSizeF mm = pages_.page(index_).sizeMm;
    const QRectF paper(kMargin, kMargin, mm.width() * scale_, mm.height() * scale_);
    painter.fillRect(paper, Qt::white);
    // Clipping to the paper keeps items that run past its edge off the grey margin.
    painter.setClipRect(paper);
    paintPage(painter, pages_, index_, scale_, paper.topLeft());
}

}  // namespace report
