/*
 * Registers a factory under the name "FrmUsuarios" that builds the users' form from the session's
 * context and the session itself.
 */
#include "common/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/UUsuario.h"
#include "platform/ui/Context.h"

namespace common {

void RegistraFormularios(FabricasFormularios& fabricas) {
    fabricas.Registra(QStringLiteral("FrmUsuarios"), [](Sessao& s) -> std::unique_ptr<ui::Form> {
        // Each call builds a new form, and the caller owns it through the returned pointer.
        return ui::Form::create<TFrmUsuarios>(s.Contexto(), s);
    });
}

}  // namespace common
