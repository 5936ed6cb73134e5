/*
 * Puts a chart into a report band as a painted control, in millimetres.
 */
#include "platform/chart/ReportChart.h"

#include "platform/chart/Paint.h"
#include "platform/report/Band.h"

namespace chart {

report::Painted& addChart(report::Band& band, const QString& name, const QRectF& boxMm, std::function<Chart()> make) {
    auto& control = band.Add<report::Painted>(name, boxMm);
    // make is called on each paint; an empty function paints nothing.
    control.OnPaint = [make = std::move(make)](QPainter& painter, const QRectF& box) {
        if (make)
            paint(painter, box, make(), kMillimetresPerPoint);  // a painted control's units are millimetres
    };
    return control;
}

}  // namespace chart
