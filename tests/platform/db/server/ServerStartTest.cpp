// Opening a server database: what a workstation is told when the server cannot be used, and two
// workstations starting at once on an empty database (on the server scripts/test.sh starts).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <libpq-fe.h>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/PostgresEngine.h"

namespace {

class ServerStart : public EngineFixture {
protected:
    void SetUp() override {
        if (!onServer())
            GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
        EngineFixture::SetUp();
    }
    db::Database::Options options(const db::ServerSettings& server) {
        db::Database::Options o{folders.root() + "/outra", &schema, "ana@recepcao"};
        o.server = server;
        return o;
    }
    db::ServerSettings testServer() {
        db::ServerSettings s;
        s.host = qEnvironmentVariable("VESK_TEST_PGHOST");
        s.port = qEnvironmentVariableIntValue("VESK_TEST_PGPORT");
        s.user = qEnvironmentVariable("VESK_TEST_PGUSER");
        s.name = "postgres";
        return s;
    }
    void expectRefused(const db::ServerSettings& s, const QString& start) {
        try {
            db::Database::open(options(s));
            FAIL() << "opened";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(e.folderUnusable());
            EXPECT_TRUE(e.message().startsWith(start)) << e.message().toStdString();
        }
    }
};

TEST_F(ServerStart, AServerThatCannotBeUsedIsNamedWithWhatToDo) {
    db::ServerSettings unreachable = testServer();
    unreachable.host = folders.root() + "/sem-servidor";
    expectRefused(unreachable, "Não foi possível conectar ao servidor de banco de dados");
    db::ServerSettings stranger = testServer();
    stranger.user = "ninguem";
    expectRefused(stranger, "O servidor de banco de dados");
    db::ServerSettings missing = testServer();
    missing.name = "nao_existe";
    expectRefused(missing, "O banco de dados nao_existe");
    // A database holding another program's tables is never written to.
    PGconn* admin = PQconnectdb(QStringLiteral("host='%1' port=%2 user='%3' dbname=postgres")
                                    .arg(testServer().host).arg(testServer().port).arg(testServer().user).toUtf8().constData());
    const QByteArray name = "outro_" + QCryptographicHash::hash(folders.root().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    PQclear(PQexec(admin, "CREATE DATABASE " + name));
    {
        PGconn* other = PQconnectdb(QStringLiteral("host='%1' port=%2 user='%3' dbname=%4")
                                        .arg(testServer().host).arg(testServer().port).arg(testServer().user, QString(name)).toUtf8().constData());
        PQclear(PQexec(other, "CREATE TABLE pedidos(x integer)"));
        PQfinish(other);
    }
    db::ServerSettings foreign = testServer();
    foreign.name = QString(name);
    expectRefused(foreign, "O banco de dados " + QString(name));
    PQclear(PQexec(admin, "DROP DATABASE " + name));
    PQfinish(admin);
}

// A server whose pg_hba.conf refuses the database (scripts/test.sh's cluster refuses VESK_TEST_PGREFUSED), over its
// socket and over TCP: the workstation is told the server refused it, in the server's own words, not that the
// server cannot be reached.
TEST_F(ServerStart, AServerThatRefusesTheWorkstationIsNamedWithItsOwnWords) {
    const QString recusado = qEnvironmentVariable("VESK_TEST_PGREFUSED");
    if (recusado.isEmpty())
        GTEST_SKIP() << "needs a cluster whose pg_hba.conf refuses the database VESK_TEST_PGREFUSED names (scripts/test.sh's)";
    QStringList hosts{testServer().host};
    if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGTCPHOST"))
        hosts << qEnvironmentVariable("VESK_TEST_PGTCPHOST");
    for (const QString& host : hosts) {
        db::ServerSettings refused = testServer();
        refused.host = host;
        refused.name = recusado;
        try {
            db::Database::open(options(refused));
            ADD_FAILURE() << "opened through " << host.toStdString();
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(e.folderUnusable());
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O servidor de banco de dados (%1 em %2:%3) recusou a conexão "
                                                              "desta estação (usuário %4): \"")
                                                   .arg(recusado, host)
                                                   .arg(refused.port)
                                                   .arg(refused.user)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("pg_hba.conf"))) << e.message().toStdString();
            EXPECT_TRUE(e.detail().contains(recusado)) << e.detail().toStdString();
        }
    }
}

