#include "planning/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "planning/UPLPCMSO.h"
#include "platform/ui/Context.h"

namespace planning {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    fabricas.Registra(QStringLiteral("FrmPlanejPCMSO"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanejPCMSO>(s.Contexto(), s);
    });
}

}  // namespace planning
