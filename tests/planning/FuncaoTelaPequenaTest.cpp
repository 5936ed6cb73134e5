// The function dialog on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest), opened by the wizard's "&Editar" as
// the user opens it: on every page, and on the deactivation of a function with sublocated employees, the window
// inside the screen, nothing to scroll sideways, each control where the user sees it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "planning/UPlanejFuncaoST.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmPlanejFuncaoST;

QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The controls a user types in or clicks, shown on the dialog now.
QList<QWidget*> controlesMostrados(const ui::Form& f) {
    QList<QWidget*> r;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        const bool controle = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                              qobject_cast<QAbstractItemView*>(w);
        // A line edit inside a combo or a spin box is that control's own part.
        if (controle && w->isVisibleTo(&f) && !qobject_cast<QComboBox*>(w->parentWidget()))
            r << w;
    }
    return r;
}

// The window inside the screen with nothing to scroll sideways, and every control shown wholly inside the window's
// width where a click reaches it (the content may scroll up and down, never sideways).
void tudoNaTela(const ui::Form& f) {
    QApplication::processEvents();
    EXPECT_TRUE(areaDaTela().contains(f.frameGeometry())) << f.frameGeometry().left() << ".." << f.frameGeometry().right();
    const auto* rolagem = f.findChild<QScrollArea*>("FormScroll");
    ASSERT_NE(rolagem, nullptr);
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible()) << "the content scrolls sideways";
    for (const QWidget* w : controlesMostrados(f)) {
        const QRect r(w->mapTo(&f, QPoint()), w->size());
        EXPECT_TRUE(r.left() >= 0 && r.right() < f.width())
            << w->objectName().toStdString() << " " << r.left() << ".." << r.right() << " of " << f.width();
    }
}

class FuncaoNaTelaPequena : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
};

// Function 1 of the open workplace, where JOAO is sublocated: its pages one by one, then "Função desativada", which
// shows the page asking what becomes of him; "C&ancelar" gives it all up.
TEST_F(FuncaoNaTelaPequena, EveryPageAndTheDeactivationFitTheScreen) {
    ASSERT_EQ(areaDaTela().size(), QSize(1024, 768)) << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiFuncoes(w, PostoAberto, Setor1, Funcao1);
        modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) {
            auto& d = static_cast<TFrmPlanejFuncaoST&>(f);
            for (int p = 0; p < d.PageCFuncaoST->count(); ++p) {
                if (!d.PageCFuncaoST->TabVisible(p))
                    continue;
                SCOPED_TRACE(d.PageCFuncaoST->tabText(p).toStdString());
                d.PageCFuncaoST->SetActivePageIndex(p);
                tudoNaTela(d);
                for (const QWidget* c : std::initializer_list<const QWidget*>{d.DBCheckBStatus, d.BtnBuscaCBO, d.LbCBODetalhe,
                                                                               d.DBEdTempoExposicao, d.BtnOk, d.BtnCancelar})
                    EXPECT_TRUE(controlesMostrados(d).contains(const_cast<QWidget*>(c))) << c->objectName().toStdString();
            }
            d.DBCheckBStatus->click();
            ASSERT_TRUE(d.PageCFuncaoST->TabVisible(TFrmPlanejFuncaoST::PgDesativacao));
            SCOPED_TRACE("deactivation");
            tudoNaTela(d);
            for (const QWidget* c : std::initializer_list<const QWidget*>{d.EdDtaFinal, d.BtnCalend, d.CheckBHistorico,
                                                                           d.RadioEscolha[2], d.BtnOk})
                EXPECT_TRUE(controlesMostrados(d).contains(const_cast<QWidget*>(c))) << c->objectName().toStdString();
            messages.expectQuestion(true);
            ui::press(d.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
}

}  // namespace
