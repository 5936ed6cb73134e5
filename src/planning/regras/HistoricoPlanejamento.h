#pragma once

#include <QDate>
#include <QString>

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

namespace planning {

// The archive of a company's or workplace's PPRA/PCMSO cycles (PlanPPRA.DB), read in one of its two orders:
// "CodCli;CodPosto;DtaPPRA" or "CodCli;CodPosto;DtaPCMSO" (any other is a programming error). CodPosto 0 is the
// company itself.

// Archives the cycle of `origem` (the company's CliAdAdm row for CodPosto 0, the workplace's PostoTra row
// otherwise) as a new row, on the company's connection (inside its transaction when one is open). The PPRA
// block is copied for a PPRA planning (PlanejOcup "0") or a PPRA date other than the last archived one, the
// PCMSO block for a PCMSO planning ("2") or a PCMSO date other than the last archived one; the last archived
// date follows the source's own planning. A cycle already archived under the same key is refused with the
// engine's message (db::EngineError), nothing written.
void GravaPlanPPRA(common::Sessao& sessao, int codCli, int codPosto, const QString& indices, const db::DataSet& origem);

// The archive lookup; empty text = nothing found.
//  "0", "2": the row of `data` in the given order: its PlanejOcup (not empty = that date is archived);
//  "5": the last row: with a PPRA planning and its PPRA date after `data`, its PPRA validity; with a PCMSO
//       planning and its PCMSO date after `data`, its PCMSO validity ("dd/MM/yyyy");
//  "6": the last row's validity (PPRA or PCMSO by its planning).
QString BuscaDataPlanPPRA(common::Sessao& sessao, int codCli, int codPosto, const QString& indices, const QString& modo,
                          const QDate& data);

}  // namespace planning
