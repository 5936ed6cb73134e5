#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
class DataSet;
class Field;
class Query;
}  // namespace db

namespace common {

class Sessao;

// Statement helpers shared by every subsystem. New code binds its values (":NAME" parameters passed in
// `params`); the literal writers remain for statements that must be written as text, and write every value
// safely: quotes doubled, a plain decimal number or nothing, dates as the engine stores them.

// 'text' (quotes doubled, blanks kept); NULL when the text is empty or only blanks.
QString TextoSQL(const QString& texto);
// The number with its decimal comma as a point; NULL when empty. Text that is not a plain number is refused
// with an engine error rather than written into a statement.
QString NumeroSQL(const QString& numero);
// With the selector "1": 'yyyy-mm-dd' (the engine's date form), NULL for a null field; other selectors give
// an empty text.
QString DataSQL(const db::Field& campo, const QString& formato = QStringLiteral("1"));
// The text without any ' or ` (free texts shown back in messages and names).
QString RetiraAspas(const QString& texto);

// The connection a table or query works on (null when it has none).
db::Connection* ConexaoDe(const db::DataSet& tabela);

// Runs an action statement on the connection of `tabela` (inside that connection's open transaction, if
// any) through the main window's QryAux, which is put back on the alias with an empty text afterwards, also
// when the statement fails; engine errors reach the caller.
void ExecutaSQL(Sessao& sessao, const QString& sql, const db::DataSet& tabela, const QVariantMap& params = {});
// True when the SELECT returns a row. With a message, a row found ends the operation with that message
// (MsgAbortaUsuario). QryAux is left closed either way.
bool ExisteSQL(Sessao& sessao, const QString& sql, const QString& mensagem, const QVariantMap& params = {});
// Replaces the query's text with the statement (binding `params`) and opens it.
void AbreSQL(db::Query& query, const QString& sql, const QVariantMap& params = {});
// Runs the query again with its current text and parameter values.
void ReabreSQL(db::Query& query);

}  // namespace common
