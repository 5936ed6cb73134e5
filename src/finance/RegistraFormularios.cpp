#include "finance/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "finance/UCtaBanco.h"
#include "finance/UPlanoConta.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"

namespace finance {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    (void)impressao;
    fabricas.Registra(QStringLiteral("FrmCtaBanco"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaBanco>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPlanoConta"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanoConta>(s.Contexto(), s);
    });
}

}  // namespace finance
