#pragma once

#include <vector>

#include "common/Programa.h"
#include "common/Registros.h"

// The planning's shared tables, as the session reads them; the program assembles them with the other
// subsystems' (programa::Programa). The planning has no register of the generic procedure.
namespace planning {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas();
// What the program's assembly takes from the planning: its shared tables and its block.
common::Subsistema subsistema();

}  // namespace planning
