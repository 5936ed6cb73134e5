/*
 * Shows a chart value in a widget and lets mouse drags pan it. Panning is kept as two offsets
 * added to the axis ranges by shown(), which both painting and the drag arithmetic use; setChart
 * clears them.
 */
#include "platform/chart/ChartWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/chart/Paint.h"

namespace chart {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {}

void ChartWidget::setChart(Chart chart) {
    chart_ = std::move(chart);
    // A new chart starts from its own ranges, so offsets from earlier drags are dropped.
    panX_ = panY_ = 0;
    update();
}

Chart ChartWidget::shown() const {
    Chart view = chart_;
    view.x.minimum += panX_;
    view.x.maximum += panX_;
    view.y.minimum += panY_;
    view.y.maximum += panY_;
    return view;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), shown(), unitsPerPoint(*this));
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    // A press starts a drag only when some panning orientation is set; otherwise moves go to
    // QWidget.
    dragging_ = panning_ != Qt::Orientations();
    dragFrom_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - dragFrom_;
    dragFrom_ = at;
    const QRectF plot = plotArea(QRectF(rect()), shown(), unitsPerPoint(*this));
    if (plot.isEmpty())
        return;
    // The picture follows the mouse: dragging right shows smaller values of a normal x axis, and so on.
    if (panning_ & Qt::Horizontal) {
        // Value units per pixel of plot. For example, x from 0 to 100 on a 500-pixel plot gives
        // 0.2, so a 10-pixel drag right moves panX_ by -2 and the view shows -2 to 98.
        const double perPixel = (chart_.x.maximum - chart_.x.minimum) / plot.width();
        panX_ -= moved.x() * perPixel * (chart_.x.inverted ? -1 : 1);
    }
    if (panning_ & Qt::Vertical) {
        const double perPixel = (chart_.y.maximum - chart_.y.minimum) / plot.height();
        panY_ += moved.y() * perPixel * (chart_.y.inverted ? -1 : 1);
    }
    update();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace chart
