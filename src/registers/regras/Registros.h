#pragma once

#include <vector>

#include "common/Programa.h"
#include "common/Registros.h"

// The registers' shared tables (the providers' too, which the session keeps for the reports' letterhead) and
// registers (with their delete rules), as the session and the register procedure read them; the program
// assembles them with the other subsystems' (programa::Programa).
namespace registers {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas();
std::vector<common::Registro> registros();
// What the program's assembly takes from the registers: the two above and the registers' block.
common::Subsistema subsistema();

}  // namespace registers
