/*
 * Checks what the report engine does with prepared pages. report::savePdf refuses a Pages with no
 * page. A Pages built with a small spool limit moves its pages out of memory yet reads them back
 * unchanged. The PDF takes the report's paper size as pdfinfo reads it. A picture control prints
 * only when its blob, file or program image decodes, as report::dumpPages shows.
 * report::renderPage draws a painted control at its millimetre size at any dpi.
 */
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/report/Outputs.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

using report::BandType;

namespace {

// Encodes a red image of the given size in the given Qt image format, so each picture case starts
// from real file bytes; the default 40x20 is the size the picture cases expect in the dump, as in
// "#0 40x20 stretched".
QByteArray pictureBytes(const char* format, QSize size = QSize(40, 20)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

// An empty report (not printed if empty) has no page: its PDF would be a file no reader opens, reported as saved.
TEST(Pages, APdfOfNoPageIsRefusedAndTouchesNoFile) {
    // A default-constructed Pages has no page, the input savePdf must refuse.
    const report::Pages none;
    QTemporaryDir dir;
    // A file already at the target path must keep its bytes after the refused save, so the refusal
    // has to come before anything is written.
    const QString old = dir.filePath("antigo.pdf");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // Both an existing path and an absent one must throw OutputError whose message names that
    // file; afterwards the old file still reads "antigo" and novo.pdf was never created.
    for (const QString& file : {old, dir.filePath("novo.pdf")}) {
        try {
            report::savePdf(none, file);
            FAIL() << "no error for " << file.toStdString();
        } catch (const report::OutputError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(file) && message.contains(QStringLiteral("não tem páginas"))) << e.what();
        }
    }
    QFile again(old);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("antigo"));
    EXPECT_FALSE(QFile::exists(dir.filePath("novo.pdf")));
}

TEST(Pages, PastTheSpoolLimitPagesLeaveMemoryAndReadBackTheSame) {
    // The constructor argument is the spool limit that fifty A4 pages of ten texts each go past;
    // after that spooled() is true and memoryBytes() is zero, so no page is held in memory.
    report::Pages pages(2000);
    std::vector<report::Page> written;
    for (int p = 0; p < 50; ++p) {
        report::Page page;
        page.sizeMm = QSizeF(210, 297);
        for (int i = 0; i < 10; ++i) {
            report::Item item;
            item.x = static_cast<float>(i);
            item.y = static_cast<float>(p);
            page.addText(item, QStringLiteral("página %1 linha %2").arg(p).arg(i));
        }
        pages.append(page);
        written.push_back(page);
    }
    EXPECT_TRUE(pages.spooled());
    EXPECT_EQ(pages.memoryBytes(), 0);
    ASSERT_EQ(pages.count(), 50);
    // Reading the last page, then the first, then one in the middle shows each page is found by
    // index and not only in the order written; texts and item coordinates must match what was
    // appended.
    for (int p : {49, 0, 25}) {
        const report::Page back = pages.page(p);
        EXPECT_EQ(back.texts, written[static_cast<size_t>(p)].texts);
        EXPECT_EQ(back.items.size(), 10u);
        EXPECT_FLOAT_EQ(back.items[3].x, 3.0f);
        EXPECT_FLOAT_EQ(back.items[3].y, static_cast<float>(p));
    }
}

struct PaperCase {
    const char* name;
    report::Paper paper;
    QPageLayout::Orientation orientation;
    QSizeF custom;
    // A regular expression matched after "Page size:" in pdfinfo's output, in points.
    const char* pdfSize;  // as pdfinfo prints it
};

class Paper : public testing::TestWithParam<PaperCase> {};

TEST_P(Paper, PagesAndPdfTakeTheReportsPaper) {
    const PaperCase& c = GetParam();
    auto clock = fixedClock();
    report::Report r(*clock);
    r.Title = "Papel";
    r.Page.PaperSize = c.paper;
    r.Page.Orientation = c.orientation;
    r.Page.CustomSizeMm = c.custom;
    r.AddBand(BandType::Title, "Tit", 5).AddLabel("QRLb", QRectF(0, 0, 40, 5), "papel");
    const report::Pages pages = r.Prepare();
    QTemporaryDir dir;
    report::savePdf(pages, dir.filePath("p.pdf"));
    const QString info = runTool("pdfinfo", {dir.filePath("p.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1").arg(QString::fromLatin1(c.pdfSize)))))
        << info.toStdString();
}

