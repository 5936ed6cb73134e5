/*
 * Creates the risk dialog by its registered name, hands it the caller's table and origin, and
 * shows it modally.
 */
#include "common/SetorRi.h"

#include <memory>
#include <stdexcept>

#include "common/FormularioPorNome.h"
#include "common/Sessao.h"
#include "platform/ui/Form.h"

namespace common {

int MostraSetorRi(Sessao& sessao, db::Table& riscos, int origem) {
    std::unique_ptr<ui::Form> form = CriaFormulario(sessao, QString::fromLatin1(FormularioSetorRi));
    auto* dialogo = dynamic_cast<DialogoSetorRi*>(form.get());
    // A form under that name that does not implement DialogoSetorRi throws here rather than
    // showing unconfigured.
    if (!dialogo)
        throw std::logic_error("FrmSetorRi does not take a risk table");
    dialogo->Configura(riscos, origem);
    return form->ShowModal();
}

}  // namespace common
