#pragma once

#include <vector>

#include "common/Registros.h"
#include "platform/db/Schema.h"

namespace common {

class Sessao;

// What a subsystem's rules give the session: the shared tables they declare, their registers (with their delete
// rules) and the installation of the block that holds their tables.
struct Subsistema {
    std::vector<TabelaCompartilhada> (*tabelas)() = nullptr;
    std::vector<Registro> (*registros)() = nullptr;
    void (*instalaBloco)(Sessao&) = nullptr;
};

// The program a session runs: the data folder's schema and the subsystems, lowest first. The shell's program
// schema assembles it (programa::Programa).
struct Programa {
    db::Schema schema;
    std::vector<Subsistema> subsistemas;

    // Every subsystem's shared tables, in the subsystems' order.
    std::vector<TabelaCompartilhada> Tabelas() const;
    // Every register by entry number, second views (entry -1) last.
    std::vector<Registro> Registros() const;
};

}  // namespace common
