/*
 * Builds the refusal for a company row held by another workstation, naming the company and keeping
 * the engine error's kind and detail.
 */
#include "finance/regras/EmpresaEmUso.h"

#include "common/Utf8.h"

namespace finance {

db::EngineError EmpresaEmUso(const QString& nomeEmpresa, const db::EngineError& recusa) {
    return db::EngineError(common::u("A empresa %1 está em uso em outra estação: %2").arg(nomeEmpresa, recusa.message()),
                           recusa.kind(), recusa.detail());
}

}  // namespace finance
