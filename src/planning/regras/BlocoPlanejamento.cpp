/*
 * Builds the planning's session block. The constructor names the two auxiliary queries, points
 * both at the session's DBConecDBVesk2 connection, and binds each data source to its dataset. De
 * reaches the block through PrincDataSets, and InstalaBloco hands a new block to the session.
 */
#include "planning/regras/BlocoPlanejamento.h"

#include <memory>

#include "common/Sessao.h"

namespace planning {

BlocoPlanejamento::BlocoPlanejamento(common::Sessao& sessao) {
    QryAgRiscoPAux.Name = QStringLiteral("QryAgRiscoPAux");
    QryPlanejAux.Name = QStringLiteral("QryPlanejAux");
    QryAgRiscoPAux.SetDatabaseName(&sessao.DBConecDBVesk2);
    QryPlanejAux.SetDatabaseName(&sessao.DBConecDBVesk2);
    DtsAgRiscoPAux.SetDataSet(&QryAgRiscoPAux);
    DataSource1.SetDataSet(&TbAgRiscoPAux);
    DtsAgRiscoPAux.setObjectName(QStringLiteral("DtsAgRiscoPAux"));
    DataSource1.setObjectName(QStringLiteral("DataSource1"));
}

BlocoPlanejamento& BlocoPlanejamento::De(common::PrincDataSets& sessao) { return sessao.Planejamento(); }

void InstalaBloco(common::Sessao& sessao) { sessao.Instala(std::make_unique<BlocoPlanejamento>(sessao)); }

}  // namespace planning
