// What a workstation is told when its server cannot be used, told apart by what the connection reports and
// never by the words of the server's texts: a server whose messages are in Portuguese (lc_messages) refusing the
// workstation, its role or its password, with a message of two lines kept whole; a server asking for a password
// this workstation does not have; a database that is not there; a server that refuses TLS; a server still
// starting; nothing listening; a web server or SSH listening where the server should be, whatever the
// workstation's own language. No real server is needed: a listener on the loopback answers as a server, a web
// server or SSH would.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "QStringPrinter.h"
#include "platform/db/Errors.h"
#include "platform/db/PostgresEngine.h"

namespace {

// A server's ErrorResponse: severity, code and text, and where in its source it was raised, as a server sends them.
QByteArray serverError(const char* code, const QString& text) {
    QByteArray fields;
    for (const auto& [type, value] : {std::pair{'S', QByteArray("FATAL")}, std::pair{'V', QByteArray("FATAL")},
                                      std::pair{'C', QByteArray(code)}, std::pair{'M', text.toUtf8()},
                                      std::pair{'F', QByteArray("auth.c")}, std::pair{'L', QByteArray("534")},
                                      std::pair{'R', QByteArray("ClientAuthentication")}}) {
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

bool sendAll(int socket, const QByteArray& bytes) {
    return ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

bool readAll(int socket, char* into, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::read(socket, into + done, size - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Until the client gives up (a password it does not have) or reads what it was sent.
void untilClosed(int client) {
    char rest[256];
    while (::read(client, rest, sizeof rest) > 0) {
    }
}

// A listener on the loopback serving each connection made to it, one after the other, with `session` (the
// connected socket), until it is destroyed.
class Listener {
public:
    explicit Listener(std::function<void(int)> session) : session_(std::move(session)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), size) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
            ADD_FAILURE() << "no listener on the loopback";
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~Listener() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int port() const { return port_; }

private:
    void serve() {
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 50) != 1)
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            session_(client);
            ::close(client);
        }
    }

    std::function<void(int)> session_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Answered as a server would: "no" to a TLS or GSS request, then each message of the client in turn by the next
// of `answers` (the start-up, then a password), then nothing more.
class FakeServer : public Listener {
public:
    explicit FakeServer(QByteArray answer) : FakeServer(QList<QByteArray>{std::move(answer)}) {}
    explicit FakeServer(QList<QByteArray> answers)
        : Listener([answers = std::move(answers)](int client) { speak(client, answers); }) {}

private:
    static void speak(int client, const QList<QByteArray>& answers) {
        for (qsizetype next = 0; next < answers.size();) {
            // The start-up has no type byte; every later message has one.
            if (next > 0) {
                char type = 0;
                if (!readAll(client, &type, 1))
                    return;
            }
            quint32 length = 0;
            if (!readAll(client, reinterpret_cast<char*>(&length), 4))
                return;
            QByteArray body(int(ntohl(length)) - 4, '\0');
            if (body.size() < 4 || !readAll(client, body.data(), size_t(body.size())))
                return;
            const quint32 code = ntohl(*reinterpret_cast<const quint32*>(body.constData()));
            constexpr quint32 SslRequest = 80877103, GssRequest = 80877104;
            if (next == 0 && (code == SslRequest || code == GssRequest)) {
                if (!sendAll(client, "N"))
                    return;
                continue;
            }
            if (!sendAll(client, answers[next++]))
                return;
        }
        untilClosed(client);
    }
};

// Services that are not a database server, as they answer on their port: SSH greets first and complains of
// whatever comes; a web server answers a request it cannot read with a 400.
void sshSession(int client) {
    if (!sendAll(client, "SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n"))
        return;
    char got[512];
    while (::read(client, got, sizeof got) > 0)
        if (!sendAll(client, "Invalid SSH identification string.\r\n"))
            return;
}
void webSession(int client) {
    char got[512];
    while (::read(client, got, sizeof got) > 0)
        if (!sendAll(client, "HTTP/1.1 400 Bad Request\r\nServer: nginx\r\nContent-Type: text/html\r\n"
                             "Content-Length: 0\r\nConnection: close\r\n\r\n"))
            return;
}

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

// The workstation's own language for the client library's texts while it lives: `language` ("de": German, whose
// translation the client library ships) or, empty, the process's as it was.
class WorkstationLanguage {
public:
    explicit WorkstationLanguage(const char* language) {
        if (!*language)
            return;
        before_ = std::setlocale(LC_MESSAGES, nullptr);
        if (qEnvironmentVariableIsSet("LANGUAGE"))
            language_ = qgetenv("LANGUAGE");
        // Under the C locale the library ignores LANGUAGE; C.UTF-8 is on every machine.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
        qputenv("LANGUAGE", language);
    }
    ~WorkstationLanguage() {
        if (!before_)
            return;
        std::setlocale(LC_MESSAGES, before_->c_str());
        if (language_)
            qputenv("LANGUAGE", *language_);
        else
            qunsetenv("LANGUAGE");
    }
    WorkstationLanguage(const WorkstationLanguage&) = delete;
    WorkstationLanguage& operator=(const WorkstationLanguage&) = delete;

private:
    std::optional<std::string> before_;
    std::optional<QByteArray> language_;
};

const char* const kLanguages[] = {"", "de"};

TEST(ServerRefusal, ARefusalIsToldByWhatTheConnectionReportsInAnyLanguage) {
    const QString recusou = QStringLiteral("recusou a conexão desta estação (usuário vesk)");
    const QString naoConecta = QStringLiteral("Não foi possível conectar ao servidor de banco de dados");
    const QString semSenha = QStringLiteral("pede a senha do usuário vesk e nenhuma senha foi informada");
    const QString senhaErrada = QString::fromUtf8("autenticação do tipo senha falhou para o usuário \"vesk\"");
    // A translation that breaks the refusal over two lines: both are the server's.
    const QString emDuasLinhas = QString::fromUtf8(
        "nenhuma entrada no pg_hba.conf para máquina \"127.0.0.1\", usuário \"vesk\",\nbanco de dados \"vesk\", "
        "sem criptografia");
    struct Case {
        const char* what;
        QList<QByteArray> answers;
        const char* sslMode;
        QString expected;  // the message holds it
        QString shown;     // and the server's own text, when there is one, whole and nothing more
        bool pgpass = false;  // this workstation has a password for the server in its .pgpass
    } cases[] = {
        {"pg_hba.conf refuses this workstation", {serverError("28000", kNoPgHbaEntry)}, "disable", recusou, kNoPgHbaEntry},
        {"pg_hba.conf refuses this workstation in two lines", {serverError("28000", emDuasLinhas)}, "prefer", recusou,
         emDuasLinhas},
        {"a wrong password from the .pgpass", {passwordRequest(), serverError("28P01", senhaErrada)}, "disable", recusou,
         senhaErrada, true},
        {"an unknown role", {serverError("28000", QString::fromUtf8("role \"vesk\" não existe"))}, "disable", recusou,
         QString::fromUtf8("role \"vesk\" não existe")},
        {"a password asked for and none at hand", {passwordRequest()}, "disable", semSenha, {}},
        {"a password asked for over TLS refused, none at hand", {passwordRequest()}, "prefer", semSenha, {}},
        {"a server without TLS where TLS is required", {QByteArray()}, "require", recusou,
         QStringLiteral("server does not support SSL, but SSL was required")},
        {"the database is not there", {serverError("3D000", QString::fromUtf8("banco de dados \"vesk\" não existe"))},
         "disable", QStringLiteral("O banco de dados vesk em 127.0.0.1:"), {}},
        {"a server still starting",
         {serverError("57P03", QString::fromUtf8("o sistema de banco de dados está iniciando"))}, "disable", naoConecta,
         {}},
    };
    QTemporaryDir home;
    const QString pgpass = home.filePath(QStringLiteral("pgpass"));
    {
        QFile f(pgpass);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("127.0.0.1:*:*:vesk:antiga\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    for (const char* language : kLanguages) {
        const WorkstationLanguage speaking(language);
        for (const Case& c : cases) {
            qputenv("PGPASSFILE", c.pgpass ? QFile::encodeName(pgpass) : QByteArray("/nonexistent/pgpass"));
            FakeServer server(c.answers);
            const QString message = refusal(settingsFor(server.port(), QString::fromLatin1(c.sslMode)));
            const std::string where = std::string(c.what) + (*language ? std::string(" (") + language + ")" : std::string());
            EXPECT_TRUE(message.contains(c.expected)) << where << ": " << message.toStdString();
            if (!c.shown.isEmpty()) {
                EXPECT_TRUE(message.contains(QLatin1Char('"') + c.shown + QLatin1Char('"'))) << where << ": " << message.toStdString();
            }
            for (const char* never : {"auth.c", "ClientAuthentication", "pgpass\"", "password retrieved"}) {
                EXPECT_FALSE(message.contains(QLatin1String(never))) << where << ": " << message.toStdString();
            }
            if (c.expected == recusou) {
                EXPECT_TRUE(message.contains(QStringLiteral("pg_hba.conf")) && message.contains(QStringLiteral("Database/SslMode")) &&
                            message.contains(QStringLiteral(".pgpass")))
                    << where << ": " << message.toStdString();
            }
            if (c.expected == semSenha) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("O servidor de banco de dados (vesk em 127.0.0.1:%1)").arg(server.port())))
                    << where << ": " << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral(".pgpass"))) << where << ": " << message.toStdString();
                EXPECT_FALSE(message.contains(QStringLiteral("recusou"))) << where << ": " << message.toStdString();
            }
        }
    }
    qunsetenv("PGPASSFILE");
}

// A web server or SSH where the settings point: whatever TLS setting and language the workstation has, it is told
// that no database server answers at that address, not that a server refused it.
TEST(ServerRefusal, AnotherServiceOnThePortIsNoDatabaseServer) {
    const struct {
        const char* what;
        void (*session)(int);
    } services[] = {{"a web server", webSession}, {"SSH", sshSession}};
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    for (const char* language : kLanguages) {
        const WorkstationLanguage speaking(language);
        for (const auto& service : services)
            for (const char* sslMode : {"", "prefer", "require", "disable"}) {
                Listener listener(service.session);
                const QString message = refusal(settingsFor(listener.port(), QString::fromLatin1(sslMode)));
                EXPECT_EQ(message,
                          QStringLiteral("Nenhum servidor de banco de dados responde em 127.0.0.1:%1: o serviço que atende "
                                         "nesse endereço não é um servidor PostgreSQL. Confira as configurações Database/Host "
                                         "e Database/Port em vesk.ini.")
                              .arg(listener.port()))
                    << service.what << ", sslmode " << (*sslMode ? sslMode : "(none)") << (*language ? ", " : "") << language;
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
