// Saves the example charts as pictures to look at: the two audiograms and the schedule as a form shows them,
// and a report page printing both audiograms. chart_preview [folder]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "ExampleCharts.h"
#include "platform/chart/Paint.h"
#include "platform/chart/ReportChart.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Outputs.h"
#include "platform/report/Report.h"

namespace {

// Paints into the whole image and ends the painter before saving, so the file holds the finished
// picture.
void save(const chart::Chart& c, QSize size, const QString& file) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart::paint(painter, QRectF(QPointF(0, 0), size), c);
    painter.end();
    image.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The first argument names the output folder; without one the current directory is used.
    const QDir folder(app.arguments().value(1, QDir::currentPath()));
    save(examples::rightEar(), {360, 300}, folder.filePath("right_ear.png"));
    save(examples::leftEar(), {360, 300}, folder.filePath("left_ear.png"));
    save(examples::exampleSchedule(), {800, 400}, folder.filePath("schedule.png"));

    os::Clock clock;
    report::Report page(clock);
    // A single title band 90 high holds two 5-high labels and, from 6 down, two 70-high charts
    // side by side at x 0 and 100.
    auto& band = page.AddBand(report::BandType::Title, "Detalhe", 90);
    band.AddLabel("QRLbOD", {0, 0, 90, 5}, "Medição Orelha Direita");
    band.AddLabel("QRLbOE", {100, 0, 90, 5}, "Medição Orelha Esquerda");
    // The chart is built from a copy with x.opposite set, so the frequencies are drawn on top.
    chart::addChart(band, "DBChartOD", {0, 6, 90, 70}, [] {
        chart::Chart c = examples::rightEar();
        c.x.opposite = true;
        return c;
    });
    chart::addChart(band, "DBChartOE", {100, 6, 90, 70}, [] {
        chart::Chart c = examples::leftEar();
        c.x.opposite = true;
        return c;
    });
    const report::Pages pages = page.Prepare();
    // The PNG shows only the first page at 150 dpi, while the PDF gets the whole prepared report.
    report::savePng(pages, 0, folder.filePath("report_page.png"), 150);
    report::savePdf(pages, folder.filePath("report_page.pdf"));
    return 0;
}
