#include "platform/db/PgConnect.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <locale.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/db/ErrorLog.h"
#include "platform/db/Errors.h"
#include "platform/db/ServerMessages.h"

namespace db {

namespace {

// The connection's own connect_timeout in milliseconds, as libpq reads it (under 2 s counts as 2; none or 0: no
// limit, -1 here).
int connectTimeoutMs(PGconn* conn) {
    int seconds = 0;
    PQconninfoOption* options = PQconninfo(conn);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, "connect_timeout") == 0 && o->val)
            seconds = QByteArray(o->val).trimmed().toInt();
    PQconninfoFree(options);
    if (seconds <= 0)
        return -1;
    return std::max(seconds, 2) * 1000;
}

// Whether a server had answered by the step that failed: past sending the start-up (or the TLS or GSS request),
// the other end was speaking the server's protocol.
bool serverAnswered(ConnStatusType step) {
    switch (step) {
    case CONNECTION_STARTED:
    case CONNECTION_MADE:
    case CONNECTION_NEEDED:
    case CONNECTION_BAD:
    case CONNECTION_OK:
        return false;
    default:
        return true;
    }
}

// The client library's own texts untranslated while this thread connects, whatever the workstation's language:
// the few of them read below (a peer that does not speak the server's protocol, the lines the library adds
// around a server's error) are then the same everywhere. Only this thread's message language changes.
class UntranslatedLibraryTexts {
public:
    UntranslatedLibraryTexts() {
        if (const locale_t base = duplocale(uselocale(locale_t(0))))
            if ((c_ = newlocale(LC_MESSAGES_MASK, "C", base)) == locale_t(0))
                freelocale(base);
        if (c_ != locale_t(0))
            before_ = uselocale(c_);
    }
    ~UntranslatedLibraryTexts() {
        if (c_ == locale_t(0))
            return;
        uselocale(before_);
        freelocale(c_);
    }
    UntranslatedLibraryTexts(const UntranslatedLibraryTexts&) = delete;
    UntranslatedLibraryTexts& operator=(const UntranslatedLibraryTexts&) = delete;

private:
    locale_t c_ = locale_t(0);
    locale_t before_ = locale_t(0);
};

// A server's error as verbose errors write it, "FATAL:  28000: text" (severity, its code, its text, in the
// server's language): the code and the whole text, which may run over several lines (a translation may break
// a long refusal); empty when no server sent one. The text ends where the library's own lines begin: the
// error's other fields ("DETAIL:  ...", "LOCATION:  ..."), the next address tried, the note on a password
// file.
struct ServerError {
    QString code;
    QString text;
};

ServerError serverErrorIn(const QString& libpqText) {
    static const QRegularExpression start(QStringLiteral(R"re(\S+:  ([0-9A-Z]{5}): )re"));
    static const QRegularExpression libraryLine(
        QStringLiteral(R"re(^(?:[A-Z][A-Z ]*:  |\S+:  [0-9A-Z]{5}: |connection to server |password retrieved from file ))re"));
    const QRegularExpressionMatch m = start.match(libpqText);
    if (!m.hasMatch())
        return {};
    const QStringList lines = libpqText.mid(m.capturedEnd()).split(QLatin1Char('\n'));
    QStringList text{lines.first()};
    for (qsizetype i = 1; i < lines.size() && !libraryLine.match(lines[i]).hasMatch(); ++i)
        text << lines[i];
    return {m.captured(1), text.join(QLatin1Char('\n')).trimmed()};
}

// The client library's words when the other end does not speak the server's protocol: it answered the TLS or
// GSS request with something else than yes, no or a server's error, answered the start-up with something else
// than an authentication request or an error, or said yes to TLS and then did not speak TLS (a record whose
// version no TLS sends). A database server never does: some other service (a web server, SSH) listens there.
bool notTheServersProtocol(const QString& libpqText) {
    static const QRegularExpression violation(QStringLiteral(
        "received invalid response to (?:SSL|GSSAPI) negotiation|expected authentication request from server, but "
        "received|SSL error: wrong version number"));
    return violation.match(libpqText).hasMatch();
}

