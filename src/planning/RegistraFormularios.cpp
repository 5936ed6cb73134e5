#include "planning/RegistraFormularios.h"

#include <stdexcept>

#include "common/FabricasFormularios.h"
#include "common/NovDtaPlanej.h"
#include "common/Sessao.h"
#include "planning/UCliAcoesMet.h"
#include "planning/UNovDtaPlanej.h"
#include "planning/UPLPCMSO.h"
#include "planning/UPerExamp.h"
#include "planning/UPlanejFuncaoST.h"
#include "planning/USetorRi.h"
#include "planning/USetores.h"
#include "platform/ui/Context.h"
#include "platform/ui/OpenForms.h"

namespace planning {

namespace {

// The level dialogs work on the planning the wizard has open: they are opened only from it.
ContextoPlanejamento& ContextoDoAssistente(common::Sessao& s) {
    auto* assistente = dynamic_cast<TFrmPlanejPCMSO*>(s.Formularios().find(QStringLiteral("FrmPlanejPCMSO")));
    if (!assistente)
        throw std::logic_error("a planning dialog opened without the planning wizard");
    return assistente->Contexto();
}

}  // namespace

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    // The planning date dialog (company and workplace forms, attendance, cheques).
    fabricas.Registra(QString::fromLatin1(common::FormularioNovDtaPlanej), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovDtaPlanej>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPlanejPCMSO"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanejPCMSO>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmPerExamp"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPerExamp>(s.Contexto(), s, ContextoDoAssistente(s));
    });
    fabricas.Registra(QStringLiteral("FrmPlanejFuncaoST"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanejFuncaoST>(s.Contexto(), s, ContextoDoAssistente(s));
    });
    fabricas.Registra(QStringLiteral("FrmCliAcoesMet"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCliAcoesMet>(s.Contexto(), s, ContextoDoAssistente(s));
    });
    // The sector register (entry 16) and its risk dialog, which the attendance opens on its own risks.
    fabricas.Registra(QStringLiteral("FrmSetores"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmSetores>(s.Contexto(), s);
    });
    fabricas.Registra(QString::fromLatin1(common::FormularioSetorRi), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmSetorRi>(s.Contexto(), s);
    });
}

}  // namespace planning
