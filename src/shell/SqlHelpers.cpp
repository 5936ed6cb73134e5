/*
 * Builds SQL literals and runs statements through the main window's shared auxiliary query QryAux.
 * After ExecutaSQL and ExisteSQL, QryAux is put back at rest (closed, on DBVesk2008, with no
 * text), also when the statement throws, and the exception is passed on. AbreSQL and ReabreSQL act
 * on a query the caller owns and leave it open.
 */
#include "shell/SqlHelpers.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "shell/UPrinc.h"

namespace shell {

namespace {

// The query is closed first so its text and parameters are replaced on a closed query. Parameters
// are bound by name after the text is set, so each key must name a parameter in that text.
void preparaTexto(db::Query& query, const QString& sql, const QVariantMap& params) {
    query.Close();
    query.SQL.clear();
    query.SQL << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.ParamByName(it.key()) = it.value();
}

// QryAux at rest: closed, on the alias, without text.
void descansa(TFrmPrinc& frm) {
    frm.QryAux.Close();
    frm.QryAux.SetDatabaseName(&frm.DBVesk2008);
    frm.QryAux.SQL.clear();
}

}  // namespace

QString TextoSQL(const QString& texto) { return db::sqlText(texto); }

QString NumeroSQL(const QString& numero) { return db::sqlNumber(numero); }

// Gives an empty string unless formato is "1". A null field then gives the bare word NULL,
// unquoted.
QString DataSQL(const db::Field& campo, const QString& formato) {
    if (formato != QLatin1String("1"))
        return {};
    return campo.IsNull() ? QStringLiteral("NULL") : db::sqlDate(campo.AsDate());
}

// Removes both quote kinds rather than escaping them, e.g. "D'Avila" becomes "DAvila".
QString RetiraAspas(const QString& texto) {
    QString s = texto;
    s.remove(QLatin1Char('\''));
    s.remove(QLatin1Char('`'));
    return s;
}

// Only a Table or a Query carries a connection. Any other dataset gives nullptr, and ExecutaSQL
// then falls back to DBVesk2008.
db::Connection* ConexaoDe(const db::DataSet& tabela) {
    if (const auto* t = dynamic_cast<const db::Table*>(&tabela))
        return t->DatabaseName();
    if (const auto* q = dynamic_cast<const db::Query*>(&tabela))
        return q->DatabaseName();
    return nullptr;
}

// The statement runs on the same connection as the dataset passed in.
void ExecutaSQL(TFrmPrinc& frm, const QString& sql, const db::DataSet& tabela, const QVariantMap& params) {
    ui::WaitCursor espera;
    try {
        frm.QryAux.Close();
        db::Connection* conexao = ConexaoDe(tabela);
        frm.QryAux.SetDatabaseName(conexao ? conexao : &frm.DBVesk2008);
        preparaTexto(frm.QryAux, sql, params);
        frm.QryAux.ExecSQL();
    } catch (...) {
        descansa(frm);
        throw;
    }
    descansa(frm);
}

// The wait cursor lives in an inner scope, so it is gone before the message appears. A row is only
// reported as a message when mensagem is non-empty; with an empty message the caller just gets the
// result.
bool ExisteSQL(TFrmPrinc& frm, const QString& sql, const QString& mensagem, const QVariantMap& params) {
    bool existe = false;
    {
        ui::WaitCursor espera;
        try {
            descansa(frm);
            preparaTexto(frm.QryAux, sql, params);
            frm.QryAux.Open();
            existe = !frm.QryAux.IsEmpty();
        } catch (...) {
            descansa(frm);
            throw;
        }
        descansa(frm);
    }
    if (existe && !mensagem.isEmpty())
        frm.Msg().MsgAbortaUsuario(mensagem);
    return existe;
}

// Unlike the QryAux helpers, this leaves the caller's query open with its results.
void AbreSQL(db::Query& query, const QString& sql, const QVariantMap& params) {
    ui::WaitCursor espera;
    preparaTexto(query, sql, params);
    query.Open();
}

// Runs the same text and parameters again, e.g. to pick up rows written since.
void ReabreSQL(db::Query& query) {
    ui::WaitCursor espera;
    query.Close();
    query.Open();
}

}  // namespace shell
