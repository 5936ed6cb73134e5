#pragma once

#include <QDate>

#include <functional>

namespace common {
class Premissa;
class Sessao;
}  // namespace common

namespace db {
class Table;
}

namespace registers {

// Opens in the session's QryPlanejAux the workplace's sub-locations still open; true when there are any.
bool AbreSublocacoesPosto(common::Sessao& sessao, int codCli, int codPosto);
// Opens in QryAgRiscoPAux the workplace's planned agents whose risk enters the PPP; true when there are any.
bool AbreAgentesPPPPosto(common::Sessao& sessao, int codCli, int codPosto);

// A workplace's close as one unit on its connection: `posto` held first and compared with what the close decided
// on (`premissa`: its final date `fim`, its status, the flags its checks read), refused before any write when
// another workstation changed it; then the PPP history of the open sub-locations (when `geraHistorico`, from the
// two queries above), the end of those sub-locations on `fim` (when `encerraSublocacoes`) and the closed status,
// posted with the company row when it is being edited. Without an open transaction the unit commits on its own;
// inside one it joins it. When a sub-location is held elsewhere, `tentaNovamente` decides: false undoes the whole
// unit and ends the caller's operation (ui::Abort); any other failure undoes it too and reaches the caller.
void GravaFechamentoPosto(common::Sessao& sessao, db::Table& posto, const common::Premissa& premissa, const QDate& fim,
                          bool geraHistorico, bool encerraSublocacoes, const std::function<bool()>& tentaNovamente);

}  // namespace registers
