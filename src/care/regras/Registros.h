#pragma once

#include <vector>

#include "common/Programa.h"
#include "common/Registros.h"

// The medical care's shared tables, as the session reads them; the program assembles them with the other
// subsystems' (programa::Programa). Its registers open from the reception desk, not the generic procedure.
namespace care {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas();
// What the program's assembly takes from the medical care: its shared tables and its block.
common::Subsistema subsistema();

}  // namespace care
