#pragma once

#include <QDate>

#include <functional>

namespace common {
class Sessao;
}

namespace db {
class Table;
}

namespace registers {

// Opens in the session's QryPlanejAux the workplace's sub-locations still open; true when there are any.
bool AbreSublocacoesPosto(common::Sessao& sessao, int codCli, int codPosto);
// Opens in QryAgRiscoPAux the workplace's planned agents whose risk enters the PPP; true when there are any.
bool AbreAgentesPPPPosto(common::Sessao& sessao, int codCli, int codPosto);

// A workplace's close as one unit on its connection: the PPP history of the open sub-locations (when
// `geraHistorico`, from the two queries above), the end of those sub-locations on `fim` (when
// `encerraSublocacoes`) and the closed status of `posto`, posted with the company row when it is being
// edited. Without an open transaction the unit commits on its own; inside one it joins it. When a
// sub-location is held elsewhere, `tentaNovamente` decides: false undoes the whole unit and ends the caller's
// operation (ui::Abort); any other failure undoes it too and reaches the caller.
void GravaFechamentoPosto(common::Sessao& sessao, db::Table& posto, const QDate& fim, bool geraHistorico,
                          bool encerraSublocacoes, const std::function<bool()>& tentaNovamente);

}  // namespace registers
