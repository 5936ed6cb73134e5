/*
 * Drives the preview form of a four-page gallery report through its buttons. The tests cover
 * browsing with the status line, the zoom steps, printing through the scripted setup, saving PDFs
 * into the folder given to the form, and a printer error. The fixture prepares the pages once.
 * Each test registers with ui.modal what to do when the form named FrmPreview is shown, then opens
 * it through report::preview or ShowModal. The registered callback then presses buttons while the
 * form is modal.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "GalleryReport.h"
#include "ReportTestSupport.h"
#include "platform/report/PageView.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

using report::PreviewForm;

namespace {

class Preview : public testing::Test {
protected:
    // The gallery with 120 companies prepares to four pages, the count every status check here
    // relies on.
    Preview() {
        gallery.addCompanies(120);
        pages = gallery.Prepare();
    }
    QString status(ui::Form& form) { return static_cast<PreviewForm&>(form).LbStatus->text(); }

    // The temporary folder is both the documents folder passed to the form and the FakePrinters
    // output folder; being declared first, it exists before the members that take its path are
    // built.
    QTemporaryDir dir;
    std::unique_ptr<os::Clock> clock = fixedClock();
    TQRListFormGaleria gallery{*clock};
    report::Pages pages;
    ScriptedReportUi ui;
    report::FakePrinters printers{dir.path(), {"Laser"}};
    report::Printing printing{printers, ui.setup};
};

TEST_F(Preview, PagesAreBrowsedAndTheStatusLineFollows) {
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        EXPECT_EQ(f.Caption(), "Vesk - Galeria de Relatórios");
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(status(f), "Página 1 de 4");
        struct Step { QPushButton* button; int page; };
        // Next and Prior stop at the ends: Next on page 4 stays on 4 and Prior on page 1 stays on
        // 1, while Last and First jump straight to 4 and 1.
        for (const Step& s : {Step{f.BtnNext, 2}, Step{f.BtnLast, 4}, Step{f.BtnNext, 4}, Step{f.BtnPrior, 3},
                              Step{f.BtnFirst, 1}, Step{f.BtnPrior, 1}}) {
            ui::press(s.button);
            EXPECT_EQ(f.CurrentPage(), s.page);
            EXPECT_EQ(status(f), QStringLiteral("Página %1 de 4").arg(s.page));
        }
        // EdPage counts from 1 and View from 0, so setting 3 shows page index 2 and updates the
        // status line without a button press.
        f.EdPage->setValue(3);
        EXPECT_EQ(status(f), "Página 3 de 4");
        EXPECT_EQ(f.View->page(), 2);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // Escape closes the form with mrCancel, which ShowModal returns here.
    EXPECT_EQ(report::PreviewForm::mrCancel, [&] {
        auto form = ui::Form::create<PreviewForm>(ui.context, pages, &printing, dir.path());
        return form->ShowModal();
    }());
}

TEST_F(Preview, ZoomFitsThePageThenChanges) {
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        f.resize(1280, 800);
        ui::press(f.BtnFitPage);
        const QSize viewport = f.ScrollBox->maximumViewportSize();
        const QSize fit = f.View->sizeHint();
        EXPECT_TRUE(fit.height() <= viewport.height() && fit.width() <= viewport.width());
        // Fit page keeps the view within the viewport and brings at least one side to within 2 px
        // of it.
        EXPECT_TRUE(fit.height() >= viewport.height() - 2 || fit.width() >= viewport.width() - 2);
        ui::press(f.Btn100);
        EXPECT_NEAR(f.ZoomPercent(), 100.0, 0.5);
        ui::press(f.BtnZoomIn);
        // Each zoom step is a factor of 1.25: zooming in from 100 gives 125, and two steps out
        // give 125/1.25 = 100, then 80.
        EXPECT_NEAR(f.ZoomPercent(), 125.0, 0.5);
        ui::press(f.BtnZoomOut);
        ui::press(f.BtnZoomOut);
        EXPECT_NEAR(f.ZoomPercent(), 80.0, 0.5);
        ui::press(f.BtnFitWidth);
        EXPECT_GT(f.View->sizeHint().width(), viewport.width() - 40);
        ui::press(f.BtnClose);
    });
    report::preview(ui.context, pages, &printing, dir.path());
}

TEST_F(Preview, PrintsTheSamePagesThroughTheSetupAndSavesThePdfInTheDocumentsFolder) {
    // The setup answers one copy of pages 4 to 4, so the only job starts at page 4 and its text
    // holds that page's footer "Pag. 04".
    ui.setup.expect(report::ScriptedPrintSetup::accept(1, 4, 4));
    const QString pdf = dir.filePath("Vesk - Galeria de Relatórios.pdf");
    // The PDF is named after the report title, in the folder given to the form, and the info
    // message shows the path with native separators.
    ui.messages.expectInfo(QStringLiteral("Relatório gravado em \"%1\".").arg(QDir::toNativeSeparators(pdf)));
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        ui::press(f.BtnPrint);
        ui::press(f.BtnSavePdf);
        ui::press(f.BtnClose);
    });
    report::preview(ui.context, pages, &printing, dir.path());
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs().front().fromPage, 4);
    EXPECT_TRUE(runTool("pdftotext", {printers.jobs().front().file, "-"}).contains("Pag. 04"));
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains("Vesk - Galeria de Relatórios"));
}

TEST_F(Preview, ATitleWithSeparatorsStaysInTheDocumentsFolder) {
    pages.title = "../Vesk - A/B";
    auto form = ui::Form::create<PreviewForm>(ui.context, pages, &printing, dir.path());
    // The slashes of the title become underscores in the file name, so "../" cannot lead out of
    // the documents folder; the folder is compared as an absolute path.
    EXPECT_EQ(QFileInfo(form->PdfFileName()).absolutePath(), QFileInfo(dir.path()).absolutePath() + "/" + QFileInfo(dir.path()).fileName());
    EXPECT_EQ(QFileInfo(form->PdfFileName()).fileName(), ".._Vesk - A_B.pdf");
}

TEST_F(Preview, APrintErrorIsShownAndThePreviewStays) {
    // With no printer left, pressing Print shows the error message and the preview remains visible
    // until Close.
    printers.removePrinter("Laser");
    ui.messages.expectError("Nenhuma impressora está instalada.");
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        ui::press(f.BtnPrint);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnClose);
    });
    report::preview(ui.context, pages, &printing, dir.path());
}

// A report saved earlier under the same title (last month's list, another untitled report) is never replaced:
// each save gets the next free name and says which.
TEST_F(Preview, SavingAgainKeepsTheEarlierPdf) {
    const QString primeiro = dir.filePath("Vesk - Galeria de Relatórios.pdf");
    QFile anterior(primeiro);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("earlier report");
    anterior.close();
    // The existing file holds the plain name, so the two saves must land on the (2) and (3) names
    // in turn, each announced by its own message, while the first file keeps its bytes.
    const QString segundo = dir.filePath("Vesk - Galeria de Relatórios (2).pdf");
    const QString terceiro = dir.filePath("Vesk - Galeria de Relatórios (3).pdf");
    for (const QString& f : {segundo, terceiro})
        ui.messages.expectInfo(QStringLiteral("Relatório gravado em \"%1\".").arg(QDir::toNativeSeparators(f)));
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        ui::press(f.BtnSavePdf);
        ui::press(f.BtnSavePdf);
        ui::press(f.BtnClose);
    });
    report::preview(ui.context, pages, &printing, dir.path());
    EXPECT_EQ(ui.messages.pending(), 0);
    QFile lido(primeiro);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "earlier report");
    for (const QString& f : {segundo, terceiro})
        EXPECT_TRUE(runTool("pdfinfo", {f}).contains("Vesk - Galeria de Relatórios")) << f.toStdString();
}

}  // namespace
