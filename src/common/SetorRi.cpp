#include "common/SetorRi.h"

#include <memory>
#include <stdexcept>

#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace common {

int MostraSetorRi(Sessao& sessao, db::Table& riscos, int origem) {
    const QString nome = QString::fromLatin1(FormularioSetorRi);
    if (!sessao.Fabricas().Existe(nome)) {
        EmConstrucao(sessao);
        throw ui::Abort();
    }
    std::unique_ptr<ui::Form> form = sessao.Fabricas().Cria(nome, sessao);
    auto* dialogo = dynamic_cast<DialogoSetorRi*>(form.get());
    if (!dialogo)
        throw std::logic_error("FrmSetorRi does not take a risk table");
    dialogo->Configura(riscos, origem);
    return form->ShowModal();
}

}  // namespace common
