// Forms on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest): a window that grows stays inside the screen's
// available area, and a form taller than the screen keeps its bottom row of buttons in sight.
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormScroll.h"

namespace {

QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The tests below are about this screen: run alone, the program needs VESK_TEST_SCREEN=1024x768.
void telaDe1024() {
    ASSERT_EQ(areaDaTela().size(), QSize(1024, 768)) << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
}

// Whether `w` is wholly inside the form's client area and on top there, where a user sees it and a click
// reaches it (a control laid under another one is inside the form too).
bool visivelNoForm(const ui::Form& form, const QWidget* w) {
    const QRect r(w->mapTo(&form, QPoint()), w->size());
    if (!w->isVisibleTo(&form) || !QRect(QPoint(), form.size()).contains(r))
        return false;
    const QWidget* noCentro = form.childAt(r.center());
    return noCentro == w || w->isAncestorOf(noCentro);
}

const char* nomeDoEstilo(ui::Form::BorderStyle estilo) {
    return estilo == ui::Form::BorderStyle::Dialog ? "dialog" : "sizeable";
}

}  // namespace

// A dialog that opens small and grows with what it shows later keeps no part of its frame below the screen:
// opened at the middle, 700 pixels more push it up, not past the bottom.
TEST(ScreenFit, AWindowThatGrowsMovesBackInsideTheScreen) {
    telaDe1024();
    for (const auto estilo : {ui::Form::BorderStyle::Dialog, ui::Form::BorderStyle::Sizeable}) {
        SCOPED_TRACE(nomeDoEstilo(estilo));
        ScriptedUi ui;
        ui::Form form(ui.context, QStringLiteral("FrmNovAtend"));
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel(QStringLiteral("Novo Exame"), &form));
        auto* painel = new QLabel(QStringLiteral("Finalize Sublocação"), &form);
        painel->setMinimumSize(600, 640);
        painel->hide();
        layout->addWidget(painel);
        form.SetBorderStyle(estilo);
        form.show();
        QCoreApplication::processEvents();
        ASSERT_LT(form.frameGeometry().height(), 200);
        ASSERT_GT(form.frameGeometry().top(), 768 - 640) << "it opened where a grown frame would not fit";
        painel->show();
        QCoreApplication::processEvents();
        EXPECT_GE(form.height(), 640);
        EXPECT_TRUE(areaDaTela().contains(form.frameGeometry()))
            << form.frameGeometry().top() << ".." << form.frameGeometry().bottom();
    }
}

// A form taller than the screen: its content scrolls, its bottom row of buttons stays under the scrolling frame,
// in sight and working, whether the row is a layout of its own (a dialog's "&Confirma"/"C&ancelar") or a strip
// of controls (the CAT's date, user and four buttons).
TEST(ScreenFit, AFormTallerThanTheScreenKeepsItsButtonsInSight) {
    telaDe1024();
    enum class Rodape { Linha, Faixa };
    for (const auto estilo : {ui::Form::BorderStyle::Dialog, ui::Form::BorderStyle::Sizeable})
        for (const auto rodape : {Rodape::Linha, Rodape::Faixa}) {
            SCOPED_TRACE(nomeDoEstilo(estilo));
            SCOPED_TRACE(rodape == Rodape::Linha ? "row" : "strip");
            ScriptedUi ui;
            ui::Form form(ui.context, QStringLiteral("FrmFClinica"));
            auto* layout = new QVBoxLayout(&form);
            auto* primeiro = new QLineEdit(&form);
            layout->addWidget(primeiro);
            auto* alto = new QLabel(QStringLiteral("Anamnese"), &form);
            alto->setMinimumSize(300, 900);
            layout->addWidget(alto);
            auto* ultimo = new QLineEdit(&form);
            layout->addWidget(ultimo);
            QPushButton* confirma = nullptr;
            QPushButton* cancela = nullptr;
            if (rodape == Rodape::Linha) {
                auto* linha = new QHBoxLayout;
                linha->addStretch(1);
                confirma = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), &form);
                cancela = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), &form);
                linha->addWidget(confirma);
                linha->addWidget(cancela);
                layout->addLayout(linha);
            } else {
                auto* faixa = new QWidget(&form);
                ui::ControlBuilder b(faixa);
                b.display(QStringLiteral("EdUsuario"), QStringLiteral("Usuário"));
                confirma = b.button(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"));
                cancela = b.button(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"));
                layout->addWidget(faixa);
            }
            int confirmou = 0;
            QObject::connect(confirma, &QPushButton::clicked, [&] { ++confirmou; });
            form.SetBorderStyle(estilo);
            form.show();
            QApplication::setActiveWindow(&form);
            QCoreApplication::processEvents();
            EXPECT_TRUE(areaDaTela().contains(form.frameGeometry()));
            const auto* rolagem = form.findChild<QScrollArea*>("FormScroll");
            ASSERT_NE(rolagem, nullptr);
            EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible()) << "the content scrolls";
            for (QPushButton* b : {confirma, cancela}) {
                EXPECT_FALSE(rolagem->isAncestorOf(b)) << b->text().toStdString();
                EXPECT_TRUE(visivelNoForm(form, b)) << b->text().toStdString();
            }
            EXPECT_FALSE(visivelNoForm(form, ultimo)) << "the content's end is below the fold until scrolled to";
            ultimo->setFocus();
            QCoreApplication::processEvents();
            EXPECT_TRUE(visivelNoForm(form, ultimo));
            for (QPushButton* b : {confirma, cancela})
                EXPECT_TRUE(visivelNoForm(form, b)) << "still in sight with the content scrolled";
            confirma->click();
            EXPECT_EQ(confirmou, 1);
        }
}
