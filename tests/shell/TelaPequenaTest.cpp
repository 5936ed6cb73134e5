// The main window on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest): maximized, it stays so and inside the
// screen whatever path the tree shows, so the strips' buttons and links are all in sight.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

#include "PrimeiroAcesso.h"
#include "TempFolders.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/TreeView.h"
#include "shell/Navegacao.h"
#include "shell/UPrinc.h"

namespace {

struct TelaPequena : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    TempFolders temp;
    ui::ScriptedMessages messages{&TelaPequena::fail};
    ui::ScriptedModal modal{&TelaPequena::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2008, 3, 5), QTime(10, 0)); }};
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};

    static QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where a user sees `w`, on the screen.
    static QRect naTela(const QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); }
};

TEST_F(TelaPequena, TheMainWindowStaysMaximizedAndInsideTheScreenAfterTheLongestPath) {
    ASSERT_EQ(areaDaTela().size(), QSize(1024, 768)) << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
    primeiro_acesso::primeiroUsuario(modal, "SUPERVISOR", "ABC123", "CLINICA");
    primeiro_acesso::login(modal, "SUPERVISOR", "ABC123", "05/03/2008");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    w.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    const QRect maximizada = w.frameGeometry();
    // The longest paths of the tree, a browse node's and a heading's, then a short one.
    const struct {
        int no;
        const char* caminho;
    } caminhos[] = {
        {2, "Cadastros > Informaçoes Gerais > Prestadoras e Credenciadas > "},
        {40, "Utilitários > Sistema de NF-e > Importação de NF-e Emitidas > "},
        {22, "Cadastros > Empresas > "},
        {13, "Cadastros > Exames > "},
    };
    for (const auto& c : caminhos) {
        SCOPED_TRACE(c.caminho);
        w.wTreeSys->Select(c.no);
        emit w.wTreeSys->nodeClicked(c.no);
        QApplication::processEvents();
        EXPECT_EQ(w.LbModulo->text(), QString::fromUtf8(c.caminho));
        EXPECT_TRUE(w.isMaximized());
        EXPECT_EQ(w.frameGeometry(), maximizada);
        EXPECT_TRUE(areaDaTela().contains(w.frameGeometry())) << w.frameGeometry().width();
        for (const QWidget* visto : std::initializer_list<const QWidget*>{
                 w.LbUsuario, w.LbGloba3, w.LbGloba2, w.LbCID10, w.Navegacao->BtnPesquisaAvanc, w.Navegacao->BtnEditar,
                 w.Navegacao->BtnNovo, w.Navegacao->BtnExcluir, w.Navegacao->Button2}) {
            if (visto->isVisible()) {
                EXPECT_TRUE(areaDaTela().contains(naTela(visto))) << visto->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(modal.pending(), 0);
}

}  // namespace
