#pragma once

#include <QString>

class QLineEdit;
namespace db {
class Table;
}
namespace ui {
class DBEdit;
}

// The code lookups behind the "code and its description" pairs of every form, and the small table and edit
// helpers that go with them. Key lookups read through the main window's scratch table TbAux (pointed at the
// caller's table file, so the caller's own cursor never moves) and leave it closed; the SQL lookup runs in
// QryAux on the caller's table's connection and gives the query back to the alias. A refused code ends the
// operation with its message and the silent abort, the focus on the edit to correct.
namespace common {

class Sessao;

// `codigo` is the typed code as text. Empty: the description is cleared, and when `obrigatorio` the code
// edit takes the focus and the operation ends with the required-field message. Not found: the code edit
// takes the focus and the operation ends with "código não encontrado. Favor digitar novamente!", the
// description keeping its text. Found: the description edit shows `campoDescricao`. True when found or
// left empty.
bool BuscaCodigoDBEdit(Sessao& sessao, const db::Table& tabela, const QString& campoDescricao,
                       const QString& indices, const QString& codigo, QLineEdit* descricao, ui::DBEdit* edCodigo,
                       bool obrigatorio);
// The same for a plain code edit (note the order: code edit, then description).
bool BuscaCodigoEdit(Sessao& sessao, const db::Table& tabela, const QString& campoDescricao, const QString& indices,
                     const QString& codigo, QLineEdit* edCodigo, QLineEdit* descricao, bool obrigatorio);

// `select` names the typed code by the parameter :CODIGO ("select CodUsuario, Nome from Usuarios where
// TipoUsuario = 'M' and CodUsuario = :CODIGO"); the code must be a whole number and is bound, never written
// into the statement. No row (or a code that is no number): the description is cleared, the plain code
// edit takes the focus when it holds text, else the data-aware one, and the operation ends with "código não
// encontrato. Favor digitar novamente!". A row: the description edit shows `campoDescricao`.
bool BuscaCodigoSQL(Sessao& sessao, const db::Table& tabela, const QString& select, const QString& codigo,
                    const QString& campoDescricao, ui::DBEdit* dbCodigo, QLineEdit* edCodigo, QLineEdit* descricao);

// `campo` of the row whose key is `chave`, as text; empty when no row has it.
QString BuscaCampo(Sessao& sessao, const db::Table& tabela, const QString& campo, const QString& indices,
                   const QString& chave);
// True when a row has the key; then, with `aborta`, the message (user prefix) and the silent abort.
bool ExisteChave(Sessao& sessao, const db::Table& tabela, const QString& chave, const QString& indices,
                 const QString& mensagem, bool aborta);
// Opens the register of tree entry `entrada` in edit mode on the row of `tabela` with that key (nothing when
// the key is absent). `tabela` is left closed, with its former index field names.
void EditaPorChave(Sessao& sessao, db::Table& tabela, const QString& indices, const QString& chave, int entrada);
// The login name of the user with that code (TabUsuariosAux moves to it); empty below 1 or when absent.
QString NomeUsuarioCod(Sessao& sessao, int codigo);

// Re-points a table: range cancelled, closed, filter off and cleared, file and index set, opened.
void AbreTabela(const QString& nome, const QString& indices, db::Table& tabela);
// Range cancelled, closed, index field names and filter cleared.
void FechaTabela(db::Table& tabela);

// An edit showing nothing, only blanks or only the empty date mask "  /  /    " takes the focus and ends
// the operation with "é obrigatório o preenchimento " + `complemento` ("da Descrição.").
void ValidaCampoObrig(Sessao& sessao, QLineEdit* edit, const QString& complemento);

// Enabled: window colours, editable, in the tab order. Disabled: button-face background, blue text,
// read-only, out of the tab order.
void HabilitaDBEdit(QLineEdit* edit, bool habilita);

}  // namespace common
