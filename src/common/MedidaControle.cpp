/*
 * Shows the control-measure dialog, created by its registered name, after handing it the caller's
 * settings.
 */
#include "common/MedidaControle.h"

#include <memory>

#include "common/FormularioPorNome.h"
#include "common/Sessao.h"
#include "platform/ui/Form.h"

namespace common {

int MostraMedidaControle(Sessao& sessao, const MedidaControle& medida) {
    std::unique_ptr<ui::Form> form = CriaFormulario(sessao, QString::fromLatin1(FormularioMedControle));
    // The registered form must accept the settings; a form that does not is a programming error.
    auto* dialogo = dynamic_cast<DialogoMedidaControle*>(form.get());
    if (!dialogo)
        throw std::logic_error("FrmMedControle does not take a measure");
    dialogo->Configura(medida);
    return form->ShowModal();
}

}  // namespace common
