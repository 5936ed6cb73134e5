/*
 * Maps each finance form name to a factory that builds that form for a session, from the session's
 * context and the session itself. Thirteen names are registered. The factories for TFrmCtaRec,
 * TFrmNF, TFrmGerCobr, TFrmGerCnab and TFrmRelat_Financeiro also hand the form the address of the
 * printing passed here, and the other eight take only the session. The string is the name each
 * factory is registered under, so the same form type reached under another name gets its own
 * factory, as "FrmCtaPag.1" does.
 */
#include "finance/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "finance/UCheque.h"
#include "finance/UCtaBanco.h"
#include "finance/UCtaMov.h"
#include "finance/UCtaPag.h"
#include "finance/UCtaOrc.h"
#include "finance/UCtaRec.h"
#include "finance/UGerCobr.h"
#include "finance/UGerCnab.h"
#include "finance/UNF.h"
#include "finance/UPlanoConta.h"
#include "finance/UReaj_Contrato.h"
#include "finance/URelat_Financeiro.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"

namespace finance {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    // The factory returns a std::unique_ptr, so whoever calls it owns the new form. This lambda
    // captures nothing, so it depends only on the session it is given.
    fabricas.Registra(QStringLiteral("FrmCtaBanco"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaBanco>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmCtaPag"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaPag>(s.Contexto(), s);
    });
    // A paid title opened from the movements: the same form over the movement.
    fabricas.Registra(QStringLiteral("FrmCtaPag.1"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        // Same type and arguments as "FrmCtaPag" plus a trailing true; only the name a caller uses
        // decides which of the two it gets.
        return ui::Form::create<TFrmCtaPag>(s.Contexto(), s, true);
    });
    // impressao is captured by reference, not copied, so the printing given to RegistraFormularios
    // must still exist whenever this or any other printing factory runs.
    fabricas.Registra(QStringLiteral("FrmCtaRec"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaRec>(s.Contexto(), s, &impressao);
    });
    fabricas.Registra(QStringLiteral("FrmNF"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNF>(s.Contexto(), s, &impressao);
    });
    fabricas.Registra(QStringLiteral("FrmCheque"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCheque>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmCtaMov"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaMov>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmGerCobr"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmGerCobr>(s.Contexto(), s, &impressao);
    });
    fabricas.Registra(QStringLiteral("FrmCtaOrc"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCtaOrc>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmGerCnab"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmGerCnab>(s.Contexto(), s, &impressao);
    });
    fabricas.Registra(QStringLiteral("FrmReaj_Contrato"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmReaj_Contrato>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmRelat_Financeiro"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmRelat_Financeiro>(s.Contexto(), s, &impressao);
    });
    fabricas.Registra(QStringLiteral("FrmPlanoConta"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmPlanoConta>(s.Contexto(), s);
    });
}

}  // namespace finance
