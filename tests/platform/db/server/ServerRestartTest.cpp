// The server restarted under a running session. The server is restarted for real, so this runs only where
// the caller names a command that restarts a server nobody else uses (VESK_TEST_PGRESTART; scripts/test.sh
// runs this program alone with it, after the parallel suite, on its own throw-away cluster).
#include <gtest/gtest.h>

#include <QProcess>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

class ServerRestart : public EngineFixture {
protected:
    void SetUp() override {
        if (!onServer())
            GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
        if (qEnvironmentVariableIsEmpty("VESK_TEST_PGRESTART"))
            GTEST_SKIP() << "restarts the server: set VESK_TEST_PGRESTART to a command restarting a server of its own "
                            "(scripts/test.sh does, after the parallel suite)";
        EngineFixture::SetUp();
    }
    static void restartServer() {
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), qEnvironmentVariable("VESK_TEST_PGRESTART")}), 0);
    }
};

TEST_F(ServerRestart, TheSessionEndsSayingSoNothingIsHalfWrittenAndTheNextStartWorks) {
    addClient(1, "antes");
    int avisos = 0;
    QString aviso;
    db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
    options.onConnectionLost = [&](const QString& texto) {
        ++avisos;
        aviso = texto;
    };
    auto estacao = db::Database::open(options);
    db::Connection& v = estacao->connection("ConecDBVesk");
    v.StartTransaction();
    const qint64 rid = estacao->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
    estacao->updateRow("CLIENTES", rid, {"Nome"}, {"pendente"}, v.transaction());
    addClient(2, "novo", v.transaction(), estacao.get());
    database.reset();

    restartServer();

    // The workstation is told once, with the message that ends the program, and every statement after it
    // (the commit included) is refused without reaching the server that came back.
    EXPECT_THROW(estacao->select("SELECT Nome FROM CLIENTES"), db::ConnectionLost);
    EXPECT_THROW(v.Commit(), db::ConnectionLost);
    EXPECT_THROW(addClient(3, "depois", 0, estacao.get()), db::ConnectionLost);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(aviso.startsWith(QString::fromUtf8("A conexão com o servidor de banco de dados"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("As alterações pendentes foram descartadas")));
    estacao.reset();  // closing a lost session neither throws nor writes

    // The next start on the restarted server rolls the dead session's transaction back and frees its rows.
    database = openSession();
    EXPECT_EQ(nameOf(1), "antes");
    EXPECT_EQ(nameOf(2), "<none>");
    EXPECT_EQ(nameOf(3), "<none>");
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
    addClient(4, "segue");
    EXPECT_EQ(nameOf(4), "segue");
}

}  // namespace
