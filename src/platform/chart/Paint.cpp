/*
 * Paints a chart laid out by layout onto any QPainter. The painter is scaled once so chart units
 * (hundredths of a point) become the caller's units, and all the drawing then works in chart
 * units. The background is painted first, then the grid, bars, lines and axes inside and around
 * the plot. The title and legend are painted last, so they sit on top. unitsPerPoint and plotArea
 * let callers find the device scale and the plot's place without painting.
 */
#include "platform/chart/Paint.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/chart/Geometry.h"

namespace chart {

namespace {

// Values far outside an axis would overflow the painter's coordinates; beyond this (about 35 m) they are
// clipped away anyway.
double bounded(double at) {
    // Clamped to ±1e7 chart units.
    return std::clamp(at, -1e7, 1e7);
}

QPen penOf(const QColor& color, double points, Qt::PenStyle style = Qt::SolidLine) {
    // Widths in points become chart units. Flat caps stop lines exactly at their ends.
    return QPen(color, points * kUnitsPerPoint, style, Qt::FlatCap, Qt::RoundJoin);
}

void paintBackground(QPainter& painter, const Chart& chart, const Geometry& g) {
    if (chart.background.isValid()) {
        if (chart.gradientEnd.isValid()) {
            // The gradient runs top to bottom across the whole chart. Colors that are not valid
            // paint nothing.
            QLinearGradient gradient(g.whole.topLeft(), g.whole.bottomLeft());
            gradient.setColorAt(0, chart.background);
            gradient.setColorAt(1, chart.gradientEnd);
            painter.fillRect(g.whole, gradient);
        } else {
            painter.fillRect(g.whole, chart.background);
        }
    }
    if (chart.plotBackground.isValid())
        painter.fillRect(g.plot, chart.plotBackground);
}

void paintGrid(QPainter& painter, const Chart& chart, const Geometry& g) {
    // Grid lines are drawn only at placed ticks, so each matches a label.
    painter.setPen(penOf(chart.gridColor, 0.5, Qt::DotLine));
    if (chart.x.grid)
        for (const PlacedTick& t : g.xTicks)
            painter.drawLine(QPointF(t.at, g.plot.top()), QPointF(t.at, g.plot.bottom()));
    if (chart.y.grid)
        for (const PlacedTick& t : g.yTicks)
            painter.drawLine(QPointF(g.plot.left(), t.at), QPointF(g.plot.right(), t.at));
}

// The bar's text at its far end: inside the bar when it has room, else just beyond it; none when the bar
// is thinner than a line of text (many rows squeezed into the plot).
void paintBarText(QPainter& painter, const Geometry& g, const QRectF& box, const QString& text, bool horizontal,
                  bool towardsEnd) {
    // Thickness across the bar is compared with 0.8 of a line of text.
    if ((horizontal ? box.height() : box.width()) < 0.8 * g.lineHeight)
        return;
    const double width = QFontMetricsF(g.font).horizontalAdvance(text);
    const double room = 0.3 * g.lineHeight;
    if (horizontal) {
        // Inside when the text plus a 0.3-line margin on each side fits. Otherwise it goes beyond
        // the end, 0.3 line away.
        const bool inside = box.width() >= width + 2 * room;
        const double x = towardsEnd ? (inside ? box.right() - room - width : box.right() + room)
                                    : (inside ? box.left() + room : box.left() - room - width);
        painter.drawText(QRectF(x, box.top(), width, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        const bool inside = box.height() >= g.lineHeight + 2 * room;
        const double y = towardsEnd ? (inside ? box.top() + room : box.top() - room - g.lineHeight)
                                    : (inside ? box.bottom() - room - g.lineHeight : box.bottom() + room);
        // The rectangle is widened by the text's width on both sides, so centred text is not
        // clipped by a narrow bar.
        painter.drawText(QRectF(box.left() - width, y, box.width() + 2 * width, g.lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void paintBars(QPainter& painter, const Chart& chart, const Geometry& g) {
    painter.save();
    painter.setClipRect(g.plot);
    painter.setFont(g.font);
    for (const BarSeries& series : chart.bars) {
        const bool across = series.horizontal;
        // `rows` is the category axis that a bar's row sits on; `values` is the one its from and
        // to run along.
        const Scale& rows = across ? g.y : g.x;
        const Scale& values = across ? g.x : g.y;
        // Thickness is in row values. For example, a thickness of 0.8 with a row unit of 1000
        // chart units gives half = 400.
        const double half = std::max(0.0, series.thickness) * rows.unit() / 2;
        // The outline is at most 0.75 point and at most a third of the bar's thickness. For
        // example, a bar 1.2 points thick gets a 0.4-point outline.
        const QPen outline = penOf(series.color, std::min(0.75, half * 2 / kUnitsPerPoint / 3));
        painter.setPen(outline);
        painter.setBrush(series.fill.isValid() ? series.fill : series.color);
        for (const Bar& bar : series.bars) {
            // A bar with any non-finite number is skipped.
            if (!std::isfinite(bar.row) || !std::isfinite(bar.from) || !std::isfinite(bar.to))
                continue;
            const double centre = bounded(rows.map(bar.row));
            const double from = bounded(values.map(bar.from)), to = bounded(values.map(bar.to));
            const QRectF box = across ? QRectF(QPointF(std::min(from, to), centre - half),
                                               QPointF(std::max(from, to), centre + half))
                                      : QRectF(QPointF(centre - half, std::min(from, to)),
                                               QPointF(centre + half, std::max(from, to)));
            painter.drawRect(box);
            if (!bar.text.isEmpty()) {
                painter.setPen(series.color);
                // The end is where `to` lands: right or left, top or bottom as the axis runs.
                paintBarText(painter, g, box, bar.text, across, across ? to >= from : to <= from);
                // The outline pen is put back for the next bar.
                painter.setPen(outline);
            }
        }
    }
    painter.restore();
}

void paintMark(QPainter& painter, Mark mark, QPointF at, double size, const QColor& color, bool filled,
               double penPoints) {
    const double h = size / 2;
    painter.setPen(penOf(color, penPoints));
    // Open marks get a white fill so lines beneath do not show through.
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::white));
    switch (mark) {
    case Mark::None: break;
    case Mark::Circle: painter.drawEllipse(at, h, h); break;
    case Mark::Square: painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size)); break;
    case Mark::Diamond:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -h), at + QPointF(h, 0), at + QPointF(0, h), at + QPointF(-h, 0)}));
        break;
    case Mark::Triangle:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -h), at + QPointF(h, h), at + QPointF(-h, h)}));
        break;
    case Mark::Cross:
        painter.drawLine(at + QPointF(-h, 0), at + QPointF(h, 0));
        painter.drawLine(at + QPointF(0, -h), at + QPointF(0, h));
        break;
    case Mark::DiagonalCross:
        painter.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        break;
    }
}

