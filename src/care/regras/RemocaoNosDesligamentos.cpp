#include "planning/RemocaoNosDesligamentos.h"

#include <QList>

#include "care/regras/RegistroDesligamento.h"
#include "common/Sessao.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/ExpostosSeguros.h"
#include "platform/db/Connection.h"

namespace planning {

void RegistraRemocaoNosDesligamentos(common::Sessao& sessao, FuncionariosSeguros& seguros, const ChavePlanejamento& chave,
                                     const QDate& fim) {
    db::Database& banco = sessao.Banco();
    const QList<int> desligados = care::DesligadosComAgente(banco, chave.CodCli, chave.CodPosto, chave.CodSetor,
                                                            chave.CodFuncao, chave.CodRisco, chave.CodAgRisco);
    if (desligados.isEmpty())
        return;
    seguros.Segura(desligados);
    care::RegistraRemocaoAgente(banco, sessao.DBConecDBVesk2.transaction(), chave.CodCli, chave.CodPosto, chave.CodSetor,
                                chave.CodFuncao, chave.CodRisco, chave.CodAgRisco, fim);
}

}  // namespace planning
