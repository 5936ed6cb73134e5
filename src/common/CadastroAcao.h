#pragma once


namespace common {

class Sessao;

// Modes of the generic register procedure.
enum ModoCadastro { CadastroNovo = 0, CadastroEditar = 1, CadastroExcluir = 2 };

// The one way a register of the shell is created, edited or deleted, by entry number (the tree node of its
// table) and mode. The register forms are not written yet: every entry answers with the information box
// "Em construção" and ends the caller's operation silently, so that no caller goes on as if a row had been
// saved.
[[noreturn]] void CadastroAcao(Sessao& sessao, int entrada, int modo);

// The box every not-yet-written form shows.
void EmConstrucao(Sessao& sessao);

}  // namespace common
