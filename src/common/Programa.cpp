#include "common/Programa.h"

#include <algorithm>

namespace common {

std::vector<TabelaCompartilhada> Programa::Tabelas() const {
    std::vector<TabelaCompartilhada> todas;
    for (const Subsistema& s : subsistemas)
        if (s.tabelas)
            for (TabelaCompartilhada& t : s.tabelas())
                todas.push_back(std::move(t));
    return todas;
}

std::vector<Registro> Programa::Registros() const {
    std::vector<Registro> todos;
    for (const Subsistema& s : subsistemas)
        if (s.registros)
            for (Registro& r : s.registros())
                todos.push_back(std::move(r));
    // The register procedure and the tree look entries up in this order; second views keep theirs, last.
    std::stable_sort(todos.begin(), todos.end(), [](const Registro& a, const Registro& b) {
        if ((a.entrada < 0) != (b.entrada < 0))
            return b.entrada < 0;
        return a.entrada >= 0 && a.entrada < b.entrada;
    });
    return todos;
}

}  // namespace common
