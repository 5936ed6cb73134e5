// The company form while another workstation holds the company in edit: the typing is refused with the lock
// message and the form still says it is only viewing the company, with nothing in edit and no transaction.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"

namespace {

using ClientesBloqueio = PrincFixture;

TEST_F(ClientesBloqueio, ACompanyHeldElsewhereStaysInViewAfterTheLockMessage) {
    addUser(1, "SUPER", "abc", "S");
    logAs("SUPER");
    registers::RegistraFormularios(sessao->Fabricas());
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "CodPrestadora", "Endereco_F"}, {1, "ACME", 1, "RUA A"});
    const QString pronto = temp.root() + "/pronto";
    QProcess outra;
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outra.start(QStringLiteral(EDICAO_EMPRESA_WORKER), {folders.dataFolder, pronto});
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(pronto) && outra.state() != QProcess::NotRunning && relogio.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(pronto)) << "the other workstation never took the company";

    sessao->TbClientes.Open();
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
        messages.expectError(QString::fromUtf8(
            "Registro bloqueado por outro usuário (OUTRA ESTACAO). Tente novamente em instantes."));
        f.DBEdEndereco->setFocus();
        QTest::keyClicks(f.DBEdEndereco, "X");
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(sessao->TbClientes.State(), db::dsBrowse);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(f.DBEdEndereco->text(), "RUA A");
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);

    outra.closeWriteChannel();
    ASSERT_TRUE(outra.waitForFinished(20000));
    EXPECT_EQ(outra.exitCode(), 0);
}

}  // namespace
