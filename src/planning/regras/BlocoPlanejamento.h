#pragma once

#include "common/BlocoSessao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace common {
class PrincDataSets;
class Sessao;
}  // namespace common

namespace planning {

// The planning's shared datasets, reached as `sessao.Planejamento().QryPlanejAux`: the planned agents and
// exams of the current workplace and the queries the planning wizard and the PPP history share. Declared in
// Registros.cpp.
class BlocoPlanejamento : public common::BlocoSessao {
public:
    explicit BlocoPlanejamento(common::Sessao& sessao);
    static BlocoPlanejamento& De(common::PrincDataSets& sessao);

    db::Table TbAgRiscoPAux;
    db::Table TbPerExamPAux;
    db::Query QryAgRiscoPAux;
    db::Query QryPlanejAux;
    db::Table TbEPIAgAux;

    db::DataSource DtsAgRiscoPAux;
    db::DataSource DataSource1;
};

// Makes the planning's block and hands it to the session.
void InstalaBloco(common::Sessao& sessao);

}  // namespace planning
