/*
 * Registers factories for the five register forms under their form names. Each factory builds its
 * form in the session's context and passes it the session, so a form is made only when its name is
 * requested.
 */
#include "registers/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/ui/Context.h"
#include "registers/UCliente.h"
#include "registers/UFunciona.h"
#include "registers/UForneced.h"
#include "registers/UPostoTra.h"
#include "registers/UPrestad.h"

namespace registers {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    // Each lambda captures nothing; the returned unique_ptr hands ownership of the new form to
    // whoever calls the factory.
    fabricas.Registra(QStringLiteral("FrmClientes"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmClientes>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmFunciona"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmFunciona>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPrestadora"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPrestadora>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmForneced"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmForneced>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPostoTra"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPostoTra>(s.Contexto(), s);
    });
}

}  // namespace registers
