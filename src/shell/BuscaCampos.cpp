/*
 * Looks up codes typed into edits and shows the matching description, using the main window's
 * shared auxiliary table TbAux or query QryAux. The table passed in only supplies a table name or
 * connection. TbAuxUso points TbAux at that table and index for the length of one lookup. QryAux
 * is put back on the DBVesk2008 alias and emptied on every way out. The same key check
 * (chaveValida) guards every FindKey here, so a key of the wrong type reads as "not found". The
 * other helpers open, close or reorder tables, check required fields and style edits as enabled or
 * disabled.
 */
#include "shell/BuscaCampos.h"

#include <QLineEdit>
#include <QPalette>

#include "common/Mensagens.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"
#include "shell/CadastroAcao.h"
#include "shell/TbAuxUso.h"
#include "shell/UPrinc.h"

namespace shell {

namespace {

// What a date MaskEdit with nothing typed reads back; ValidaCampoObrig counts it as empty.
const QString MascaraDataVazia = QStringLiteral("  /  /    ");

// Masked edits are written through SetText so their mask applies; a null edit is ignored.
void mostra(QLineEdit* edit, const QString& texto) {
    if (!edit)
        return;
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
    // The first field of the current order, e.g. "CodCli;Nome" gives "CodCli"; with no order set,
    // the first field of the first index definition is used.
    QString campo = aux.IndexFieldNames().section(QLatin1Char(';'), 0, 0);
    if (campo.isEmpty()) {
        const QList<db::IndexDef> indices = aux.IndexDefs();
        if (indices.isEmpty() || indices.first().fields.isEmpty())
            return true;
        campo = indices.first().fields.first();
    }
    const db::Field* f = aux.FindField(campo);
    // An unknown field or a blank key is left for FindKey to answer.
    if (!f || chave.trimmed().isEmpty())
        return true;
    switch (f->DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc: {
        bool ok = false;
        // E.g. "12A" fails the conversion and counts as not found, while " 12 " passes.
        chave.trimmed().toLongLong(&ok);
        return ok;
    }
    default:
        return true;
    }
}

// The && short-circuits, so FindKey never sees a key its field could not convert.
bool achaChave(db::Table& aux, const QString& chave) { return chaveValida(aux, chave) && aux.FindKey({chave}); }

// The lookup shared by the two edit variants.
bool buscaCodigo(TFrmPrinc& frm, const db::Table& tabela, const QString& campoDescricao, const QString& indices,
                 const QString& codigo, QLineEdit* edCodigo, QLineEdit* descricao, bool obrigatorio) {
    // An empty code clears the description; only a required field then gets the focus and the
    // message.
    if (codigo.isEmpty()) {
        mostra(descricao, QString());
        if (obrigatorio) {
            foca(edCodigo);
            frm.Msg().MsgAbortaUsuario(
                QStringLiteral("é obrigatório o preenchimento deste campo. Caso você tenha dúvidas consulte o "
                               "administrador operacional do sistema."));
        }
        return true;
    }
    QString achada;
    bool achou = false;
    {
        // The block bounds the TbAuxUso, so it ends before any message is shown; the description
        // is read while it is alive.
        TbAuxUso aux(frm.TbAux, tabela.TableName(), indices);
        achou = achaChave(frm.TbAux, codigo);
        if (achou)
            achada = frm.TbAux.FieldByName(campoDescricao).AsString();
    }
    if (!achou) {
        foca(edCodigo);
        frm.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrado. Favor digitar novamente!"));
    }
    // Shows the found description, or clears it when the code was not found.
    mostra(descricao, achada);
    return true;
}

}  // namespace

// Forwards to buscaCodigo; only the order of the arguments and the type of the code edit differ
// from BuscaCodigoEdit.
bool BuscaCodigoDBEdit(TFrmPrinc& frm, const db::Table& tabela, const QString& campoDescricao,
                       const QString& indices, const QString& codigo, QLineEdit* descricao, ui::DBEdit* edCodigo,
                       bool obrigatorio) {
    return buscaCodigo(frm, tabela, campoDescricao, indices, codigo, edCodigo, descricao, obrigatorio);
}

bool BuscaCodigoEdit(TFrmPrinc& frm, const db::Table& tabela, const QString& campoDescricao, const QString& indices,
                     const QString& codigo, QLineEdit* edCodigo, QLineEdit* descricao, bool obrigatorio) {
    return buscaCodigo(frm, tabela, campoDescricao, indices, codigo, edCodigo, descricao, obrigatorio);
}

// `select` must take a CODIGO parameter, bound as a whole number. A code that is not one, e.g.
// "abc", skips the query and is handled as not found.
bool BuscaCodigoSQL(TFrmPrinc& frm, const db::Table& tabela, const QString& select, const QString& codigo,
                    const QString& campoDescricao, ui::DBEdit* dbCodigo, QLineEdit* edCodigo, QLineEdit* descricao) {
    bool numero = false;
    const qlonglong valor = codigo.trimmed().toLongLong(&numero);
    QString achada;
    bool achou = false;
    if (numero) {
        ui::WaitCursor espera;
        db::Query& q = frm.QryAux;
        q.Close();
        // Runs on the table's own connection, or on the DBVesk2008 alias when it has none.
        q.SetDatabaseName(tabela.DatabaseName() ? tabela.DatabaseName() : &frm.DBVesk2008);
        // Handed back to the alias on every way out, as every helper expects to find it.
        struct Devolve {
            TFrmPrinc& frm;
            // A destructor, so it also runs when Open or FieldByName throws.
            ~Devolve() {
                frm.QryAux.Close();
                frm.QryAux.SetDatabaseName(&frm.DBVesk2008);
                frm.QryAux.SQL.clear();
            }
        } devolve{frm};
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
        // The focus goes to the plain edit when it holds text, otherwise to the data-bound edit.
        if (edCodigo && !edCodigo->text().isEmpty())
            foca(edCodigo);
        else
            foca(dbCodigo);
        frm.Msg().MsgAbortaUsuario(QStringLiteral("código não encontrato. Favor digitar novamente!"));
    }
    mostra(descricao, achada);
    return true;
}

// Returns an empty string when the key is not found or cannot be converted.
QString BuscaCampo(TFrmPrinc& frm, const db::Table& tabela, const QString& campo, const QString& indices,
                   const QString& chave) {
    TbAuxUso aux(frm.TbAux, tabela.TableName(), indices);
    if (!achaChave(frm.TbAux, chave))
        return {};
    return frm.TbAux.FieldByName(campo).AsString();
}

bool ExisteChave(TFrmPrinc& frm, const db::Table& tabela, const QString& chave, const QString& indices,
                 const QString& mensagem, bool aborta) {
    bool existe = false;
    {
        TbAuxUso aux(frm.TbAux, tabela.TableName(), indices);
        existe = achaChave(frm.TbAux, chave);
    }
    // With `aborta`, an existing key is what raises the message, as in a duplicate check.
    if (existe && aborta)
        frm.Msg().MsgAbortaUsuario(mensagem);
    return existe;
}

// The table is reopened on `indices`, and the register is opened for editing only when the key is
// found. Restaura closes the table and puts back its previous order on every way out.
void EditaPorChave(TFrmPrinc& frm, db::Table& tabela, const QString& indices, const QString& chave, int entrada) {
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
        CadastroAcao(frm, entrada, CadastroEditar);
}

QString NomeUsuarioCod(TFrmPrinc& frm, int codigo) {
    // Codes below 1 return empty without touching the table, which is opened only on first use.
    if (codigo < 1)
        return {};
    db::Table& u = frm.TabUsuariosAux;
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
    // Leaves the table name set and clears only the order; AbreTabela sets both again.
    tabela.SetIndexFieldNames(QString());
}

void ValidaCampoObrig(TFrmPrinc& frm, QLineEdit* edit, const QString& complemento) {
    const auto* mascarado = qobject_cast<const ui::MaskEdit*>(edit);
    const QString texto = mascarado ? mascarado->Text() : edit->text();
    // A field passes when its trimmed text is not blank and it is not the empty date mask.
    if (!texto.trimmed().isEmpty() && texto != MascaraDataVazia)
        return;
    edit->setFocus();
    frm.Msg().MsgAbortaUsuario(QStringLiteral("é obrigatório o preenchimento ") + complemento);
}

// A disabled edit is read-only, gets the button face colour with blue text, and takes the focus
// only by mouse.
void HabilitaDBEdit(QLineEdit* edit, bool habilita) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, ui::Colors::fromName(habilita ? QStringLiteral("clWindow") : QStringLiteral("clBtnFace")));
    p.setColor(QPalette::Text, ui::Colors::fromName(habilita ? QStringLiteral("clWindowText") : QStringLiteral("clBlue")));
    edit->setPalette(p);
    edit->setReadOnly(!habilita);
    edit->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace shell
