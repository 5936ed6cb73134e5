// Where a chart's texts go, read from a device that records them: tick labels beside their ticks, row labels
// that never overlap, texts at their bars' ends, the legend's names.
#include <gtest/gtest.h>

#include <QPainter>

#include "ExampleCharts.h"
#include "Pixels.h"
#include "TextRecorder.h"

namespace {

using chart::Chart;

std::vector<TextRecorder::Text> record(const Chart& chart, TextRecorder& device, QRectF rect) {
    QPainter painter(&device);
    chart::paint(painter, rect, chart);
    painter.end();
    return device.texts();
}

class TickLabels : public testing::TestWithParam<bool> {};

// The audiogram's frequencies label their positions under the plot (over it when on the far side), the dB
// every 10 from -20 at the top to 120 at the bottom, each label centred on its tick and outside the plot.
TEST_P(TickLabels, SitBesideTheirTicks) {
    Chart chart = examples::rightEar();
    chart.x.opposite = GetParam();
    const QRectF rect(10, 10, 400, 320);
    TextRecorder device(QSize(420, 340));
    record(chart, device, rect);
    const QRectF plot = chart::plotArea(rect, chart, 96.0 / 72);

    const QStringList hz = {"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"};
    for (int i = 0; i < hz.size(); ++i) {
        const TextRecorder::Text* label = device.find(hz[i]);
        ASSERT_NE(label, nullptr) << hz[i].toStdString();
        EXPECT_NEAR(label->box.center().x(), pixels::xAt(plot, chart.x, i), 0.5) << hz[i].toStdString();
        if (chart.x.opposite)
            EXPECT_LT(label->box.bottom(), plot.top()) << hz[i].toStdString();
        else
            EXPECT_GT(label->box.top(), plot.bottom()) << hz[i].toStdString();
        EXPECT_NEAR(label->height, 8 * 96.0 / 72, 0.2);
    }
    for (int db = -20; db <= 120; db += 10) {
        const TextRecorder::Text* label = device.find(QString::number(db));
        ASSERT_NE(label, nullptr) << db;
        EXPECT_NEAR(label->box.center().y(), pixels::yAt(plot, chart.y, db), 1.0) << db;
        EXPECT_LT(label->box.right(), plot.left()) << db;
    }
}

INSTANTIATE_TEST_SUITE_P(Side, TickLabels, testing::Bool(),
                         [](const auto& info) { return info.param ? "onTop" : "below"; });

// A schedule of 500 rows in a small chart: the row labels kept are a line apart at least, the first row's
// among them, none drawn twice; a description too long for the chart is cut with an ellipsis; the legend names
// both series.
TEST(RowLabels, NeverOverlapAndLongOnesAreCut) {
    std::vector<examples::Planned> rows;
    rows.push_back({QString(200, QLatin1Char('M')), 4, false});
    for (int i = 1; i < 500; ++i)
        rows.push_back({QStringLiteral("Medida %1").arg(i), i % 12 + 1, i % 3 == 0});
    const Chart chart = examples::schedule(rows, {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out",
                                                  "nov", "dez"});
    const QRectF rect(0, 0, 600, 400);
    TextRecorder device(QSize(600, 400));
    record(chart, device, rect);
    const QRectF plot = chart::plotArea(rect, chart, 96.0 / 72);

    std::vector<const TextRecorder::Text*> labels;
    for (const TextRecorder::Text& t : device.texts())
        if (t.box.right() <= plot.left())
            labels.push_back(&t);
    ASSERT_GT(labels.size(), 5u);
    EXPECT_LT(labels.size(), 60u);
    EXPECT_TRUE(labels.front()->text.endsWith(QChar(0x2026))) << labels.front()->text.toStdString();
    EXPECT_LE(labels.front()->box.width(), 0.4 * rect.width());
    EXPECT_NEAR(labels.front()->box.center().y(), pixels::yAt(plot, chart.y, 0), 1.0);
    QStringList seen;
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_GE(labels[i]->box.top(), labels[i - 1]->box.bottom() - 0.5) << labels[i]->text.toStdString();
        EXPECT_FALSE(seen.contains(labels[i]->text));
        seen << labels[i]->text;
    }
    EXPECT_NE(device.find(QStringLiteral("Previsto")), nullptr);
    EXPECT_NE(device.find(QStringLiteral("Concluído")), nullptr);
    EXPECT_NE(device.find(QStringLiteral("dez")), nullptr);
}

// A done measure's month is printed inside its bar's end, on its row; a bar too short for its text has it
// just beyond its end; the planned ones, without text, print none.
TEST(BarTexts, SitAtTheirBarsEnds) {
    const Chart chart = examples::schedule({{"Longa", 9, true}, {"Curta", 1, true}, {"Prevista", 6, false}},
                                           {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out",
                                            "nov", "dez"});
    const QRectF rect(0, 0, 200, 200);  // a month about as wide as a digit
    TextRecorder device(QSize(200, 200));
    record(chart, device, rect);
    const QRectF plot = chart::plotArea(rect, chart, 96.0 / 72);

    const TextRecorder::Text* inside = device.find(QStringLiteral("9"));
    ASSERT_NE(inside, nullptr);
    EXPECT_NEAR(inside->box.center().y(), pixels::yAt(plot, chart.y, 0), 1.0);
    EXPECT_LT(inside->box.right(), pixels::xAt(plot, chart.x, 9));
    EXPECT_GT(inside->box.left(), pixels::xAt(plot, chart.x, 7));
    const TextRecorder::Text* beyond = device.find(QStringLiteral("1"));
    ASSERT_NE(beyond, nullptr);
    EXPECT_NEAR(beyond->box.center().y(), pixels::yAt(plot, chart.y, 1), 1.0);
    EXPECT_GT(beyond->box.left(), pixels::xAt(plot, chart.x, 1));
    EXPECT_EQ(device.find(QStringLiteral("6")), nullptr);
}

}  // namespace
