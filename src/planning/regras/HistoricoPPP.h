#pragma once

#include <QDate>
#include <QVariantMap>
#include <QList>
#include <QString>

namespace db {
class Connection;
class DataSet;
}

namespace common {
class Sessao;
}

// The employees' exposure history for the PPP (HFUNSTFC with its protective equipment HEPIAG), written from
// the planned agents when an exposure ends: a workplace closed, a function deactivated, employees moved out
// of a sublocation or out of an occupation, an agent removed with its history. Each day of an agent in one period
// is stated once: a write adds only the days no row of that agent in that period covers yet (each stretch a row of
// its own, with the agent's equipment), and existing rows never change, so a repeated call for the same periods
// adds nothing, and one to a later end only the days after the rows there are.
namespace planning {

// One protective equipment of a planned agent (EPIAG).
struct EPIPlanejado {
    int CodEPI = 0;
    QString EficazEPI;
};

// The values the writer gives an exposure row of a planned agent beside its key and dates, from the agent's planned
// row (`planejado`: AGRISCOP's columns by name): TipoMedicao, TipoExposicao, Nocivo, EficazEPC ("1" without an EPC),
// TipoOrigem "0", and each of Intensidade1, Intensidade2, CodTec and CodEPC that has a value. Whatever must tell
// whether a row is the planning's own compares it with these.
QVariantMap ValoresLinhaPlanejada(const QVariantMap& planejado);

// The one writer of the history: the exposure of employee `codFunc`, in the period that began on `inicio`,
// to the planned agent the dataset `agente` stands on (an AGRISCOP row: CodCli, CodPosto, CodSetor,
// CodFuncao, CodRisco, CodAgRisco, DtaInicio, Intensidade1/2, CodTec, TipoMedicao, TipoExposicao, CodEPC,
// EficazEPC, Nocivo), up to `fim`. The agent's start is the later of its DtaInicio (none: the period's) and
// `inicio`; an agent starting on or after `fim` writes nothing, and of the days between only those no row of the
// agent in the period covers are written (a stretch of one day alone too, the day a leaving ends after a row). The rows
// go into the transaction of `conexao` (none: written at once), never committed here. True when a history row was
// added.
bool GravaExposicaoPPP(common::Sessao& sessao, db::Connection& conexao, int codFunc, const QDate& inicio,
                       const QDate& fim, const db::DataSet& agente, const QList<EPIPlanejado>& epis);

// One exposed period: the employee and the day the period began.
struct PeriodoExposicao {
    int CodFunc = 0;
    QDate Inicio;
};
// GravaExposicaoPPP for many periods of the same agent at once: what the employees already have of the
// history is read in one statement per block of employees. The number of history rows added.
int GravaExposicoesPPP(common::Sessao& sessao, db::Connection& conexao, const QList<PeriodoExposicao>& periodos,
                       const QDate& fim, const db::DataSet& agente, const QList<EPIPlanejado>& epis);

// One period of one employee ended on `fim`: the exposure to every agent planned for the company, workplace,
// sector and function of the period whose risk enters the PPP (RISCOS.PPP "0"), each with its planned
// equipment, through GravaExposicaoPPP. A failure ends the operation with the history message and the silent
// abort. The number of history rows added.
int SalvaHistoricoPPP(common::Sessao& sessao, db::Connection& conexao, int codCli, int codFunc, int codPosto, int codSetor,
                      int codFuncao, const QDate& inicio, const QDate& fim);
// True when the period has planned agents of a risk that enters the PPP.
bool ExistemAgentesPPP(common::Sessao& sessao, int codCli, int codPosto, int codSetor, int codFuncao);

// Mode "1": for every sublocation of QryPlanejAux (CodFunc, DtaInicioSub, PPP) that counts for the PPP
// ("0") and started before `fim`, the exposure to every planned agent of QryAgRiscoPAux, with the agent's
// equipment from TbEPIAgAux. Any other mode writes nothing. Afterwards the queries and history tables are
// closed, QryPlanejAux only while the planning wizard is not open (it keeps using it).
void GeraHistoricoPPP(common::Sessao& sessao, db::Connection& conexao, const QString& modo, const QDate& fim);

}  // namespace planning
