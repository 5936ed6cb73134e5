#pragma once

#include <QString>

#include <vector>

#include "common/Programa.h"
#include "common/Registros.h"

// The catalogs' shared tables and registers (with their delete rules), as the session and the register
// procedure read them; the program assembles them with the other subsystems' (programa::Programa).
namespace catalogs {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas();
std::vector<common::Registro> registros();
// What the program's assembly takes from the catalogs: the two above and the catalogs' block.
common::Subsistema subsistema();

// The filters that keep the exam register to exams (codes zero and above) and the services to theirs.
QString FiltroExames();
QString FiltroServicos();

}  // namespace catalogs
