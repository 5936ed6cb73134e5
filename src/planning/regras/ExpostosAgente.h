#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "planning/regras/HistoricoPPP.h"

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Database;
}

// The employees exposed to a planned agent, as its removal with their PPP history takes them: in a workplace each
// open stay in the function that counts for the PPP (from its start there), in the company each active employee of
// the function (from his start). The clerk is asked about the list read at the click; the history is written for
// the list read again once the removal holds the company, and only when the two are the same: a stay deleted,
// added or ended on another workstation meanwhile refuses the removal, naming it.
namespace planning {

struct ChavePlanejamento;

// The exposed periods a list holds (the session's QryPlanejAux as AbreExpostosFuncao opens it), in its order; the
// list is left on its first row.
QList<PeriodoExposicao> ExpostosDaLista(db::DataSet& lista, bool noPosto);

// What differs between the list the clerk was asked about (`antes`) and the one read now (`agora`) for the
// function of `chave`, one text per period as the clerk knows it ("JOAO (sublocação de 01/01/2025 finalizada em
// 28/02/2026)", "CARLOS (sublocado desde 01/02/2026)"); empty when they hold the same periods.
QStringList MudancasExpostos(common::Sessao& sessao, const ChavePlanejamento& chave, const QList<PeriodoExposicao>& antes,
                             const QList<PeriodoExposicao>& agora);

// The refusal naming them.
QString RecusaExpostosAlterados(const QStringList& mudancas);

// An employee as the refusals name him: his name, or his number when he has none.
QString NomeFuncionario(db::Database& banco, int codCli, int codFunc);

}  // namespace planning
