#include "planning/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/NovDtaPlanej.h"
#include "common/Sessao.h"
#include "planning/UNovDtaPlanej.h"

namespace planning {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    // The planning date dialog (company and workplace forms, attendance, cheques).
    fabricas.Registra(QString::fromLatin1(common::FormularioNovDtaPlanej), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovDtaPlanej>(s.Contexto(), s);
    });
}

}  // namespace planning
