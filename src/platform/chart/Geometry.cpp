/*
 * Works out, in hundredths of a point, where a chart's title, legend, plot, ticks, labels and axis
 * titles go, without painting anything. layout takes space from the outer rectangle in order: the
 * title, then the legend, then the horizontal axis band. It then fits the vertical labels to the
 * plot's height, which fixes the vertical band's width. Only then does it measure the horizontal
 * labels and trim the plot's ends so the end labels fit. Tick values come from the axis or are
 * generated as round steps, and labels that would overlap are dropped in order of position.
 */
#include "platform/chart/Geometry.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "platform/report/Fonts.h"

namespace chart {

namespace {

// Four points, the margin around the chart and between its blocks.
constexpr double kPad = 4 * kUnitsPerPoint;
constexpr int kMostTicks = 1000;  // an automatic step finer than this many ticks gives way to a round one

QFont fontOf(const Chart& chart, double points, bool bold) {
    // Called before the family is resolved, on each font made.
    report::installFonts();
    bool forcesBold = false;
    QFont font(report::printedFamily(chart.fontFamily, &forcesBold));
    // Pixel size in chart units, so 8 points becomes 800. It is never below 1, since QFont rejects
    // a zero size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kUnitsPerPoint))));
    font.setBold(bold || forcesBold);
    // No hinting and outline glyphs, so text measured here scales smoothly when the painter is
    // scaled down.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// 1, 2 or 5 times a power of ten, the first not below `rough`.
double roundStep(double rough) {
    if (!(rough > 0) || !std::isfinite(rough))
        return 1;
    // For example, rough 23 gives power 10. Then 10 and 20 fall short, and 50 is returned. The
    // 1e-9 tolerance lets a rough of 20 that arrives as 19.9999999 give 20 rather than 50.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

std::vector<Tick> numberTicks(double lo, double hi, double step) {
    const double range = hi - lo;
    // Generated when no step is set or it would give over 1000 ticks. For example, 0 to 87 uses
    // roundStep(8.7) = 10.
    if (!(step > 0) || range / step > kMostTicks)
        step = roundStep(range / 10);
    // Enough decimals to show the step, at most 6. For example, 0.05 gives 2. The epsilon keeps
    // 0.1 at 1 decimal rather than 2.
    const int decimals = step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    // Labels use Brazilian Portuguese number formatting, with a decimal comma.
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    std::vector<Tick> ticks;
    // The first multiple of step at or above lo. The tolerance keeps a tick that sits exactly on
    // lo when the division lands just above a whole number.
    const double first = std::ceil(lo / step - 1e-9);
    for (int i = 0;; ++i) {
        double value = (first + i) * step;
        if (value > hi + step * 1e-9)
            break;
        if (std::abs(value) < step * 1e-9)
            value = 0;  // never "-0"
        ticks.push_back({value, locale.toString(value, 'f', decimals)});
    }
    return ticks;
}

// The ticks of `axis` within its range whose labels do not overlap the one kept before them, in order of
// position. `extent` is a label's length along the axis.
template <class Extent>
std::vector<PlacedTick> placeTicks(const Axis& axis, const Scale& scale, double gap, Extent extent) {
    // The range in values, whichever way the axis runs. Ticks outside it, widened by a relative
    // 1e-9, are dropped.
    const double lo = std::min(scale.v0, scale.v1), hi = std::max(scale.v0, scale.v1);
    const double slack = (hi - lo) * 1e-9;
    std::vector<Tick> source = axis.ticks.empty() ? numberTicks(lo, hi, axis.step) : axis.ticks;
    std::vector<PlacedTick> all;
    all.reserve(source.size());
    for (Tick& tick : source)
        if (std::isfinite(tick.value) && tick.value >= lo - slack && tick.value <= hi + slack)
            all.push_back({scale.map(tick.value), std::move(tick.label)});
    // Stable, so ticks at the same position keep their given order and the first of them is the
    // one kept.
    std::stable_sort(all.begin(), all.end(), [](const PlacedTick& a, const PlacedTick& b) { return a.at < b.at; });
    std::vector<PlacedTick> kept;
    double lastEnd = -1e300;
    for (PlacedTick& tick : all) {
        const double half = extent(tick.label) / 2;
        // The first tick is always kept. Each later one needs its start at least `gap` past the
        // kept one's end. For example, labels 30 wide at 0, 20 and 50 with gap 5 keep 0 (end 15),
        // skip 20 (start 5) and keep 50 (start 35).
        if (tick.at - half < lastEnd + gap && !kept.empty())
            continue;
        lastEnd = tick.at + half;
        kept.push_back(std::move(tick));
    }
    return kept;
}

Scale scaleOf(const Axis& axis, double low, double high) {
    Scale scale;
    scale.v0 = axis.minimum;
    scale.v1 = axis.maximum;
    // An axis with no usable range falls back to 0 to 1, or to a width of 1 when both ends are
    // equal, so map never divides by zero.
    if (!std::isfinite(scale.v0) || !std::isfinite(scale.v1))
        scale.v0 = 0, scale.v1 = 1;
    if (scale.v1 == scale.v0)
        scale.v1 = scale.v0 + 1;
    // Inverted axes swap the ends, so the maximum lands at `low`.
    scale.p0 = axis.inverted ? high : low;
    scale.p1 = axis.inverted ? low : high;
    return scale;
}

// Legend entries keep pointers into chart's series, so a Geometry is usable only while that chart
// lives.
void layoutLegend(const Chart& chart, Geometry& g, QRectF& area, const QFontMetricsF& metrics) {
    if (!chart.legend.visible)
        return;
    // Only named series get an entry, bars before lines.
    for (const BarSeries& s : chart.bars)
        if (!s.name.isEmpty())
            g.entries.push_back({s.name, &s, nullptr, {}});
    for (const LineSeries& s : chart.lines)
        if (!s.name.isEmpty())
            g.entries.push_back({s.name, nullptr, &s, {}});
    if (g.entries.empty())
        return;
    const double line = g.lineHeight;
    const double inner = 0.3 * line;
    for (LegendEntry& e : g.entries)
        e.box.setSize(QSizeF(2.4 * line + metrics.horizontalAdvance(e.name), line));
    if (chart.legend.position == Legend::Right) {
        double width = 0;
        for (const LegendEntry& e : g.entries)
            width = std::max(width, e.box.width());
        // A right-hand legend takes at most half the width left and is centred vertically.
        width = std::min(width + 2 * inner, area.width() / 2);
        const double height = static_cast<double>(g.entries.size()) * line + 2 * inner;
        g.legend = QRectF(area.right() - width, area.center().y() - height / 2, width, height);
        double y = g.legend.top() + inner;
        for (LegendEntry& e : g.entries) {
            e.box.moveTopLeft(QPointF(g.legend.left() + inner, y));
            y += line;
        }
        area.setRight(g.legend.left() - kPad);
        return;
    }
    // Rows of entries, wrapped to the chart's width and centred.
    const double room = area.width() - 2 * inner;
    const double spacing = line;
    std::vector<std::pair<size_t, double>> rows;  // first entry, row width
    for (size_t i = 0; i < g.entries.size(); ++i) {
        const double w = g.entries[i].box.width();
        // Greedy wrapping: an entry starts a new row when it would overflow. An entry wider than
        // the room still gets a row of its own. For example, with room 100 and spacing 10, widths
        // 40, 40 and 30 make rows of 90 and 30.
        if (rows.empty() || rows.back().second + spacing + w > room)
            rows.push_back({i, w});
        else
            rows.back().second += spacing + w;
    }
    double width = 0;
    for (const auto& row : rows)
        width = std::min(room, std::max(width, row.second));
    const double height = static_cast<double>(rows.size()) * line + 2 * inner;
    const double top = chart.legend.position == Legend::Top ? area.top() : area.bottom() - height;
    g.legend = QRectF(area.center().x() - width / 2 - inner, top, width + 2 * inner, height);
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t end = r + 1 < rows.size() ? rows[r + 1].first : g.entries.size();
        // Each row is centred on its own width, not on the box's.
        double x = area.center().x() - rows[r].second / 2;
        for (size_t i = rows[r].first; i < end; ++i) {
            g.entries[i].box.moveTopLeft(QPointF(x, top + inner + static_cast<double>(r) * line));
            x += g.entries[i].box.width() + spacing;
        }
    }
    if (chart.legend.position == Legend::Top)
        area.setTop(g.legend.bottom() + kPad);
    else
        area.setBottom(g.legend.top() - kPad);
}

}  // namespace

Geometry layout(const Chart& chart, QSizeF size) {
    Geometry g;
    g.whole = QRectF(QPointF(0, 0), size);
    g.font = fontOf(chart, chart.fontSize, false);
    g.titleFont = fontOf(chart, chart.fontSize + 1, true);
    const QFontMetricsF metrics(g.font);
    g.lineHeight = metrics.height();
    g.tickLength = 3 * kUnitsPerPoint;
    const double gap = 0.3 * g.lineHeight;
    QRectF area = g.whole.adjusted(kPad, kPad, -kPad, -kPad);

    if (!chart.title.isEmpty()) {
        const double h = QFontMetricsF(g.titleFont).height();
        g.title = QRectF(area.left(), area.top(), area.width(), h);
        area.setTop(area.top() + h + kPad / 2);
    }
    layoutLegend(chart, g, area, metrics);

    // Heights first: which labels of the vertical axis fit depends only on the plot's height.
    const bool xTitled = chart.x.visible && !chart.x.title.isEmpty();
    const bool yTitled = chart.y.visible && !chart.y.title.isEmpty();
    // The horizontal axis band holds the ticks and a line of labels, plus a line for the title
    // when there is one.
    const double xBand = chart.x.visible ? g.tickLength + g.lineHeight + (xTitled ? g.lineHeight : 0) : 0;
    double top = area.top(), bottom = area.bottom();
    if (chart.x.opposite)
        top += xBand;
    else
        bottom -= xBand;
    if (chart.y.visible) {  // labels are centred on their ticks: half a line beyond the plot's ends
        top = std::max(top, area.top() + g.lineHeight / 2);
        bottom = std::min(bottom, area.bottom() - g.lineHeight / 2);
    }
    // Passed as (bottom, top) so the minimum lands at the bottom of a normal vertical axis.
    g.y = scaleOf(chart.y, bottom, top);
    // Vertical labels are cut to 40% of the width so a long one cannot squeeze the plot away.
    const double maxLabel = 0.4 * area.width();
    if (chart.y.visible) {
        // Vertical labels need one line height each, with no extra gap.
        g.yTicks = placeTicks(chart.y, g.y, 0, [&](const QString&) { return g.lineHeight; });
        for (PlacedTick& t : g.yTicks)
            t.label = metrics.elidedText(t.label, Qt::ElideRight, maxLabel);
    }
    double labels = 0;
    for (const PlacedTick& t : g.yTicks)
        labels = std::max(labels, metrics.horizontalAdvance(t.label));
    // The vertical band fits ticks, a gap, the widest kept label and an optional rotated title
    // line.
    const double yBand = chart.y.visible ? g.tickLength + gap + labels + (yTitled ? g.lineHeight + gap : 0) : 0;
    double left = area.left(), right = area.right();
    if (chart.y.opposite)
        right -= yBand;
    else
        left += yBand;

    const auto width = [&](const QString& label) { return metrics.horizontalAdvance(label); };
    if (chart.x.visible) {  // the end labels are centred on the plot's edges
        double widest = 0;
        // Labels are measured against the plot's width before its ends are trimmed for them.
        for (const PlacedTick& t : placeTicks(chart.x, scaleOf(chart.x, left, right), gap, width))
            widest = std::max(widest, width(t.label));
        // At most a quarter of the width goes to each side for this.
        const double half = std::min(widest / 2, area.width() / 4);
        left = std::max(left, area.left() + half);
        right = std::min(right, area.right() - half);
    }
    g.x = scaleOf(chart.x, left, right);
    if (chart.x.visible)
        g.xTicks = placeTicks(chart.x, g.x, gap, width);
    g.plot = QRectF(QPointF(left, top), QPointF(right, bottom));

    if (xTitled) {
        // Axis titles sit at the far edge of their band, away from the plot.
        const double y = chart.x.opposite ? g.plot.top() - xBand : g.plot.bottom() + xBand - g.lineHeight;
        g.xTitle = QRectF(g.plot.left(), y, g.plot.width(), g.lineHeight);
    }
    if (yTitled) {
        const double x = chart.y.opposite ? g.plot.right() + yBand - g.lineHeight : g.plot.left() - yBand;
        // The rectangle is one line wide and as tall as the plot. paintAxes draws the text rotated
        // into it.
        g.yTitle = QRectF(x, g.plot.top(), g.lineHeight, g.plot.height());
    }
    return g;
}

}  // namespace chart