// Each size is the paper in mm times 72/25.4: A4 210x297 gives 595.28 x 841.89, so the patterns
// take 595 with optional decimals and 841 or 842; landscape swaps them; Letter is exactly 612 x
// 792; the custom 240x140 mm gives 680.3 x 396.9, hence 680 and 396 or 397.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paper,
    testing::Values(PaperCase{"a4Portrait", report::Paper::A4, QPageLayout::Portrait, {}, "595(\\.\\d+)? x 84[12]"},
                    PaperCase{"a4Landscape", report::Paper::A4, QPageLayout::Landscape, {}, "84[12](\\.\\d+)? x 595"},
                    PaperCase{"letter", report::Paper::Letter, QPageLayout::Portrait, {}, "612 x 792"},
                    PaperCase{"customContinuousForm", report::Paper::Custom, QPageLayout::Portrait, QSizeF(240, 140),
                              "680(\\.\\d+)? x 39[67]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    int source;  // 0 blob, 1 file, 2 image of the program
    QByteArray bytes;
    bool stretch;
    QString printed;  // the dump's text of the picture item, empty: nothing printed
};

class PictureSource : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureSource, PrintsDecodablePicturesOnly) {
    const PictureCase& c = GetParam();
    QTemporaryDir dir;
    auto clock = fixedClock();
    db::MemDataSet row;
    row.AddField("Foto", db::FieldType::Blob);
    row.CreateDataSet();
    row.Append();
    row["Foto"].SetAsBytes(c.bytes);
    row.Post();
    report::Report r(*clock);
    auto& picture = r.AddBand(BandType::Title, "Tit", 30).Add<report::Picture>("QRImgFoto", QRectF(0, 0, 40, 30));
    picture.Stretch = c.stretch;
    // Each source is set on its own: case 0 binds the blob field of the one-row dataset, case 1
    // points at a file in the temporary folder, and any other value decodes the bytes into the
    // control's Image.
    switch (c.source) {
    case 0:
        picture.DataSet = &row;
        picture.DataField = "Foto";
        break;
    case 1: {
        picture.FileName = dir.filePath("foto.bin");
        QFile f(picture.FileName);
        // With no bytes the file is never created, which makes the missingFile case a file that
        // does not exist rather than an empty one.
        if (!c.bytes.isEmpty() && f.open(QIODevice::WriteOnly))
            f.write(c.bytes);
        break;
    }
    default:
        picture.Image = QImage::fromData(c.bytes);
    }
    // The dump has one line for the page and one per printed item, so a picture left out leaves a
    // single line.
    const QString dump = report::dumpPages(r.Prepare());
    const QStringList lines = dump.split('\n', Qt::SkipEmptyParts);
    if (c.printed.isEmpty()) {
        EXPECT_EQ(lines.size(), 1) << dump.toStdString();  // the page line alone
    } else {
        ASSERT_EQ(lines.size(), 2) << dump.toStdString();
        EXPECT_TRUE(lines[1].endsWith(c.printed)) << lines[1].toStdString();
    }
}

// The last three cases must print nothing: an empty blob, a file never written, and a blob of six
// header bytes followed by forty zero bytes; the JPEG case shows a lossy format still prints at
// its 40x20 size.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSource,
    testing::Values(PictureCase{"blobJpeg", 0, pictureBytes("JPG"), true, "#0 40x20 stretched"},
                    PictureCase{"filePngKept", 1, pictureBytes("PNG"), false, "#0 40x20 kept"},
                    PictureCase{"programImage", 2, pictureBytes("BMP"), true, "#0 40x20 stretched"},
                    PictureCase{"emptyBlob", 0, QByteArray(), true, ""},
                    PictureCase{"missingFile", 1, QByteArray(), true, ""},
                    PictureCase{"metafile", 0, QByteArray::fromHex("d7cdc69a0000") + QByteArray(40, '\0'), true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A painted control's vectors land in their box in mm whatever the output's resolution: a picture recorded at
// the screen's resolution is not enlarged on a 300 dpi page or in a PDF.
TEST(Pages, PaintedControlsKeepTheirSizeAtEveryResolution) {
    auto clock = fixedClock();
    report::Report r(*clock);
    r.Page.PaperSize = report::Paper::A4;
    auto& painted = r.AddBand(BandType::Title, "Tit", 30).Add<report::Painted>("QRBarras", QRectF(20, 5, 40, 10));
    // The painter fills the whole box it is given, so the dark pixels on the rendered page mark
    // exactly where the 40x10 mm box lands.
    painted.OnPaint = [](QPainter& p, const QRectF& box) { p.fillRect(box, Qt::black); };
    const report::Pages pages = r.Prepare();
    for (const double dpi : {96.0, 300.0, 600.0}) {
        const QImage page = report::renderPage(pages, 0, dpi);
        // Starts from an empty bounding box, left past the right edge and right at -1, which every
        // pixel darker than gray 128 widens.
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Turns pixels back into mm: at 300 dpi one mm is 11.81 px, so the 40 mm box should be
        // about 472 px wide, and the 0.5 mm tolerance allows about 6 px either way.
        const double pxPerMm = dpi / 25.4;
        EXPECT_NEAR((right - left + 1) / pxPerMm, 40.0, 0.5) << dpi;
        EXPECT_NEAR((bottom - top + 1) / pxPerMm, 10.0, 0.5) << dpi;
    }
}
