#pragma once

#include <QString>

#include <utility>

#include "platform/db/Errors.h"

namespace finance {

// The billing acceptance writes rows of each company it bills that the company's own forms write too: its registry
// extras (the last billing date, the end of the period billed), the additional charges it counts or removes, the
// PPRA instalments it marks billed. One of them held by another workstation (the company form changing it there, or
// another acceptance billing it) refuses the acceptance; the engine's words name only that workstation, these name
// the company first: "A empresa X está em uso em outra estação: " and the engine's words. Same kind, same detail.
db::EngineError EmpresaEmUso(const QString& nomeEmpresa, const db::EngineError& recusa);

// Runs `escrita`, the acceptance's writes on rows of one company; a row of it held elsewhere refuses as EmpresaEmUso
// with the name `nomeEmpresa()` gives (asked only then). Any other failure passes as it came.
template <class Nome, class Escrita>
decltype(auto) EscreveNaEmpresa(Nome&& nomeEmpresa, Escrita&& escrita) {
    try {
        return std::forward<Escrita>(escrita)();
    } catch (const db::EngineError& e) {
        if (e.kind() != db::EngineError::Kind::RecordLocked)
            throw;
        throw EmpresaEmUso(std::forward<Nome>(nomeEmpresa)(), e);
    }
}

}  // namespace finance
