/*
 * Statement helpers built on the session's shared QryAux and on caller-owned queries: the text is
 * replaced, named parameters are bound, and the statement is executed or opened under a wait
 * cursor. ExecutaSQL and ExisteSQL borrow QryAux and leave it closed, back on DBVesk2008 and
 * without text on every way out, engine errors included, so the next helper finds it in the same
 * state. The literal writers only hand their text to the db layer's formatters.
 */
#include "common/SqlHelpers.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "common/Sessao.h"

namespace common {

namespace {

// The text is set before binding, so ParamByName looks up the parameters of this statement, not of
// the previous one.
void preparaTexto(db::Query& query, const QString& sql, const QVariantMap& params) {
    query.Close();
    query.SQL.clear();
    query.SQL << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.ParamByName(it.key()) = it.value();
}

// QryAux at rest: closed, on the alias, without text.
void descansa(Sessao& sessao) {
    sessao.QryAux.Close();
    sessao.QryAux.SetDatabaseName(&sessao.DBVesk2008);
    sessao.QryAux.SQL.clear();
}

}  // namespace

QString TextoSQL(const QString& texto) { return db::sqlText(texto); }

QString NumeroSQL(const QString& numero) { return db::sqlNumber(numero); }

QString DataSQL(const db::Field& campo, const QString& formato) {
    // Only the selector "1" formats a date; any other selector yields an empty string, not NULL.
    if (formato != QLatin1String("1"))
        return {};
    return campo.IsNull() ? QStringLiteral("NULL") : db::sqlDate(campo.AsDate());
}

// For example, O'Brien`s becomes OBriens.
QString RetiraAspas(const QString& texto) {
    QString s = texto;
    s.remove(QLatin1Char('\''));
    s.remove(QLatin1Char('`'));
    return s;
}

// Only Table and Query carry a connection here; any other DataSet kind gives null.
db::Connection* ConexaoDe(const db::DataSet& tabela) {
    if (const auto* t = dynamic_cast<const db::Table*>(&tabela))
        return t->DatabaseName();
    if (const auto* q = dynamic_cast<const db::Query*>(&tabela))
        return q->DatabaseName();
    return nullptr;
}

void ExecutaSQL(Sessao& sessao, const QString& sql, const db::DataSet& tabela, const QVariantMap& params) {
    ui::WaitCursor espera;
    try {
        sessao.QryAux.Close();
        db::Connection* conexao = ConexaoDe(tabela);
        // A null connection falls back to the main alias DBVesk2008.
        sessao.QryAux.SetDatabaseName(conexao ? conexao : &sessao.DBVesk2008);
        preparaTexto(sessao.QryAux, sql, params);
        sessao.QryAux.ExecSQL();
    } catch (...) {
        // The rest state is restored before the error propagates, so a failed statement does not
        // leave QryAux on another connection.
        descansa(sessao);
        throw;
    }
    descansa(sessao);
}

bool ExisteSQL(Sessao& sessao, const QString& sql, const QString& mensagem, const QVariantMap& params) {
    bool existe = false;
    {
        ui::WaitCursor espera;
        try {
            // Unlike ExecutaSQL, this always runs on DBVesk2008, because descansa points QryAux
            // there before the text is set.
            descansa(sessao);
            preparaTexto(sessao.QryAux, sql, params);
            sessao.QryAux.Open();
            existe = !sessao.QryAux.IsEmpty();
        } catch (...) {
            descansa(sessao);
            throw;
        }
        descansa(sessao);
    }
    // The message comes only after the wait-cursor block has closed and QryAux is at rest.
    if (existe && !mensagem.isEmpty())
        sessao.Msg().MsgAbortaUsuario(mensagem);
    return existe;
}

// The caller's query stays open on its own connection; if Open fails, it keeps the new text.
void AbreSQL(db::Query& query, const QString& sql, const QVariantMap& params) {
    ui::WaitCursor espera;
    preparaTexto(query, sql, params);
    query.Open();
}

// Closing and then opening re-executes with the text and parameter values already set.
void ReabreSQL(db::Query& query) {
    ui::WaitCursor espera;
    query.Close();
    query.Open();
}

}  // namespace common