bool hasValue(const LinePoint& p) {
    // A point counts only when it has a finite y and a finite x.
    return p.y && std::isfinite(*p.y) && std::isfinite(p.x);
}

void paintLines(QPainter& painter, const Chart& chart, const Geometry& g) {
    for (const LineSeries& series : chart.lines) {
        const double markSize = series.mark == Mark::None ? 0 : series.markSize * kUnitsPerPoint;
        painter.save();
        // Marks on the plot's edges show whole; lines and marks beyond the axes' ranges do not.
        const double reach = markSize / 2 + series.penWidth * kUnitsPerPoint;
        // The clip grows by half a mark plus a pen width.
        painter.setClipRect(g.plot.adjusted(-reach, -reach, reach, reach));
        std::vector<QPointF> at;
        std::vector<std::vector<QPointF>> runs(1);
        for (const LinePoint& p : series.points) {
            if (!hasValue(p)) {
                // With Gaps::Break a missing point ends the current run. An empty run is not split
                // again, so consecutive gaps make no empty runs. Other gap modes join across the
                // missing point.
                if (series.gaps == Gaps::Break && !runs.back().empty())
                    runs.emplace_back();
                continue;
            }
            const QPointF point(bounded(g.x.map(p.x)), bounded(g.y.map(*p.y)));
            at.push_back(point);
            runs.back().push_back(point);
        }
        if (series.penStyle != Qt::NoPen && series.penWidth > 0) {
            painter.setPen(penOf(series.color, series.penWidth, series.penStyle));
            painter.setBrush(Qt::NoBrush);
            for (const auto& run : runs)
                if (run.size() > 1)
                    painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        }
        // Marks are drawn after the lines so they sit on top. Their pen is held between 0.5 and 1
        // point.
        if (series.mark != Mark::None)
            for (const QPointF& point : at)
                paintMark(painter, series.mark, point, markSize, series.color, series.markFilled,
                          std::clamp(series.penWidth, 0.5, 1.0));
        painter.restore();
    }
}

