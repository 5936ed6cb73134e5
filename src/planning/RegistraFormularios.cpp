#include "planning/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/NovDtaPlanej.h"
#include "common/Sessao.h"
#include "planning/UNovDtaPlanej.h"
#include "planning/UPLPCMSO.h"
#include "platform/ui/Context.h"

namespace planning {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    // The planning date dialog (company and workplace forms, attendance, cheques).
    fabricas.Registra(QString::fromLatin1(common::FormularioNovDtaPlanej), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovDtaPlanej>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPlanejPCMSO"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanejPCMSO>(s.Contexto(), s);
    });
}

}  // namespace planning
