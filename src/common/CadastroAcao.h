#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace common {

class Sessao;
struct Registro;

// Modes of the generic register procedure.
enum ModoCadastro { CadastroNovo = 0, CadastroEditar = 1, CadastroExcluir = 2 };

// The one way a register is created, edited or deleted, by entry number (the register declarations) and
// mode. An entry without a register does nothing. New: rights at level 3, the register's pre-step, its
// transaction (started or joined), the append and the form. Edit: the form over the current row (nothing
// on an empty table). Delete: CadastroExclui. A register whose form or pre-step dialog is not written yet
// is a programming error (NaoRegistrado) and ends the caller's operation with nothing appended and no
// transaction left open. Whatever way the call ends, the register's table is left in browse and a
// transaction the call started is not left open. A register that works in a transaction, called while
// another form's transaction is open on its connection (a search dialog under a form in edit), runs as a
// unit inside it (PrincDataSets::AbreUnidade): its confirmation leaves everything pending for that form, its
// cancel or failure undoes only its own work.
void CadastroAcao(Sessao& sessao, int entrada, int modo);

// Mode 2: the rights at level 4, the register's tests, then as one unit the preparatory edit, the dependent
// deletes and the row. The unit runs in a transaction of its own, or, inside a transaction already open on
// the connection (another form's), to a mark of it: a failure undoes the unit alone and never commits the
// other form's work.
void CadastroExclui(Sessao& sessao, const Registro& registro);

// The register's right for a mode: new at level 3, delete at level 4 (of the delete's own column when it
// names one), users of type "S" only for the users register; the message and the silent abort otherwise.
void VerificaDireitoRegistro(Sessao& sessao, const Registro& registro, int modo);

// The register's row rule as a filter of its table for the logged user; empty: every row.
QString FiltroLinhas(const Sessao& sessao, const Registro& registro);

// A row outside the register's row rule is refused as a missing right (the message and the silent abort).
void VerificaLinhaRegistro(Sessao& sessao, const Registro& registro, const db::DataSet& linha);



}  // namespace common
