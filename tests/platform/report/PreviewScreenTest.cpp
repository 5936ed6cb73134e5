// The preview on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest): opened as every report opens it, each
// button of its toolbar lies inside the window and a click at its centre reaches it, with no sideways scrolling.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "GalleryReport.h"
#include "ReportTestSupport.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

using report::PreviewForm;

namespace {

QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(PreviewNaTelaPequena, EveryToolbarButtonInSightAndAClickOnItsCentreReachesIt) {
    ASSERT_EQ(areaDaTela().size(), QSize(1024, 768)) << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
    QTemporaryDir dir;
    const auto clock = fixedClock();
    TQRListFormGaleria gallery{*clock};
    gallery.addCompanies(120);
    const report::Pages pages = gallery.Prepare();
    ASSERT_GT(pages.count(), 1);
    ScriptedReportUi ui;
    report::FakePrinters printers{dir.path(), {"Laser"}};
    report::Printing printing{printers, ui.setup};
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        auto& f = static_cast<PreviewForm&>(form);
        QApplication::processEvents();
        EXPECT_TRUE(areaDaTela().contains(f.frameGeometry()))
            << f.frameGeometry().width() << "x" << f.frameGeometry().height();
        const QList<QWidget*> barra{f.BtnFitPage, f.BtnFitWidth, f.Btn100, f.BtnZoomIn, f.BtnZoomOut,
                                    f.BtnFirst,   f.BtnPrior,    f.EdPage, f.BtnNext,   f.BtnLast,
                                    f.BtnPrint,   f.BtnSavePdf,  f.BtnClose};
        for (const QWidget* w : barra) {
            SCOPED_TRACE(w->objectName().toStdString());
            const QRect r(w->mapTo(&f, QPoint()), w->size());
            EXPECT_TRUE(QRect(QPoint(), f.size()).contains(r)) << r.left() << ".." << r.right() << " of " << f.width();
            EXPECT_TRUE(areaDaTela().contains(QRect(w->mapToGlobal(QPoint()), w->size())));
            const QWidget* noCentro = f.childAt(r.center());
            EXPECT_TRUE(noCentro == w || w->isAncestorOf(noCentro));
            // Each caption whole: the button is at least as wide as its text needs.
            if (const auto* b = qobject_cast<const QPushButton*>(w)) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))))
                    << b->text().toStdString();
            }
        }
        // The captions as they were.
        EXPECT_EQ(f.BtnSavePdf->text(), "Salvar em PDF");
        EXPECT_EQ(f.BtnClose->text(), "&Fechar");
        EXPECT_EQ(f.BtnFirst->text(), "|<");
        // A click at their centres works: the next page, then the last one, then the close.
        QTest::mouseClick(f.BtnNext, Qt::LeftButton, {}, f.BtnNext->rect().center());
        EXPECT_EQ(f.CurrentPage(), 2);
        QTest::mouseClick(f.BtnLast, Qt::LeftButton, {}, f.BtnLast->rect().center());
        EXPECT_EQ(f.CurrentPage(), pages.count());
        QTest::mouseClick(f.BtnClose, Qt::LeftButton, {}, f.BtnClose->rect().center());
    });
    report::preview(ui.context, pages, &printing, dir.path());
    EXPECT_EQ(ui.modal.pending(), 0);
}

}  // namespace
