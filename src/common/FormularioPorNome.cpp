/*
 * Creates a registered form by name through the session's factories, and aborts on an unknown
 * name.
 */
#include "common/FormularioPorNome.h"

#include "common/ErroInterno.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace common {

std::unique_ptr<ui::Form> CriaFormulario(Sessao& sessao, const QString& nome) {
    // Checked first, so nothing is built for a name that was never registered.
    if (!sessao.Fabricas().Existe(nome)) {
        NaoRegistrado(sessao, nome);
        throw ui::Abort();
    }
    return sessao.Fabricas().Cria(nome, sessao);
}

}  // namespace common
