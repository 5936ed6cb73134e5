#include "platform/db/PgConnect.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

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

// A server's error as verbose errors write it, "FATAL:  28000: text" (severity, its code, its text, in the
// server's language): the code and the text; empty when no server sent one.
struct ServerError {
    QString code;
    QString text;
};

ServerError serverErrorIn(const QString& libpqText) {
    static const QRegularExpression line(QStringLiteral(R"re(\S+:  ([0-9A-Z]{5}): ([^\n]*))re"));
    const QRegularExpressionMatch m = line.match(libpqText);
    if (!m.hasMatch())
        return {};
    return {m.captured(1), m.captured(2).trimmed()};
}

// What a refusal without the server's own error shows: libpq's last line (a TLS refusal, a password asked for).
QString lastLine(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? text : lines.last().trimmed();
}

}  // namespace

PGconn* connectServer(const QByteArray& connInfo, const QString& server, const QString& user, const QString& errorLog) {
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
    PQfinish(conn);
    appendErrorLog(errorLog, QStringLiteral("%1: %2").arg(server, text));

    const ServerError said = serverErrorIn(text);
    if (said.code == QLatin1String("3D000"))
        throw EngineError(messages::serverNoDatabase(server), EngineError::Kind::Unwritable, text);
    // 57P03: the server is starting or stopping; as good as not there yet.
    const bool refused = !timedOut && said.code != QLatin1String("57P03") &&
                         (!said.code.isEmpty() || passwordAsked || serverAnswered(step));
    if (!refused)
        throw EngineError(messages::serverUnreachable(server), EngineError::Kind::Unwritable, text);
    throw EngineError(messages::serverRefusedWorkstation(server, user, said.text.isEmpty() ? lastLine(text) : said.text),
                      EngineError::Kind::Unwritable, text);
}

}  // namespace db