// A server that asks this workstation for its password (scripts/test.sh's cluster asks it for the database
// VESK_TEST_PGASKSPASSWORD names), over its socket and over TCP, where the workstation has none to send (no .pgpass):
// it is told that no password was given, not that the server refused it.
TEST_F(ServerStart, AServerAskingForAPasswordNoneGivenSaysSo) {
    const QString banco = qEnvironmentVariable("VESK_TEST_PGASKSPASSWORD");
    if (banco.isEmpty())
        GTEST_SKIP() << "needs a cluster that asks a password for the database VESK_TEST_PGASKSPASSWORD names (scripts/test.sh's)";
    const QByteArray passFile = qgetenv("PGPASSFILE");
    const bool hadPassFile = qEnvironmentVariableIsSet("PGPASSFILE");
    const QByteArray password = qgetenv("PGPASSWORD");
    const bool hadPassword = qEnvironmentVariableIsSet("PGPASSWORD");
    qputenv("PGPASSFILE", QFile::encodeName(folders.root() + "/sem-pgpass"));
    qunsetenv("PGPASSWORD");
    QStringList hosts{testServer().host};
    if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGTCPHOST"))
        hosts << qEnvironmentVariable("VESK_TEST_PGTCPHOST");
    for (const QString& host : hosts) {
        db::ServerSettings asks = testServer();
        asks.host = host;
        asks.name = banco;
        expectRefused(asks, QStringLiteral("O servidor de banco de dados (%1 em %2:%3) pede a senha do usuário %4 e nenhuma "
                                           "senha foi informada")
                                .arg(banco, host)
                                .arg(asks.port)
                                .arg(asks.user));
    }
    if (hadPassFile)
        qputenv("PGPASSFILE", passFile);
    else
        qunsetenv("PGPASSFILE");
    if (hadPassword)
        qputenv("PGPASSWORD", password);
}

TEST_F(ServerStart, TwoWorkstationsStartingOnAnEmptyDatabaseBothFindTheWholeSchema) {
    const QString folder = folders.root() + "/vazia";
    QDir().mkpath(folder);
    // Two processes open the empty database at once and draw a number each: one creates, the other waits.
    Worker a({"counter", folder, "1", folders.root() + "/a"});
    Worker b({"counter", folder, "1", folders.root() + "/b"});
    ASSERT_TRUE(a.finish());
    ASSERT_TRUE(b.finish());
    auto db = db::Database::open({folder, &schema, "depois"});
    for (const db::TableDef& t : schema.tables())
        if (!t.isWorkTable()) {
            EXPECT_TRUE(db->tableExists(t.name())) << t.name().toStdString();
        }
    EXPECT_EQ(db->select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toInt(), 2);
}

TEST_F(ServerStart, ALostConnectionDiscardsThePendingWorkAndSaysSo) {
    addClient(1, "antes");
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->updateRow("CLIENTES", database->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong(),
                        {"Nome"}, {"pendente"}, v.transaction());
    // The server ends this workstation's connection (a restart, a network cut).
    PGconn* admin = PQconnectdb(QStringLiteral("host='%1' port=%2 user='%3' dbname=postgres")
                                    .arg(testServer().host).arg(testServer().port).arg(testServer().user).toUtf8().constData());
    PQclear(PQexec(admin, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'vesk %1'")
                              .arg(QCoreApplication::applicationPid()).toUtf8().constData()));
    PQfinish(admin);
    // The first statement after the cut says so with its own exception, which ends the program; every later
    // one is refused the same way without reaching the server, even once it would take a new connection.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            addClient(2 + attempt, "depois");
            FAIL() << "went on after the connection was lost";
        } catch (const db::ConnectionLost& e) {
            EXPECT_TRUE(e.message().startsWith("A conexão com o servidor de banco de dados")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("As alterações pendentes foram descartadas"));
            EXPECT_TRUE(e.message().contains("O sistema será encerrado"));
        }
    }
    EXPECT_THROW(database->select("SELECT CodCli FROM CLIENTES"), db::ConnectionLost);
    database.reset();
    // The next start rolls the lost session's journal back: nothing of its transaction stays.
    database = openSession();
    EXPECT_EQ(nameOf(1), "antes");
    EXPECT_EQ(nameOf(2), "<none>");
    EXPECT_EQ(nameOf(3), "<none>");
    EXPECT_EQ(count("_journal"), 0);
}

TEST_F(ServerStart, ALikeWithABoundPrefixIsServedByTheFoldedIndex) {
    database->exec("INSERT INTO CLIENTES(CodCli, Nome) SELECT g, 'Cliente ' || g FROM generate_series(1, 5000) AS g");
    database->exec("ANALYZE CLIENTES");
    const auto plan = database->select("EXPLAIN QUERY PLAN SELECT CodCli FROM CLIENTES WHERE Nome LIKE ?", {"cliente 4321%"});
    QString text;
    for (const auto& r : plan.rows)
        text += r.last().toString() + '\n';
    EXPECT_TRUE(text.contains("Index Scan using CLIENTES_Nome")) << text.toStdString();
    EXPECT_EQ(database->select("SELECT CodCli FROM CLIENTES WHERE Nome LIKE ?", {"cliente 4321%"}).rows.size(), 1);
}

}  // namespace
