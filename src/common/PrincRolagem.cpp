// Scroll handlers: forms that show something of the current row outside the data-aware controls. Each asks
// the open-forms registry for its form, so it acts only while that form is open.
#include "common/FormulariosAbertos.h"
#include "common/PrincDataSets.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace common {

void PrincDataSets::TbPostoTraAfterScroll(db::DataSet&) {
    auto* assistente = formularios_.as<AssistentePlanejamento>(QStringLiteral("FrmPlanejPCMSO"));
    if (!assistente || assistente->PaginaAtiva() != 1)  // 1: the workplace page
        return;
    // "0": the workplace's planning is locked, so the button offers to unlock it.
    const bool bloqueado = TbPostoTra[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0");
    assistente->CaptionBloqueioPosto(bloqueado ? QStringLiteral("Desbloquear") : QStringLiteral("Bloquear"));
}

void PrincDataSets::TbFuncionaAfterScroll(db::DataSet&) {
    auto* recepcao = formularios_.as<RecepcaoAtendimento>(QStringLiteral("FrmEmpAtend"));
    if (!recepcao || recepcao->FonteFuncionario().DataSet() != &TbFunciona)
        return;
    recepcao->NomeFuncionario(TbFunciona[QStringLiteral("Nome")].AsString());
}

}  // namespace common
