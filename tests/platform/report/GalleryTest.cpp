/*
 * Checks the gallery report from layout to finished files: its page dump against a golden file,
 * its PDF through the pdfinfo, pdftotext and pdfimages tools, its PNG pages, and what a failed
 * save leaves behind. Each test builds the gallery on the fixture's fixed clock, so printed dates
 * do not change between runs. Output goes into a temporary directory that is removed with the
 * fixture. Prepare must run before any save, since every output call takes the prepared pages.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "GoldenFiles.h"

#include "GalleryReport.h"
#include "ReportTestSupport.h"
#include "platform/report/Outputs.h"
#include "platform/report/Render.h"

namespace {

// The golden dump of the gallery.
void checkGolden(const QString& name, const QString& actual) {
    checkGoldenFile(QStringLiteral(REPORT_GOLDEN_DIR), name, actual);
}

// The clock is declared before the report on purpose: members are built in declaration order, so
// the reference the report keeps to *clock is valid when it is made and outlives the report.
class Gallery : public testing::Test {
protected:
    std::unique_ptr<os::Clock> clock = fixedClock();
    TQRListFormGaleria report{*clock};
    QTemporaryDir dir;
};

TEST_F(Gallery, PageDumpMatchesTheGoldenFile) {
    const report::Pages pages = report.Prepare();
    // The gallery as built, with no companies added, lays out on a single page.
    ASSERT_EQ(pages.count(), 1);
    checkGolden(QStringLiteral("gallery.txt"), report::dumpPages(pages));
}

TEST_F(Gallery, PdfHasThePagesTitleTextAndTheLogoOnce) {
    // Enough rows for several pages, so the logo of every page header is one image object.
    report.addCompanies(120);
    const report::Pages pages = report.Prepare();
    // Adding 120 companies gives four pages, yet the picture count stays 1: the logo drawn in each
    // page header is stored only once.
    ASSERT_EQ(pages.count(), 4);
    EXPECT_EQ(pages.pictureCount(), 1);
    const QString pdf = dir.filePath("galeria.pdf");
    report::savePdf(pages, pdf);
    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    // The height may read 841 or 842 points, because the A4 size converted to points can round
    // either way.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Vesk - Galeria de Relatórios\\n"))) << info.toStdString();
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    // The expected texts mix accented UTF-8 names, comma-decimal numbers, the zero-padded number
    // of the last page and the date from the fixed clock.
    for (const char* expected : {"Metalúrgica São João", "1.234,50", "Situação: Inativa", "Pag. 04", "Data: 05/03/2008",
                                 "Empresa 129", "Maria Aparecida"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QStringList images = runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    // Each use of an image gets one line in the listing, so four pages give four lines after the
    // two header lines.
    ASSERT_EQ(images.size(), 2 + 4) << images.join('\n').toStdString();  // two header lines, one use per page
    QStringList objects;
    for (const QString& line : images.mid(2))
        objects << line.simplified().section(' ', 10, 11);  // "object id" columns
    // Only one distinct object reference should be left once duplicates are removed, which proves
    // every page reuses the same image object.
    objects.removeDuplicates();
    EXPECT_EQ(objects.size(), 1) << images.join('\n').toStdString();
}

TEST_F(Gallery, PngsOfThePagesHaveThePageSizeAndInk) {
    report.addCompanies(120);
    const report::Pages pages = report.Prepare();
    // When this variable is set, the PNGs and a PDF are written to that folder and kept, instead
    // of going to the temporary directory.
    const QString keep = qEnvironmentVariable("VESK_REPORT_REVIEW_DIR");  // to look at them
    for (int p = 0; p < pages.count(); ++p) {
        const QString png = QDir(keep.isEmpty() ? dir.path() : keep).filePath(QStringLiteral("galeria-%1.png").arg(p + 1));
        report::savePng(pages, p, png, 96);
        QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(794, 1123));  // A4 at 96 dpi
        int dark = 0;
        // Every second pixel in each direction is sampled. More than 500 samples darker than gray
        // 128 shows the page really has ink on it.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 500) << "page " << p + 1;
    }
    if (!keep.isEmpty())
        report::savePdf(pages, keep + "/galeria.pdf");
}

TEST_F(Gallery, AFailedPdfSaysWhyAndLeavesTheOldFile) {
    const report::Pages pages = report.Prepare();
    // The parent folder does not exist, so opening the file must fail.
    const QString missingFolder = dir.filePath("nao-existe/galeria.pdf");
    try {
        report::savePdf(pages, missingFolder);
        FAIL() << "no error";
    } catch (const report::OutputError& e) {
        // The error message must name the path it could not write.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missingFolder)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A layout error stops before any file is touched.
    const QString old = dir.filePath("antigo.pdf");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    // The exception comes from Prepare while the argument for savePdf is being built, so savePdf
    // never runs and the old file's bytes must stay the same.
    report.FindBand("DetailBand1")->BeforePrint = [](report::Band&, bool&) { throw std::runtime_error("x"); };
    EXPECT_ANY_THROW(report::savePdf(report.Prepare(), old));
    QFile again(old);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("antigo"));
}

}  // namespace
