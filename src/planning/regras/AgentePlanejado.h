#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
}  // namespace db

// A planned agent's copies from the general register and its removal with the exposure history. Statements
// are bound and run on the company's connection, inside its open transaction.
namespace planning {

class ContextoPlanejamento;
struct ChavePlanejamento;

// A new agent's sources, media and routes from the register, then its measures for every risk grade.
void CopiaCatalogoAgente(ContextoPlanejamento& contexto, const ChavePlanejamento& chave);

// The register's exams of the agent that the function does not plan yet, added to the function and to the
// company's covered exams. The number added.
int IncluiExamesAgente(common::Sessao& sessao, const ChavePlanejamento& chave);

// The exposure history of every employee in the session's QryPlanejAux (in a workplace its sub-locations,
// from DtaInicioSub; in the company its employees, from DtaInicio) to the agent the dataset stands on, with its
// protective equipment, up to `fim`. The number of history rows added.
int GravaHistoricoExpostos(common::Sessao& sessao, db::Connection& conexao, const db::DataSet& agente, const QDate& fim);

// Whether a planned agent is measured above its catalog agent's tolerance limit (`Intensidade2` over `Limite`)
// under a risk with exposure (`Exposicao` "0"). An agent with no upper intensity or no limit is not.
bool AgenteAcimaDoLimite(const QString& exposicaoRisco, const QVariant& intensidade2, const QVariant& limite);

}  // namespace planning
