#pragma once

#include <QRectF>
#include <QString>

#include <functional>

#include "platform/chart/Chart.h"

namespace report {
class Band;
class Painted;
}

namespace chart {

// Adds to `band` a control that prints the chart `make` returns, asked each time the band is laid out (so
// it can read the current row), painted by the same function as on a form. The box is in mm within the band.
report::Painted& addChart(report::Band& band, const QString& name, const QRectF& boxMm, std::function<Chart()> make);

}  // namespace chart
