#include "reports/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "reports/UImpressao.h"

namespace reports {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    fabricas.Registra(QStringLiteral("FrmImpressao"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmImpressao>(s.Contexto(), s, &impressao);
    });
}

}  // namespace reports