void paintAxes(QPainter& painter, const Chart& chart, const Geometry& g) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(penOf(chart.frameColor, 0.75));
    // The axes are painted after the data, so the frame and ticks lie over bars and lines.
    painter.drawRect(g.plot);
    const double gap = 0.3 * g.lineHeight;
    const double lh = g.lineHeight;
    if (chart.x.visible) {
        const double edge = chart.x.opposite ? g.plot.top() : g.plot.bottom();
        const double out = chart.x.opposite ? -g.tickLength : g.tickLength;
        painter.setPen(penOf(chart.frameColor, 0.75));
        for (const PlacedTick& t : g.xTicks)
            painter.drawLine(QPointF(t.at, edge), QPointF(t.at, edge + out));
        painter.setPen(chart.textColor);
        painter.setFont(g.font);
        const double y = chart.x.opposite ? edge + out - lh : edge + out;
        const double wide = g.whole.width();
        // Each label gets a box as wide as the chart, centred on its tick, so text is never
        // clipped.
        for (const PlacedTick& t : g.xTicks)
            painter.drawText(QRectF(t.at - wide / 2, y, wide, lh), Qt::AlignHCenter | Qt::AlignVCenter, t.label);
        if (!g.xTitle.isEmpty())
            painter.drawText(g.xTitle, Qt::AlignCenter, chart.x.title);
    }
    if (chart.y.visible) {
        const double edge = chart.y.opposite ? g.plot.right() : g.plot.left();
        const double out = chart.y.opposite ? g.tickLength : -g.tickLength;
        painter.setPen(penOf(chart.frameColor, 0.75));
        for (const PlacedTick& t : g.yTicks)
            painter.drawLine(QPointF(edge, t.at), QPointF(edge + out, t.at));
        painter.setPen(chart.textColor);
        painter.setFont(g.font);
        // The labels' area runs from the chart's outer edge to the tick end less a gap. Labels are
        // right-aligned against the ticks, or left-aligned on the opposite side.
        const QRectF side = chart.y.opposite ? QRectF(QPointF(edge + out + gap, 0), g.whole.bottomRight())
                                             : QRectF(g.whole.topLeft(), QPointF(edge + out - gap, g.whole.bottom()));
        const Qt::Alignment align = (chart.y.opposite ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        for (const PlacedTick& t : g.yTicks)
            painter.drawText(QRectF(side.left(), t.at - lh / 2, side.width(), lh), align, t.label);
        if (!g.yTitle.isEmpty()) {
            painter.save();
            painter.translate(g.yTitle.center());
            // Rotated so the title reads bottom to top. The rectangle's width and height are
            // swapped to match.
            painter.rotate(-90);
            painter.drawText(QRectF(-g.yTitle.height() / 2, -g.yTitle.width() / 2, g.yTitle.height(), g.yTitle.width()),
                             Qt::AlignCenter, chart.y.title);
            painter.restore();
        }
    }
}