// What a refusal without the server's own error shows: libpq's last line (a TLS refusal), without the address it
// begins with ("connection to server at ... failed: "), which the message names already.
QString lastLine(const QString& text) {
    static const QRegularExpression attempt(QStringLiteral(R"re(^connection to server .*? failed: )re"));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? text : lines.last().trimmed().remove(attempt);
}

}  // namespace

PGconn* connectServer(const QByteArray& connInfo, const QString& server, const QString& user, const QString& errorLog) {
    const UntranslatedLibraryTexts untranslated;
    PGconn* conn = PQconnectStart(connInfo.constData());
    if (!conn)
        throw EngineError(messages::serverUnreachable(server), EngineError::Kind::Unwritable,
                          QStringLiteral("libpq: out of memory"));
    // The server's errors then carry their code, which no language changes.
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const int timeoutMs = connectTimeoutMs(conn);
    QElapsedTimer onAddress;
    onAddress.start();
    QByteArray address;
    ConnStatusType step = PQstatus(conn);
    bool timedOut = false;
    // As libpq's own blocking connect does: wait for the socket as the last poll asked, the timeout counted
    // again for each address tried.
    PostgresPollingStatusType poll = PGRES_POLLING_WRITING;
    while (PQstatus(conn) != CONNECTION_BAD && poll != PGRES_POLLING_OK && poll != PGRES_POLLING_FAILED) {
        const QByteArray now = QByteArray(PQhost(conn)) + ' ' + QByteArray(PQhostaddr(conn)) + ' ' + PQport(conn);
        if (now != address) {
            address = now;
            onAddress.restart();
        }
        if (const int socket = PQsocket(conn); socket >= 0) {
            pollfd wait{socket, short(poll == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
            const int left = timeoutMs < 0 ? -1 : int(std::max<qint64>(0, timeoutMs - onAddress.elapsed()));
            const int ready = ::poll(&wait, 1, left);
            if (ready == 0) {
                timedOut = true;
                break;
            }
            if (ready < 0 && errno != EINTR)
                break;
            if (ready < 0)
                continue;
        }
        step = PQstatus(conn);
        poll = PQconnectPoll(conn);
    }
    if (!timedOut && PQstatus(conn) == CONNECTION_OK) {
        // The session's own errors keep the texts the engine reads and logs.
        PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
        return conn;
    }

    QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (timedOut)
        text = (text + QStringLiteral("\nno answer in %1 s").arg(timeoutMs / 1000)).trimmed();
    const bool passwordAsked = PQconnectionNeedsPassword(conn);
    // The address that answered last (of several, when Host names more than one).
    const QString answeredAt = QStringLiteral("%1:%2").arg(QString::fromUtf8(PQhost(conn)), QString::fromUtf8(PQport(conn)));
    PQfinish(conn);
    appendErrorLog(errorLog, QStringLiteral("%1: %2").arg(server, text));

    // What a database server said comes first: when one of the addresses tried was a server, its answer counts.
    const ServerError said = serverErrorIn(text);
    if (said.code == QLatin1String("3D000"))
        throw EngineError(messages::serverNoDatabase(server), EngineError::Kind::Unwritable, text);
    // 57P03: the server is starting or stopping; as good as not there yet.
    const bool serverSaid = !said.code.isEmpty() && said.code != QLatin1String("57P03");
    if (!serverSaid && passwordAsked)
        throw EngineError(messages::serverNoPassword(server, user), EngineError::Kind::Unwritable, text);
    if (!serverSaid && !timedOut && notTheServersProtocol(text))
        throw EngineError(messages::serverNotThere(answeredAt), EngineError::Kind::Unwritable, text);
    const bool refused = !timedOut && said.code != QLatin1String("57P03") && (serverSaid || serverAnswered(step));
    if (!refused)
        throw EngineError(messages::serverUnreachable(server), EngineError::Kind::Unwritable, text);
    throw EngineError(messages::serverRefusedWorkstation(server, user, said.text.isEmpty() ? lastLine(text) : said.text),
                      EngineError::Kind::Unwritable, text);
}

}  // namespace db
