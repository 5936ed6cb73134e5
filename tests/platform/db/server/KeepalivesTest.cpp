// A workstation's server connection carries TCP keepalives, so a server or network that died under an idle
// connection is seen within about 90 s (30 s idle, then 6 probes 10 s apart). No server is needed: the
// socket's options are read as soon as libpq has connected to a listener that never answers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QThread>

#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <map>
#include <string>
#include <utility>

#include "platform/db/PostgresEngine.h"

namespace {

int option(int socket, int level, int name) {
    int value = -1;
    socklen_t size = sizeof value;
    return getsockopt(socket, level, name, &value, &size) == 0 ? value : -1;
}

TEST(Keepalives, AServerConnectionOverTcpProbesADeadPeerWithinAboutNinetySeconds) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    db::ServerSettings server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = listener.serverPort();
    server.name = QStringLiteral("vesk");
    server.user = QStringLiteral("vesk");
    server.sslMode = QStringLiteral("disable");

    PGconn* conn = PQconnectStart(db::serverConnectionString(server).constData());
    ASSERT_NE(conn, nullptr);
    // The options the connection was made with.
    std::map<std::string, std::string> used;
    PQconninfoOption* options = PQconninfo(conn);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (o->val)
            used[o->keyword] = o->val;
    PQconninfoFree(options);
    EXPECT_EQ(used["keepalives"], "1");
    EXPECT_EQ(used["keepalives_idle"], "30");
    EXPECT_EQ(used["keepalives_interval"], "10");
    EXPECT_EQ(used["keepalives_count"], "6");
    // And the server's side of the session, set at its start (read back in the test below).
    EXPECT_EQ(used["options"], "-c tcp_keepalives_idle=30 -c tcp_keepalives_interval=10 -c tcp_keepalives_count=6");

    // And the socket itself, once connected (the listener never answers the start-up packet).
    QElapsedTimer timer;
    timer.start();
    while (PQstatus(conn) != CONNECTION_AWAITING_RESPONSE && PQstatus(conn) != CONNECTION_BAD && timer.elapsed() < 5000) {
        PQconnectPoll(conn);
        QThread::msleep(5);
    }
    ASSERT_EQ(PQstatus(conn), CONNECTION_AWAITING_RESPONSE) << PQerrorMessage(conn);
    const int socket = PQsocket(conn);
    EXPECT_EQ(option(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPIDLE), 30);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(option(socket, IPPROTO_TCP, TCP_KEEPCNT), 6);
    PQfinish(conn);
}

// The server's side of the same connection probes a workstation that lost power or its network as soon: the
// session's own settings, which the server reads on a TCP connection only (over its local socket they read 0).
// Runs where the test server also listens on TCP (scripts/test.sh names the address in VESK_TEST_PGTCPHOST).
TEST(Keepalives, TheServerProbesTheSessionsWorkstationWithinAboutNinetySeconds) {
    const QString host = qEnvironmentVariable("VESK_TEST_PGTCPHOST");
    if (host.isEmpty())
        GTEST_SKIP() << "no test server on TCP (VESK_TEST_PGTCPHOST)";
    db::ServerSettings server;
    server.host = host;
    server.port = qEnvironmentVariableIntValue("VESK_TEST_PGPORT");
    server.name = QStringLiteral("postgres");
    server.user = qEnvironmentVariable("VESK_TEST_PGUSER");
    server.sslMode = QStringLiteral("disable");
    PGconn* conn = PQconnectdb(db::serverConnectionString(server).constData());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    for (const auto& [setting, expected] : {std::pair{"tcp_keepalives_idle", "30"}, std::pair{"tcp_keepalives_interval", "10"},
                                            std::pair{"tcp_keepalives_count", "6"}}) {
        PGresult* r = PQexec(conn, (std::string("SHOW ") + setting).c_str());
        ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn);
        EXPECT_STREQ(PQgetvalue(r, 0, 0), expected) << setting;
        PQclear(r);
    }
    PQfinish(conn);
}

}  // namespace
