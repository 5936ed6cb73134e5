/*
 * Records an agent's removal against the employees who left while exposed to it. It lists those
 * leavers for the planning key's client, post, sector, function, risk and agent. It holds them in
 * `seguros`, then writes the removal, ending at `fim`, in the session's DBConecDBVesk2
 * transaction.
 */
#include "care/regras/RemocaoNosDesligamentos.h"

#include <QList>

#include "care/regras/RegistroDesligamento.h"
#include "common/Sessao.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/ExpostosSeguros.h"
#include "platform/db/Connection.h"

namespace care {

void RegistraRemocaoNosDesligamentos(common::Sessao& sessao, planning::FuncionariosSeguros& seguros,
                                     const planning::ChavePlanejamento& chave, const QDate& fim) {
    db::Database& banco = sessao.Banco();
    const QList<int> desligados = DesligadosComAgente(banco, chave.CodCli, chave.CodPosto, chave.CodSetor,
                                                            chave.CodFuncao, chave.CodRisco, chave.CodAgRisco);
    // No leaver matched: nobody is held and nothing is written.
    if (desligados.isEmpty())
        return;
    // Held before the write, so the removal is written only for employees already held.
    seguros.Segura(desligados);
    RegistraRemocaoAgente(banco, sessao.DBConecDBVesk2.transaction(), chave.CodCli, chave.CodPosto, chave.CodSetor,
                                chave.CodFuncao, chave.CodRisco, chave.CodAgRisco, fim);
}

}  // namespace care
