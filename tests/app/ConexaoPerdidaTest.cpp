// The real program's run in this process, on the test server: logged in through its own start-up, a register
// form open with a typed change, and then the server ends the workstation's connections. The next action shows
// the message once, the program ends with status 3, and nothing of the change reaches the data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <libpq-fe.h>

#include "TempFolders.h"
#include "app/Programa.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "shell/Navegacao.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"
#include "shell/UPrinc.h"

namespace {

void falha(const QString& what) { ADD_FAILURE() << what.toStdString(); }

QByteArray servidor(const char* banco) {
    return QStringLiteral("host='%1' port=%2 user='%3' dbname=%4")
        .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
        .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
        .arg(qEnvironmentVariable("VESK_TEST_PGUSER"), QLatin1String(banco))
        .toUtf8();
}

// What the server does on a restart or a network cut: it ends this workstation's connections.
void encerraConexoesDaEstacao() {
    PGconn* admin = PQconnectdb(servidor("postgres").constData());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
    const QByteArray nome = "vesk " + QByteArray::number(QCoreApplication::applicationPid());
    const char* valores[] = {nome.constData()};
    PQclear(PQexecParams(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", 1,
                         nullptr, valores, nullptr, nullptr, 0));
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        PGresult* r = PQexecParams(admin, "SELECT count(*) FROM pg_stat_activity WHERE application_name = $1", 1, nullptr,
                                   valores, nullptr, nullptr, 0);
        const bool foram = QByteArray(PQgetvalue(r, 0, 0)) == "0";
        PQclear(r);
        if (foram || espera.elapsed() > 5000)
            break;
        QThread::msleep(20);
    }
    PQfinish(admin);
}

TEST(ConexaoPerdida, AFormWithAPendingChangeEndsTheProgramAfterOneMessageAndNothingIsWritten) {
    if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
        GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
    TempFolders temp;
    qputenv("XDG_CONFIG_HOME", (temp.root() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (temp.root() + "/share").toUtf8());
    const QString pasta = temp.root() + "/share/Vesk/dados";

    ui::ScriptedMessages messages{&falha};
    ui::ScriptedModal modal{&falha};
    modal.expect("FrmPrimeiroUsuario", [](ui::Form& form) {
        auto& f = static_cast<TFrmPrimeiroUsuario&>(form);
        f.EditUsuario->setText("SUPER");
        f.EditSenha->setText("ABC123");
        f.EditConfirma->setText("ABC123");
        f.EditFantasia->setText("CLINICA");
        ui::press(f.BtnOk);
    });
    modal.expect("FrmPedSenha", [](ui::Form& form) {
        auto& f = static_cast<TFrmPedSenha&>(form);
        f.EditUsuario->setText("SUPER");
        f.EditSenha->setText("ABC123");
        f.MaskEdData->setText("05/03/2008");
        ui::press(f.BtnOk);
    });
    bool digitou = false;
    modal.expect("FrmCBO", [&](ui::Form& form) {
        auto* descricao = form.findChild<QLineEdit*>("DBEdNom_Ocup");
        auto* confirma = form.findChild<QPushButton*>("BtnOk");
        ASSERT_TRUE(descricao && confirma);
        QTest::keyClicks(descricao, " CHEFE");  // the row goes into edit: locked, in its transaction
        digitou = true;
        encerraConexoesDaEstacao();
        messages.expectError();
        ui::press(confirma);
    });

    // Once the main window has logged in, the user opens a CBO row for editing from the browse grid.
    QTimer usuario;
    usuario.setInterval(20);
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            auto* w = dynamic_cast<TFrmPrinc*>(janela);
            if (!w || w->PanelBackground->isHidden() || w->Sessao().NomeUsuarioLogado() != "SUPER")
                continue;
            usuario.stop();
            w->Sessao().Banco().insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223105", "ENFERMEIRO"});
            w->wTreeSys->Select(3);
            emit w->wTreeSys->nodeClicked(3);
            ui::press(w->Navegacao->BtnEditar);
            return;
        }
    });
    usuario.start();

    const int status = ExecutaPrograma(*qApp, messages, &modal);
    const bool perdida = ui::sessionLost();
    qApp->setProperty("vesk.sessionLost", QVariant());

    EXPECT_TRUE(digitou);
    EXPECT_EQ(status, ui::kConnectionLostExit);
    EXPECT_TRUE(perdida);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.startsWith(QString::fromUtf8("A conexão com o servidor de banco de dados")))
        << messages.boxes().first().text.toStdString();
    EXPECT_TRUE(messages.boxes().first().text.contains(QString::fromUtf8("As alterações pendentes foram descartadas")));
    EXPECT_EQ(modal.pending(), 0);

    // The next start finds the row as it was, with nothing of the lost session left.
    const db::Schema schema = programa::ProgramSchema();
    auto depois = db::Database::open({pasta, &schema, "depois"});
    EXPECT_EQ(depois->select("SELECT Nom_Ocup FROM CBO WHERE CodCBO = ?", {"223105"}).rows.first().first().toString(),
              "ENFERMEIRO");
    EXPECT_EQ(depois->select("SELECT count(*) FROM _journal").rows.first().first().toInt(), 0);
    EXPECT_EQ(depois->select("SELECT count(*) FROM _locks").rows.first().first().toInt(), 0);
}

}  // namespace
