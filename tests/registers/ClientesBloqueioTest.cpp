// Two workstations on one data folder: the company form opened on a company the other one is editing gets
// the lock message at the first change and stays as it was, with nothing in edit and no transaction open.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

TEST_F(Clientes, TheSecondWorkstationGetsTheLockMessage) {
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora"}, {1, "ACME", "2", 1});
    sessao->Banco().insertRow("CliAdAdm", {"CodCli"}, {1});
    const QString pronto = temp.root() + "/pronto";
    QProcess outra;
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outra.start(QStringLiteral(EDICAO_EMPRESA_WORKER), {folders.dataFolder, pronto});
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(pronto) && outra.state() != QProcess::NotRunning && relogio.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(pronto)) << "the other workstation never took the company";
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
        messages.expectError(u("Registro bloqueado por outro usuário (OUTRA ESTACAO). Tente novamente em instantes."));
        f.DBEdEndereco->setFocus();
        QTest::keyClicks(f.DBEdEndereco, "X");
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(f.DBEdEndereco->text(), "");
        // The caption changes only once the row is held.
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    outra.closeWriteChannel();
    ASSERT_TRUE(outra.waitForFinished(20000));
    EXPECT_EQ(outra.exitCode(), 0);
}

}  // namespace
