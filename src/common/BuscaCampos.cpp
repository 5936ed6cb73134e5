/*
 * Looks up typed codes for the forms' code/description pairs and offers small table and edit
 * helpers. Key lookups point the session's scratch table TbAux at the caller's table through a
 * scoped TbAuxUso, then search it with FindKey once chaveValida has screened out keys that cannot
 * fit the index's first field. The SQL lookup binds the code as :CODIGO in QryAux, and a scoped
 * guard restores that query afterward. EditaPorChave opens the caller's own table on the key and
 * hands the row to CadastroAcao. Refusals move the focus first, then call
 * sessao.Msg().MsgAbortaUsuario.
 */
#include "common/BuscaCampos.h"

#include <QLineEdit>
#include <QPalette>

#include "common/Mensagens.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"
#include "common/CadastroAcao.h"
#include "common/TbAuxUso.h"
#include "common/Sessao.h"

namespace common {

namespace {

// Compared exactly, so a partly filled date such as "12/  /    " counts as filled.
const QString MascaraDataVazia = QStringLiteral("  /  /    ");

void mostra(QLineEdit* edit, const QString& texto) {
    if (!edit)
        return;
    // Masked edits take their text through SetText rather than setText. A null edit is ignored, so
    // callers may pass no description edit.
    if (auto* mascarado = qobject_cast<ui::MaskEdit*>(edit))
        mascarado->SetText(texto);
    else
        edit->setText(texto);
}

void foca(QWidget* w) {
    if (w)
        w->setFocus();
}

// A typed key that cannot be a value of the order's first field (letters for a numeric code) is a key no
// row has: the lookup answers "not found" instead of failing on the conversion.
bool chaveValida(const db::Table& aux, const QString& chave) {
    // Takes the first name of a ';'-separated list, so "CodExame;Descricao" gives "CodExame". With
    // no index field names, it uses the first field of the first index definition, and with
    // neither, the key is let through.
    QString campo = aux.IndexFieldNames().section(QLatin1Char(';'), 0, 0);
    if (campo.isEmpty()) {
        const QList<db::IndexDef> indices = aux.IndexDefs();
        if (indices.isEmpty() || indices.first().fields.isEmpty())
            return true;
        campo = indices.first().fields.first();
    }
    const db::Field* f = aux.FindField(campo);
    if (!f || chave.trimmed().isEmpty())
        return true;
    switch (f->DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc: {
        bool ok = false;
        // Only integer-typed fields are checked. " 12 " parses after trimming and passes, while
        // "12a" fails and the lookup answers not found; text and other types always pass.
        chave.trimmed().toLongLong(&ok);
        return ok;
    }
    default:
        return true;
    }
}

bool achaChave(db::Table& aux, const QString& chave) { return chaveValida(aux, chave) && aux.FindKey({chave}); }

// The lookup shared by the two edit variants.
bool buscaCodigo(Sessao& sessao, const db::Table& tabela, const QString& campoDescricao, const QString& indices,
                 const QString& codigo, QLineEdit* edCodigo, QLineEdit* descricao, bool obrigatorio) {
    if (codigo.isEmpty()) {
        mostra(descricao, QString());
        if (obrigatorio) {
            foca(edCodigo);
            sessao.Msg().MsgAbortaUsuario(
                QStringLiteral("é obrigatório o preenchimento deste campo. Caso você tenha dúvidas consulte o "
                               "administrador operacional do sistema."));
        }
        return true;
    }
    QString achada;
    bool achou = false;
    {
        // The braces end aux's scope before the not-found message, so TbAux is handed back before
        // any abort.
        TbAuxUso aux(sessao.TbAux, tabela.TableName(), indices);
        achou = achaChave(sessao.TbAux, codigo);
        if (achou)
            achada = sessao.TbAux.FieldByName(campoDescricao).AsString();
    }
    if (!achou) {
        foca(edCodigo);
        sessao.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrado. Favor digitar novamente!"));
    }
    // Reached after a match; a refused code has already ended the operation at the abort above,
    // leaving the description as it was.
    mostra(descricao, achada);
    return true;
}

}  // namespace

bool BuscaCodigoDBEdit(Sessao& sessao, const db::Table& tabela, const QString& campoDescricao,
                       const QString& indices, const QString& codigo, QLineEdit* descricao, ui::DBEdit* edCodigo,
                       bool obrigatorio) {
    return buscaCodigo(sessao, tabela, campoDescricao, indices, codigo, edCodigo, descricao, obrigatorio);
}

bool BuscaCodigoEdit(Sessao& sessao, const db::Table& tabela, const QString& campoDescricao, const QString& indices,
                     const QString& codigo, QLineEdit* edCodigo, QLineEdit* descricao, bool obrigatorio) {
    return buscaCodigo(sessao, tabela, campoDescricao, indices, codigo, edCodigo, descricao, obrigatorio);
}

bool BuscaCodigoSQL(Sessao& sessao, const db::Table& tabela, const QString& select, const QString& codigo,
                    const QString& campoDescricao, ui::DBEdit* dbCodigo, QLineEdit* edCodigo, QLineEdit* descricao) {
    bool numero = false;
    // Only a whole number reaches the query. An empty or non-numeric code such as "abc" skips it
    // and takes the not-found path, so unlike the key lookups, an empty code is refused here.
    const qlonglong valor = codigo.trimmed().toLongLong(&numero);
    QString achada;
    bool achou = false;
    if (numero) {
        ui::WaitCursor espera;
        db::Query& q = sessao.QryAux;
        q.Close();
        // A table with no database of its own falls back to DBVesk2008.
        q.SetDatabaseName(tabela.DatabaseName() ? tabela.DatabaseName() : &sessao.DBVesk2008);
        // Handed back to the alias on every way out, as every helper expects to find it.
        struct Devolve {
            Sessao& sessao;
            ~Devolve() {
                sessao.QryAux.Close();
                sessao.QryAux.SetDatabaseName(&sessao.DBVesk2008);
                sessao.QryAux.SQL.clear();
            }
        } devolve{sessao};
        q.SQL.clear();
        q.SQL << select;
        q.ParamByName(QStringLiteral("CODIGO")).Value = valor;
        q.Open();
        achou = !q.IsEmpty();
        if (achou)
            achada = q.FieldByName(campoDescricao).AsString();
    }
    if (!achou) {
        mostra(descricao, QString());
        // Focus goes to the plain edit only when it holds text; a null or empty one sends it to
        // dbCodigo.
        if (edCodigo && !edCodigo->text().isEmpty())
            foca(edCodigo);
        else
            foca(dbCodigo);
        sessao.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrato. Favor digitar novamente!"));
    }
    mostra(descricao, achada);
    return true;
}

QString BuscaCampo(Sessao& sessao, const db::Table& tabela, const QString& campo, const QString& indices,
                   const QString& chave) {
    TbAuxUso aux(sessao.TbAux, tabela.TableName(), indices);
    if (!achaChave(sessao.TbAux, chave))
        return {};
    return sessao.TbAux.FieldByName(campo).AsString();
}

bool ExisteChave(Sessao& sessao, const db::Table& tabela, const QString& chave, const QString& indices,
                 const QString& mensagem, bool aborta) {
    bool existe = false;
    {
        TbAuxUso aux(sessao.TbAux, tabela.TableName(), indices);
        existe = achaChave(sessao.TbAux, chave);
    }
    if (existe && aborta)
        sessao.Msg().MsgAbortaUsuario(mensagem);
    return existe;
}

void EditaPorChave(Sessao& sessao, db::Table& tabela, const QString& indices, const QString& chave, int entrada) {
    // LimpaTabela runs first, and the old index names are saved before Restaura is built. That way
    // the guard restores the caller's order even if Open or CadastroAcao ends the operation.
    LimpaTabela(tabela);
    const QString anteriores = tabela.IndexFieldNames();
    // Closed with its own order back on every way out, the register's abort included.
    struct Restaura {
        db::Table& t;
        QString indices;
        ~Restaura() {
            t.Close();
            t.SetIndexFieldNames(indices);
        }
    } restaura{tabela, anteriores};
    tabela.SetIndexFieldNames(indices);
    tabela.Open();
    if (achaChave(tabela, chave))
        CadastroAcao(sessao, entrada, CadastroEditar);
}

QString NomeUsuarioCod(Sessao& sessao, int codigo) {
    // Zero and negative codes return empty without opening TabUsuariosAux.
    if (codigo < 1)
        return {};
    db::Table& u = sessao.TabUsuariosAux;
    // Opened on first use and left open for later calls.
    if (!u.Active())
        u.Open();
    if (!u.Locate(QStringLiteral("CodUsuario"), {codigo}))
        return {};
    return u.FieldByName(QStringLiteral("Usuario")).AsString();
}

void AbreTabela(const QString& nome, const QString& indices, db::Table& tabela) {
    ui::WaitCursor espera;
    LimpaTabela(tabela);
    tabela.SetTableName(nome);
    tabela.SetIndexFieldNames(indices);
    tabela.Open();
}

void FechaTabela(db::Table& tabela) {
    ui::WaitCursor espera;
    LimpaTabela(tabela);
    tabela.SetIndexFieldNames(QString());
}

void ValidaCampoObrig(Sessao& sessao, QLineEdit* edit, const QString& complemento) {
    const auto* mascarado = qobject_cast<const ui::MaskEdit*>(edit);
    const QString texto = mascarado ? mascarado->Text() : edit->text();
    if (!texto.trimmed().isEmpty() && texto != MascaraDataVazia)
        return;
    edit->setFocus();
    sessao.Msg().MsgAbortaUsuario(QStringLiteral("é obrigatório o preenchimento ") + complemento);
}

void HabilitaDBEdit(QLineEdit* edit, bool habilita) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, ui::Colors::fromName(habilita ? QStringLiteral("clWindow") : QStringLiteral("clBtnFace")));
    p.setColor(QPalette::Text, ui::Colors::fromName(habilita ? QStringLiteral("clWindowText") : QStringLiteral("clBlue")));
    edit->setPalette(p);
    edit->setReadOnly(!habilita);
    // ClickFocus keeps a disabled edit out of the Tab order while a mouse click can still focus
    // it; setReadOnly stops typing.
    edit->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace common
