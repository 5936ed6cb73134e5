#pragma once

#include <vector>

#include "common/Programa.h"
#include "common/Registros.h"

// The finance's shared tables and registers (with their delete rules), as the session and the register
// procedure read them; the program assembles them with the other subsystems' (programa::Programa).
namespace finance {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas();
std::vector<common::Registro> registros();
// What the program's assembly takes from the finance: the two above and the finance's block.
common::Subsistema subsistema();

}  // namespace finance
