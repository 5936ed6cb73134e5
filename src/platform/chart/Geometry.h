#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <vector>

#include "platform/chart/Chart.h"

namespace chart {

// Where everything of a chart goes, worked out before anything is painted. Units are hundredths of a point
// from the chart's top-left corner: fonts get pixel sizes precise to 1%, and the painter is scaled once to
// the caller's units, so a widget, an image and a report page get the same picture.
constexpr double kUnitsPerPoint = 100.0;

// Maps values of an axis onto a segment of the plot.
struct Scale {
    double v0 = 0, v1 = 1;  // minimum, maximum
    double p0 = 0, p1 = 1;  // where they land
    double map(double value) const { return p0 + (value - v0) / (v1 - v0) * (p1 - p0); }
    double unit() const { return std::abs((p1 - p0) / (v1 - v0)); }  // length of one value unit
};

// A tick whose label is drawn (ticks whose labels would overlap are left out) at `at` along its axis.
struct PlacedTick {
    double at = 0;
    QString label;
};

struct LegendEntry {
    QString name;
    const BarSeries* bars = nullptr;
    const LineSeries* line = nullptr;
    QRectF box;  // swatch and text
};

struct Geometry {
    QRectF whole;  // the chart
    QFont font, titleFont;
    double lineHeight = 0;
    double tickLength = 0;
    QRectF title;
    QRectF plot;
    QRectF legend;  // empty: none
    std::vector<LegendEntry> entries;
    Scale x, y;
    std::vector<PlacedTick> xTicks, yTicks;
    QRectF xTitle, yTitle;  // empty: none
};

// The geometry of `chart` painted on a rectangle of `size` (in the units above).
Geometry layout(const Chart& chart, QSizeF size);

}  // namespace chart
