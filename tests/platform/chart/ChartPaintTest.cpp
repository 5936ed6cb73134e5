// Geometry of painted charts, read back from the pixels: points, gaps and bars land where their values say.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "ExampleCharts.h"
#include "Pixels.h"

namespace {

using chart::Chart;

struct PointCase {
    const char* name;
    bool xInverted;
    bool yInverted;
    double dpi;
};

void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.name;
}

class PointsLand : public testing::TestWithParam<PointCase> {};

// One square mark at (2, 30) on an audiogram's axes, the chart painted away from the image's corner: the mark's
// centre is where the axes put the value, and it is as wide as its size in points on the device.
TEST_P(PointsLand, WhereTheirAxesPutThem) {
    const PointCase& c = GetParam();
    Chart chart = examples::audiogram({}, {}, Qt::red, chart::Mark::Circle);
    chart.x.inverted = c.xInverted;
    chart.y.inverted = c.yInverted;
    chart::LineSeries mark;
    mark.color = Qt::red;
    mark.penStyle = Qt::NoPen;
    mark.mark = chart::Mark::Square;
    mark.markSize = 6;
    mark.points = {{2, 30}};
    chart.lines = {mark};
    const double scale = c.dpi / 96;
    const QRectF rect(30 * scale, 20 * scale, 400 * scale, 300 * scale);
    const QImage image = pixels::render(chart, QSize(460, 340) * scale, rect, c.dpi);

    const QRectF plot = chart::plotArea(rect, chart, c.dpi / 72);
    ASSERT_FALSE(plot.isEmpty());
    EXPECT_TRUE(rect.contains(plot));
    const pixels::Found found = pixels::find(image, pixels::red);
    ASSERT_GT(found.count, 0);
    EXPECT_NEAR(found.centre.x(), pixels::xAt(plot, chart.x, 2), 1.0);
    EXPECT_NEAR(found.centre.y(), pixels::yAt(plot, chart.y, 30), 1.0);
    EXPECT_NEAR(found.bounds.width(), 6 * c.dpi / 72, 2.0 * scale);
}

INSTANTIATE_TEST_SUITE_P(Axes, PointsLand,
                         testing::Values(PointCase{"normal", false, false, 96}, PointCase{"yInverted", false, true, 96},
                                         PointCase{"xInverted", true, false, 96},
                                         PointCase{"yInvertedAt300dpi", false, true, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

class MissingValues : public testing::TestWithParam<chart::Gaps> {};

// A point without a value (empty or NaN) draws no mark, neither at its place nor at 0: Break leaves the line
// out between its neighbours, Bridge joins them straight over it.
TEST_P(MissingValues, DrawNothingAtTheirPlace) {
    Chart chart;
    chart.x.minimum = -0.5;
    chart.x.maximum = 5.5;
    chart.y.minimum = 0;
    chart.y.maximum = 100;
    chart::LineSeries s;
    s.color = Qt::red;
    s.mark = chart::Mark::Circle;
    s.gaps = GetParam();
    s.points = {{0, 40}, {1, 50}, {2, std::nullopt}, {3, 70}, {4, std::numeric_limits<double>::quiet_NaN()}, {5, 90}};
    chart.lines = {s};
    const QRectF rect(0, 0, 480, 320);
    const QImage image = pixels::render(chart, rect.size().toSize(), rect);
    const QRectF plot = chart::plotArea(rect, chart, 96.0 / 72);

    // The columns between the marks at either side of each gap.
    for (const double gap : {2.0, 4.0}) {
        const int x0 = qCeil(pixels::xAt(plot, chart.x, gap - 1) + 8);
        const int x1 = qFloor(pixels::xAt(plot, chart.x, gap + 1) - 8);
        const QRect columns(QPoint(x0, 0), QPoint(x1, image.height() - 1));
        const pixels::Found found = pixels::find(image, pixels::red, columns);
        if (GetParam() == chart::Gaps::Break) {
            EXPECT_EQ(found.count, 0) << gap;
            continue;
        }
        // Bridged: only the straight line, crossing the gap's column halfway between its neighbours.
        const QRect column(QPoint(qRound(pixels::xAt(plot, chart.x, gap)), 0), QSize(1, image.height()));
        const pixels::Found crossing = pixels::find(image, pixels::red, column);
        ASSERT_GT(crossing.count, 0) << gap;
        EXPECT_LE(crossing.bounds.height(), 4) << gap;
        EXPECT_NEAR(crossing.centre.y(), pixels::yAt(plot, chart.y, gap == 2 ? 60 : 80), 1.5) << gap;
        EXPECT_LT(found.bounds.bottom(), pixels::yAt(plot, chart.y, 35)) << gap;  // nothing near 0
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, MissingValues, testing::Values(chart::Gaps::Break, chart::Gaps::Bridge),
                         [](const auto& info) { return info.param == chart::Gaps::Break ? "Break" : "Bridge"; });

class Bars : public testing::TestWithParam<bool> {};

// A bar spans its values on the value axis and 0.7 of a row on the other, centred on its row (rows counted
// from the top, as a schedule lists them; from the left when the bars stand upright).
TEST_P(Bars, SpanTheirValuesOnTheirRow) {
    const bool horizontal = GetParam();
    Chart chart;
    chart::Axis& rows = horizontal ? chart.y : chart.x;
    chart::Axis& values = horizontal ? chart.x : chart.y;
    values.minimum = 0;
    values.maximum = 12;
    rows.minimum = -0.5;
    rows.maximum = 2.5;
    rows.inverted = horizontal;
    chart::BarSeries s;
    s.horizontal = horizontal;
    s.color = Qt::blue;
    s.bars = {{1, 3, 7, {}}};
    chart.bars = {s};
    const QRectF rect(0, 0, 480, 320);
    const QImage image = pixels::render(chart, rect.size().toSize(), rect);
    const QRectF plot = chart::plotArea(rect, chart, 96.0 / 72);

    const pixels::Found found = pixels::find(image, pixels::blue);
    ASSERT_GT(found.count, 0);
    const QRectF bar(found.bounds);
    if (horizontal) {
        const double rowHeight = plot.height() / 3;
        EXPECT_NEAR(bar.left(), pixels::xAt(plot, values, 3), 1.5);
        EXPECT_NEAR(bar.right(), pixels::xAt(plot, values, 7), 1.5);
        EXPECT_NEAR(found.centre.y(), pixels::yAt(plot, rows, 1), 1.0);
        EXPECT_NEAR(bar.height(), 0.7 * rowHeight, 2.0);
    } else {
        const double rowWidth = plot.width() / 3;
        EXPECT_NEAR(bar.bottom(), pixels::yAt(plot, values, 3), 1.5);
        EXPECT_NEAR(bar.top(), pixels::yAt(plot, values, 7), 1.5);
        EXPECT_NEAR(found.centre.x(), pixels::xAt(plot, rows, 1), 1.0);
        EXPECT_NEAR(bar.width(), 0.7 * rowWidth, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientation, Bars, testing::Bool(),
                         [](const auto& info) { return info.param ? "horizontal" : "upright"; });

}  // namespace
