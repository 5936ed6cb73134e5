#include "common/NovDtaPlanej.h"

#include <memory>
#include <stdexcept>

#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace common {

bool MostraNovDtaPlanej(Sessao& sessao, const NovDtaPlanej& dados) {
    const QString nome = QString::fromLatin1(FormularioNovDtaPlanej);
    if (!sessao.Fabricas().Existe(nome)) {
        EmConstrucao(sessao);
        throw ui::Abort();
    }
    std::unique_ptr<ui::Form> form = sessao.Fabricas().Cria(nome, sessao);
    auto* dialogo = dynamic_cast<DialogoNovDtaPlanej*>(form.get());
    if (!dialogo)
        throw std::logic_error("FrmNovDtaPlanej does not take a planning date");
    dialogo->Configura(dados);
    form->ShowModal();
    return dialogo->Confirmado();
}

}  // namespace common
