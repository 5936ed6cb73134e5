#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

namespace db {

// Connects a workstation to its server database (`connInfo`, libpq's connection string, whose connect_timeout
// it keeps for each address tried). When it cannot, it throws EngineError (Kind::Unwritable, libpq's whole text
// in detail() and in `errorLog`) saying what the connection met, told apart by what libpq reports: the step it
// failed at, the server's error code, whether a password was asked for, and the few texts of libpq's own that
// name a peer not speaking the server's protocol (read untranslated); never by the server's words, which its
// language translates:
// - no server answered (no socket, no route, nothing listening, a timeout): the server cannot be reached;
// - something else answered (a web server, SSH): no database server answers at that address;
// - the database named is not on the server: that;
// - the server asked for a password and this workstation has none to send: that no password was given;
// - a server answered and refused this workstation (pg_hba.conf, TLS, the role, the password): the server's
//   own text, whole, with where to look.
// `server` names it in the messages ("vesk em servidor:5432"), `user` is the role asked for.
PGconn* connectServer(const QByteArray& connInfo, const QString& server, const QString& user, const QString& errorLog);

}  // namespace db
