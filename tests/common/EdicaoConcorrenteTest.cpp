// Two workstations on one data folder editing the same company: the second gets the lock message, and its
// register form stays as it was, with nothing in edit and no transaction open.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

// A register form over the clients table under the name "FrmClientes"; one name edit is enough to
// start an edit by typing.
class TFrmEmpresa : public common::FormCadastro {
public:
    TFrmEmpresa(ui::Context& context, common::Sessao& sessao)
        : FormCadastro(context, sessao, QStringLiteral("FrmClientes"), sessao.Cadastros().TbClientes, QStringLiteral("Empresa")) {}
    ui::DBEdit* DBEdtNome = nullptr;

protected:
    // The edit is bound through DtsTabela, so typing into it is what tries to put the row in edit.
    void MontaControles() override {
        ui::ControlBuilder b(Painel(), &DtsTabela);
        DBEdtNome = b.field("Nome", "DBEdtNome").as<ui::DBEdit>();
    }
};

using EdicaoConcorrente = PrincFixture;

TEST_F(EdicaoConcorrente, TheSecondWorkstationEditingTheSameCompanyGetsTheLockMessage) {
    addUser(1, "SUPER", "abc", "S");
    logAs("SUPER");
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
    // The worker creates this file only after it holds company 1 in edit inside its transaction.
    const QString pronto = temp.root() + "/pronto";
    QProcess outra;
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The worker gets the data folder and the ready-file path; its stderr is forwarded to this
    // test's output.
    outra.start(QStringLiteral(EDICAO_EMPRESA_WORKER), {folders.dataFolder, pronto});
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 20 ms, for at most 20 s, and stops early if the worker has already exited.
    while (!QFile::exists(pronto) && outra.state() != QProcess::NotRunning && relogio.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(pronto)) << "the other workstation never took the company";

    sessao->Fabricas().Registra("FrmClientes", [this](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmEmpresa>(context, s);
    });
    sessao->Cadastros().TbClientes.Open();
    // The first keystroke meets the other station's lock: the error names that station, the table
    // stays in browse with no transaction, and the edit still shows ACME.
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<TFrmEmpresa&>(form);
        messages.expectError(QStringLiteral("Registro bloqueado por outro usuário (OUTRA ESTACAO). Tente novamente em instantes."));
        f.DBEdtNome->setFocus();
        QTest::keyClicks(f.DBEdtNome, "X");
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(f.DBEdtNome->text(), "ACME");
        ui::press(f.BtnCancelar);
    });
    // Register 22 in edit mode shows FrmClientes modally, and the callback above acts as its user.
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(sessao->Banco().select("SELECT Nome FROM CLIENTES").rows.first().first().toString(), "ACME");

    // Closing stdin ends the worker's read loop, so it cancels and rolls back before exiting with
    // 0.
    outra.closeWriteChannel();
    ASSERT_TRUE(outra.waitForFinished(20000));
    EXPECT_EQ(outra.exitCode(), 0);
}

}  // namespace
