#pragma once

namespace common {

class Sessao;

// Modes of the generic register procedure.
enum ModoCadastro { CadastroNovo = 0, CadastroEditar = 1, CadastroExcluir = 2 };

// The one way a register is created, edited or deleted, by entry number (the register declarations) and
// mode. An entry without a register does nothing. Editing shows the register's form over the current row
// (nothing on an empty table); the form's before-edit rule does the rest. A register whose form is not
// written yet, and the new and delete modes until their steps are, answer with the information box
// "Em construção" and end the caller's operation silently, so that no caller goes on as if a row had been
// saved.
void CadastroAcao(Sessao& sessao, int entrada, int modo);

// The box every not-yet-written form shows.
void EmConstrucao(Sessao& sessao);

}  // namespace common