void paintLegend(QPainter& painter, const Chart& chart, const Geometry& g) {
    if (g.legend.isEmpty())
        return;
    painter.setPen(penOf(chart.frameColor, 0.5));
    painter.setBrush(Qt::white);
    painter.drawRect(g.legend);
    const double lh = g.lineHeight;
    for (const LegendEntry& e : g.entries) {
        // The swatch is two lines wide. The name starts 0.4 line after it, matching the 2.4 lines
        // that layoutLegend allows.
        const QRectF swatch(e.box.left(), e.box.top(), 2 * lh, lh);
        if (e.bars) {
            const double side = 0.7 * lh;
            painter.setPen(penOf(e.bars->color, 0.75));
            painter.setBrush(e.bars->fill.isValid() ? e.bars->fill : e.bars->color);
            painter.drawRect(QRectF(swatch.center().x() - side / 2, swatch.center().y() - side / 2, side, side));
        } else {
            const LineSeries& s = *e.line;
            if (s.penStyle != Qt::NoPen && s.penWidth > 0) {
                painter.setPen(penOf(s.color, s.penWidth, s.penStyle));
                painter.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
            }
            if (s.mark != Mark::None)
                paintMark(painter, s.mark, swatch.center(), std::min(s.markSize * kUnitsPerPoint, 0.8 * lh), s.color,
                          s.markFilled, std::clamp(s.penWidth, 0.5, 1.0));
        }
        painter.setPen(chart.textColor);
        painter.setFont(g.font);
        painter.drawText(QRectF(QPointF(swatch.right() + 0.4 * lh, e.box.top()), e.box.bottomRight()),
                         Qt::AlignLeft | Qt::AlignVCenter, e.name);
    }
}

}  // namespace

double unitsPerPoint(const QPaintDevice& device) {
    // For example, 96 dpi gives about 1.333 pixels per point. A device reporting no resolution is
    // taken as 96 dpi.
    return device.logicalDpiY() > 0 ? device.logicalDpiY() / 72.0 : 96.0 / 72.0;
}

QRectF plotArea(const QRectF& rect, const Chart& chart, double unitsPerPoint) {
    if (!(unitsPerPoint > 0) || rect.isEmpty())
        return {};
    // `ratio` turns chart units into painter units. For example, 400×300 pixels at 96 dpi lays out
    // as 30000×22500 chart units.
    const double ratio = unitsPerPoint / kUnitsPerPoint;
    const Geometry g = layout(chart, rect.size() / ratio);
    if (g.plot.width() <= 0 || g.plot.height() <= 0)
        return {};
    // The plot is mapped back by the same ratio and offset, so it matches what paint draws.
    return QRectF(rect.topLeft() + g.plot.topLeft() * ratio, g.plot.size() * ratio);
}

void paint(QPainter& painter, const QRectF& rect, const Chart& chart, double unitsPerPoint) {
    if (!(unitsPerPoint > 0) || rect.isEmpty())
        return;
    const double ratio = unitsPerPoint / kUnitsPerPoint;
    const Geometry g = layout(chart, rect.size() / ratio);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(rect.topLeft());
    painter.scale(ratio, ratio);
    paintBackground(painter, chart, g);
    // When the plot collapses to nothing, only the background, title and legend are painted.
    if (g.plot.width() > 0 && g.plot.height() > 0) {
        paintGrid(painter, chart, g);
        paintBars(painter, chart, g);
        paintLines(painter, chart, g);
        paintAxes(painter, chart, g);
    }
    if (!g.title.isEmpty()) {
        painter.setPen(chart.textColor);
        painter.setFont(g.titleFont);
        painter.drawText(g.title, Qt::AlignCenter, chart.title);
    }
    paintLegend(painter, chart, g);
    painter.restore();
}

void paint(QPainter& painter, const QRectF& rect, const Chart& chart) {
    const QPaintDevice* device = painter.device();
    // A painter with no device falls back to 96 dpi.
    paint(painter, rect, chart, device ? unitsPerPoint(*device) : 96.0 / 72.0);
}

}  // namespace chart
