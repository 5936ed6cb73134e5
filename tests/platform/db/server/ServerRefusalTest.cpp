// What a workstation is told when its server cannot be used, told apart by what the connection reports and
// never by the words of the texts: a server whose messages are in Portuguese (lc_messages) refusing the
// workstation, its role or its password; a database that is not there; a server that refuses TLS; a server
// still starting; nothing listening. No real server is needed: a listener on the loopback answers the start-up
// as a server would.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "QStringPrinter.h"
#include "platform/db/Errors.h"
#include "platform/db/PostgresEngine.h"

namespace {

// A server's ErrorResponse: severity, code and text, in the order a server sends them.
QByteArray serverError(const char* code, const QString& text) {
    QByteArray fields;
    for (const auto& [type, value] : {std::pair{'S', QByteArray("FATAL")}, std::pair{'V', QByteArray("FATAL")},
                                      std::pair{'C', QByteArray(code)}, std::pair{'M', text.toUtf8()}}) {
        fields += type;
        fields += value;
        fields += '\0';
    }
    fields += '\0';
    QByteArray message("E");
    const quint32 length = htonl(quint32(fields.size() + 4));
    message.append(reinterpret_cast<const char*>(&length), 4);
    return message + fields;
}

// AuthenticationCleartextPassword: the server asks for a password.
QByteArray passwordRequest() {
    const quint32 body[] = {htonl(8), htonl(3)};
    return QByteArray("R") + QByteArray(reinterpret_cast<const char*>(body), sizeof body);
}

// One connection on the loopback, answered as a server would: "no" to a TLS or GSS request, `answer` to the
// start-up, then closed.
class FakeServer {
public:
    explicit FakeServer(QByteArray answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), size) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
            ADD_FAILURE() << "no listener on the loopback";
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeServer() {
        thread_.join();
        ::close(listener_);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;
    int port() const { return port_; }

private:
    static bool readAll(int socket, char* into, size_t size) {
        for (size_t done = 0; done < size;) {
            const ssize_t n = ::read(socket, into + done, size - done);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
    void serve() {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 15000) != 1)
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        for (;;) {
            quint32 length = 0;
            if (!readAll(client, reinterpret_cast<char*>(&length), 4))
                break;
            QByteArray body(int(ntohl(length)) - 4, '\0');
            if (body.size() < 4 || !readAll(client, body.data(), size_t(body.size())))
                break;
            const quint32 code = ntohl(*reinterpret_cast<const quint32*>(body.constData()));
            constexpr quint32 SslRequest = 80877103, GssRequest = 80877104;
            if (code == SslRequest || code == GssRequest) {
                if (::write(client, "N", 1) != 1)
                    break;
                continue;
            }
            if (::write(client, answer_.constData(), size_t(answer_.size())) != answer_.size())
                break;
            // Until the client gives up (a password it does not have) or reads the error.
            char rest[256];
            while (::read(client, rest, sizeof rest) > 0) {
            }
            break;
        }
        ::close(client);
    }

    QByteArray answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

db::ServerSettings settingsFor(int port, const QString& sslMode) {
    db::ServerSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.name = QStringLiteral("vesk");
    s.user = QStringLiteral("vesk");
    s.sslMode = sslMode;
    return s;
}

QString refusal(const db::ServerSettings& server) {
    try {
        db::openPostgresEngine(server, QStringLiteral("sessao"), QString());
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.folderUnusable());
        return e.message();
    }
    ADD_FAILURE() << "connected";
    return {};
}

const QString kNoPgHbaEntry = QString::fromUtf8(
    "nenhuma entrada no pg_hba.conf para máquina \"127.0.0.1\", usuário \"vesk\", banco de dados \"vesk\", sem "
    "criptografia");

TEST(ServerRefusal, ARefusalIsToldByWhatTheConnectionReportsInAnyLanguage) {
    const QString recusou = QStringLiteral("recusou a conexão desta estação (usuário vesk)");
    const QString naoConecta = QStringLiteral("Não foi possível conectar ao servidor de banco de dados");
    struct Case {
        const char* what;
        QByteArray answer;
        const char* sslMode;
        QString expected;  // the message holds it
        QString shown;     // and the server's own text, when there is one
    } cases[] = {
        {"pg_hba.conf refuses this workstation", serverError("28000", kNoPgHbaEntry), "disable", recusou, kNoPgHbaEntry},
        {"a wrong password",
         serverError("28P01", QString::fromUtf8("autenticação do tipo senha falhou para o usuário \"vesk\"")),
         "disable", recusou, QString::fromUtf8("autenticação do tipo senha falhou para o usuário \"vesk\"")},
        {"an unknown role", serverError("28000", QString::fromUtf8("role \"vesk\" não existe")), "disable", recusou,
         QString::fromUtf8("role \"vesk\" não existe")},
        {"a password asked for and none at hand", passwordRequest(), "disable", recusou, {}},
        {"a server without TLS where TLS is required", {}, "require", recusou, {}},
        {"the database is not there", serverError("3D000", QString::fromUtf8("banco de dados \"vesk\" não existe")),
         "disable", QStringLiteral("O banco de dados vesk em 127.0.0.1:"), {}},
        {"a server still starting",
         serverError("57P03", QString::fromUtf8("o sistema de banco de dados está iniciando")), "disable", naoConecta,
         {}},
    };
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    for (const Case& c : cases) {
        FakeServer server(c.answer);
        const QString message = refusal(settingsFor(server.port(), QString::fromLatin1(c.sslMode)));
        EXPECT_TRUE(message.contains(c.expected)) << c.what << ": " << message.toStdString();
        if (!c.shown.isEmpty()) {
            EXPECT_TRUE(message.contains(QLatin1Char('"') + c.shown + QLatin1Char('"'))) << c.what << ": " << message.toStdString();
        }
        if (c.expected == recusou) {
            EXPECT_TRUE(message.contains(QStringLiteral("pg_hba.conf")) && message.contains(QStringLiteral("Database/SslMode")) &&
                        message.contains(QStringLiteral(".pgpass")))
                << c.what << ": " << message.toStdString();
        }
    }
    qunsetenv("PGPASSFILE");
}

TEST(ServerRefusal, NothingListeningIsAServerThatCannotBeReached) {
    int port = 0;
    {
        // A port just freed: nothing listens there.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), size), 0);
        ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &size), 0);
        port = ntohs(addr.sin_port);
        ::close(s);
    }
    EXPECT_TRUE(refusal(settingsFor(port, QStringLiteral("disable")))
                    .startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados (vesk em 127.0.0.1:")));
}

}  // namespace
