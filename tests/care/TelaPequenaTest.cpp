// The clinical record and the work-accident report on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest): every
// page inside the screen's available area, the bottom row of buttons in sight without scrolling.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "CatFixture.h"
#include "FichaClinicaFixture.h"
#include "platform/ui/PageControl.h"

namespace {

QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Every page of `paginas` shown in turn: the window inside the screen, each of `botoes` in sight in it.
void cadaPaginaNaTela(ui::Form& f, ui::PageControl* paginas, const QList<QPushButton*>& botoes) {
    ASSERT_EQ(areaDaTela().size(), QSize(1024, 768)) << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
    const auto* rolagem = f.findChild<QScrollArea*>("FormScroll");
    ASSERT_NE(rolagem, nullptr);
    for (int p = 0; p < paginas->count(); ++p) {
        if (!paginas->TabVisible(p))
            continue;
        SCOPED_TRACE(paginas->tabText(p).toStdString());
        paginas->SetActivePageIndex(p);
        QApplication::processEvents();
        EXPECT_TRUE(areaDaTela().contains(f.frameGeometry())) << f.frameGeometry().top() << ".." << f.frameGeometry().bottom();
        for (const QPushButton* b : botoes) {
            const QRect r(b->mapTo(&f, QPoint()), b->size());
            EXPECT_TRUE(QRect(QPoint(), f.size()).contains(r)) << b->objectName().toStdString();
            // On top where it is: a click there reaches it, not a frame laid over it.
            EXPECT_EQ(f.childAt(r.center()), b) << b->objectName().toStdString();
            EXPECT_FALSE(rolagem->isAncestorOf(b)) << b->objectName().toStdString();
        }
    }
}

class FichaNaTelaPequena : public FichaClinicaFixture {};
class CatNaTelaPequena : public CatFixture {};

TEST_F(FichaNaTelaPequena, EveryTabInsideTheScreenWithItsButtonsInSight) {
    novaFicha([&](care::TFrmFClinica& f) {
        cadaPaginaNaTela(f, f.PageCFClinica, {f.BtnConfirma, f.BtnCancelar, f.BtnVisualizar, f.BtnImprimir});
        ui::press(f.BtnConfirma);
    });
}

TEST_F(CatNaTelaPequena, EveryPageInsideTheScreenWithItsButtonsInSight) {
    janela(false, [&](care::TFrmCat& f) {
        cadaPaginaNaTela(f, f.PageCCat, {f.BtnVisualizar, f.BtnImprimir, f.BtnOk, f.BtnCancelar});
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
}

}  // namespace
