// A chart printed by a report: the same drawing function as on a form, in millimetres, at any resolution.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>

#include "ExampleCharts.h"
#include "Pixels.h"
#include "TextRecorder.h"
#include "platform/chart/ReportChart.h"
#include "platform/db/MemDataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

namespace {

using chart::Chart;

// An audiogram whose only point is a red square at 2 kHz, at the threshold given.
Chart threshold(double db) {
    Chart c = examples::audiogram({}, {}, Qt::red, chart::Mark::Circle);
    c.x.opposite = true;  // frequencies on top, as the printed audiogram has them
    chart::LineSeries s;
    s.color = Qt::red;
    s.penStyle = Qt::NoPen;
    s.mark = chart::Mark::Square;
    s.points = {{3, db}};
    c.lines = {s};
    return c;
}

// Each row of a detail band prints its own chart (asked when the band is laid out, so it reads the row), as
// a painted item at the control's box; at 96 and 300 dpi its point lands where the axes put the row's value,
// and its labels are there at 8 points.
TEST(ReportChart, EachRowPrintsItsChartInItsBox) {
    db::MemDataSet rows;
    rows.AddField("Limiar", db::FieldType::Float);
    rows.CreateDataSet();
    for (const double db : {30.0, 95.0}) {
        rows.Append();
        rows["Limiar"].SetAsFloat(db);
        rows.Post();
    }
    rows.First();
    os::Clock clock;
    report::Report r(clock);
    r.DataSet = &rows;
    auto& detail = r.AddBand(report::BandType::Detail, "DetailBand1", 80);
    const QRectF box(20, 5, 90, 70);
    chart::addChart(detail, "DBChartOD", box, [&] { return threshold(rows["Limiar"].AsFloat()); });
    const report::Pages pages = r.Prepare();
    ASSERT_EQ(pages.count(), 1);

    const QStringList dump = report::dumpPages(pages).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList painted = dump.filter(QStringLiteral(" painted "));
    ASSERT_EQ(painted.size(), 2) << report::dumpPages(pages).toStdString();
    // Page margins of 10 mm; the second row's band 80 mm below the first.
    EXPECT_TRUE(painted[0].startsWith(QStringLiteral("1 painted 300 150 900 700"))) << painted[0].toStdString();
    EXPECT_TRUE(painted[1].startsWith(QStringLiteral("1 painted 300 950 900 700"))) << painted[1].toStdString();

    const QRectF plot = chart::plotArea(QRectF(QPointF(), box.size()), threshold(0), chart::kMillimetresPerPoint);
    for (const double dpi : {96.0, 300.0}) {
        const QImage page = report::renderPage(pages, 0, dpi);
        const double pxPerMm = dpi / 25.4;
        const std::pair<double, double> cases[] = {{15, 30}, {95, 95}};
        for (const auto& [top, db] : cases) {
            const QRect band(0, qRound(top * pxPerMm), page.width(), qRound(70 * pxPerMm));
            const pixels::Found mark = pixels::find(page, pixels::red, band);
            ASSERT_GT(mark.count, 0) << dpi << " " << db;
            const Chart c = threshold(db);
            EXPECT_NEAR(mark.centre.x() / pxPerMm, 30 + pixels::xAt(plot, c.x, 3), 0.3) << dpi << " " << db;
            EXPECT_NEAR(mark.centre.y() / pxPerMm, top + pixels::yAt(plot, c.y, db), 0.3) << dpi << " " << db;
        }
    }

    // The recorded vectors, replayed in mm as the page renderer replays them.
    const report::Page first = pages.page(0);
    const QByteArray& data = first.vectors.at(0);
    QPicture picture;
    picture.setData(data.constData(), static_cast<uint>(data.size()));
    TextRecorder device(QSize(100, 100), 300);
    {
        QPainter painter(&device);
        painter.scale(double(picture.logicalDpiX()) / device.logicalDpiX(),
                      double(picture.logicalDpiY()) / device.logicalDpiY());
        painter.drawPicture(0, 0, picture);
    }
    for (const QString& label : {QStringLiteral("250"), QStringLiteral("8k"), QStringLiteral("-20"), QStringLiteral("120")}) {
        const TextRecorder::Text* text = device.find(label);
        ASSERT_NE(text, nullptr) << label.toStdString();
        EXPECT_NEAR(text->height, 8 * chart::kMillimetresPerPoint, 0.05) << label.toStdString();
    }
    EXPECT_NEAR(device.find(QStringLiteral("8k"))->box.center().x(), pixels::xAt(plot, threshold(0).x, 7), 0.1);
    EXPECT_LT(device.find(QStringLiteral("8k"))->box.bottom(), plot.top());
}

}  // namespace
