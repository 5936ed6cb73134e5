#include "care/RegistraFormularios.h"

#include "care/UNovAtend.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"

namespace care {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    fabricas.Registra(QStringLiteral("FrmNovAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovAtend>(s.Contexto(), s);
    });
}

}  // namespace care
