#pragma once

#include <QDate>
#include <QString>

namespace common {
class Sessao;
}

namespace db {
class DataSet;
}

namespace registers {

// The history of a workplace's archived PPRA/PCMSO cycles (PlanPPRA rows under its CodCli and CodPosto).

// Archives the cycle the workplace row holds: the PPRA block when the row plans a PPRA ("0") or its PPRA date
// is not the last one archived, the PCMSO block likewise; written on the workplace's connection (inside its
// transaction). `planejOcupEmpresa` picks which date of the last row counts as the last one archived.
void GravaPlanPPRAPosto(common::Sessao& sessao, const db::DataSet& posto, const QString& planejOcupEmpresa);

// Mode "0" (PPRA date) and "2" (PCMSO date): the PlanejOcup of the archived row of that date, empty when the
// date was never archived.
QString BuscaDataPlanPPRAPosto(common::Sessao& sessao, int codCli, int codPosto, const QString& modo, const QDate& data);

}  // namespace registers
