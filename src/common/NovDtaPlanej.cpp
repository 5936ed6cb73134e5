/*
 * Shows the planning date dialog, created by its registered name, with the caller's rows, and
 * reports whether it was confirmed.
 */
#include "common/NovDtaPlanej.h"

#include <memory>
#include <stdexcept>

#include "common/FormularioPorNome.h"
#include "common/Sessao.h"
#include "platform/ui/Form.h"

namespace common {

bool MostraNovDtaPlanej(Sessao& sessao, const NovDtaPlanej& dados) {
    std::unique_ptr<ui::Form> form = CriaFormulario(sessao, QString::fromLatin1(FormularioNovDtaPlanej));
    auto* dialogo = dynamic_cast<DialogoNovDtaPlanej*>(form.get());
    if (!dialogo)
        throw std::logic_error("FrmNovDtaPlanej does not take a planning date");
    dialogo->Configura(dados);
    form->ShowModal();
    // The modal result is not used; the dialog itself says whether it was confirmed.
    return dialogo->Confirmado();
}

}  // namespace common
