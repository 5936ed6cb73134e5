/*
 * Registers a factory under the CID-10 form name. Each time the name is asked for, the factory
 * builds a TFrmCID10 on the session's context and session.
 */
#include "catalogs/FormulariosCID10.h"

#include <memory>

#include "catalogs/UCID10.h"
#include "common/CID10.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"

namespace catalogs {

void RegistraFormularioCID10(common::FabricasFormularios& fabricas) {
    fabricas.Registra(QString::fromLatin1(common::FormularioCID10), [](common::Sessao& sessao) {
        return ui::Form::create<TFrmCID10>(sessao.Contexto(), sessao);
    });
}

}  // namespace catalogs
