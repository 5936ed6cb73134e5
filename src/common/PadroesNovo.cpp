/*
 * Copies a new row's declared defaults into it: each listed field as text, then the working date
 * and the logged user when flagged.
 */
#include "common/PadroesNovo.h"

#include <QString>

#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"

namespace common {

void AplicaPadroes(Sessao& sessao, db::DataSet& linha, const PadroesNovo& padroes) {
    for (const auto& [campo, valor] : padroes.valores)
        linha[QString::fromUtf8(campo)].SetAsString(QString::fromUtf8(valor));
    if (padroes.dtaCad)
        linha[QStringLiteral("DtaCad")].SetAsDate(sessao.Relogio().today());
    // The user code is read from the current row of the session's TbUsuarioConect.
    if (padroes.usuario)
        linha[QStringLiteral("CodUsuario")].SetAsInteger(sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
}

}  // namespace common
