#pragma once

#include <QRectF>

class QPaintDevice;
class QPainter;

namespace chart {

struct Chart;

// Painter units in one point when a report's Painted control paints (its units are millimetres).
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// Painter units in one point on a widget, image or printer: its logical resolution over 72.
double unitsPerPoint(const QPaintDevice& device);

// Paints `chart` filling `rect` of any painter; the painter's state is left as it was. `unitsPerPoint` turns
// the chart's sizes (fonts, pens, marks, all in points) into painter units.
void paint(QPainter& painter, const QRectF& rect, const Chart& chart, double unitsPerPoint);
// The same in the device units of the painter's device (a widget, an image).
void paint(QPainter& painter, const QRectF& rect, const Chart& chart);

// Where `paint` puts the plot (the area inside the axes) when it paints `chart` into `rect`, in the same
// units; empty when the rectangle is too small to hold one.
QRectF plotArea(const QRectF& rect, const Chart& chart, double unitsPerPoint);

}  // namespace chart
