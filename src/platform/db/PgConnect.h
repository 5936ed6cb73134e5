#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

namespace db {

// Connects a workstation to its server database (`connInfo`, libpq's connection string, whose connect_timeout
// it keeps for each address tried). When it cannot, it throws EngineError (Kind::Unwritable, libpq's whole text
// in detail() and in `errorLog`) saying what the connection met, told apart by what libpq reports, never by the
// words of its texts, which the workstation's and the server's languages translate:
// - no server answered (no socket, no route, nothing listening, a timeout): the server cannot be reached;
// - the database named is not on the server: that;
// - a server answered and refused this workstation (pg_hba.conf, TLS, the role, the password): the server's
//   own text, with where to look.
// `server` names it in the messages ("vesk em servidor:5432"), `user` is the role asked for.
PGconn* connectServer(const QByteArray& connInfo, const QString& server, const QString& user, const QString& errorLog);

}  // namespace db
