#include "common/MedidaControle.h"

#include <memory>

#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace common {

int MostraMedidaControle(Sessao& sessao, const MedidaControle& medida) {
    const QString nome = QString::fromLatin1(FormularioMedControle);
    if (!sessao.Fabricas().Existe(nome)) {
        EmConstrucao(sessao);
        throw ui::Abort();
    }
    std::unique_ptr<ui::Form> form = sessao.Fabricas().Cria(nome, sessao);
    auto* dialogo = dynamic_cast<DialogoMedidaControle*>(form.get());
    if (!dialogo)
        throw std::logic_error("FrmMedControle does not take a measure");
    dialogo->Configura(medida);
    return form->ShowModal();
}

}  // namespace common
