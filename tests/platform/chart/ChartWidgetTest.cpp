// The chart on a form: the picture the paint function makes, a new value shown at once, panning by mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ExampleCharts.h"
#include "Pixels.h"
#include "platform/chart/ChartWidget.h"

namespace {

using chart::Chart;

QImage grab(chart::ChartWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void drag(QWidget& widget, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, widget.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// The form shows, pixel for pixel, what the paint function draws into an image of its size, and a new
// chart value replaces the picture (the right ear's red gives way to the left ear's blue).
TEST(ChartWidget, ShowsWhatThePaintFunctionDraws) {
    chart::ChartWidget widget;
    widget.resize(400, 300);
    widget.setChart(examples::rightEar());
    const QImage shown = grab(widget);
    const QImage painted = pixels::render(examples::rightEar(), shown.size(), QRectF(shown.rect()), widget.logicalDpiY());
    EXPECT_EQ(shown, painted);
    EXPECT_GT(pixels::find(shown, pixels::red).count, 0);

    widget.setChart(examples::leftEar());
    const QImage next = grab(widget);
    EXPECT_EQ(pixels::find(next, pixels::red).count, 0);
    EXPECT_GT(pixels::find(next, pixels::blue).count, 0);
}

// With horizontal panning a drag moves the picture sideways with the mouse, never up or down; the chart value
// stays as given, and a new value starts from its own ranges.
TEST(ChartWidget, DragMovesThePictureAlongThePannedAxis) {
    Chart chart;
    chart.x.maximum = 10;
    chart.y.maximum = 100;
    chart::LineSeries s;
    s.color = Qt::red;
    s.mark = chart::Mark::Square;
    s.points = {{5, 50}};
    chart.lines = {s};
    chart::ChartWidget widget;
    widget.resize(400, 300);
    widget.setPanning(Qt::Horizontal);
    widget.setChart(chart);
    const QPointF before = pixels::find(grab(widget), pixels::red).centre;

    drag(widget, QPoint(200, 150), QPoint(240, 180));
    const QPointF after = pixels::find(grab(widget), pixels::red).centre;
    EXPECT_NEAR(after.x() - before.x(), 40, 1.0);
    EXPECT_NEAR(after.y(), before.y(), 0.5);
    EXPECT_EQ(widget.chart().x.minimum, 0);
    EXPECT_LT(widget.shown().x.minimum, 0);

    widget.setChart(chart);
    EXPECT_NEAR(pixels::find(grab(widget), pixels::red).centre.x(), before.x(), 0.5);
}

}  // namespace
