/*
 * Registers the care module's forms and reports by name in the factory table, each as a lambda
 * that builds its form or report for a session on request. Most forms are created with only the
 * session's context. The clinical record and the convocation need another form open and return
 * null without it. Both capture `impressao` by reference, so it must outlive the registered
 * factories. Report entries receive the caller's options, which the NTEP statement ignores.
 */
#include "care/RegistraFormularios.h"

#include "care/QRListFormSolicEx.h"
#include "care/QRListFrmDem_NTEP.h"
#include "care/UConvoca.h"
#include "care/UAbsenteismo.h"
#include "care/UAtendim.h"
#include "care/UCIDCNAE.h"
#include "care/UEmpAten.h"
#include "care/UCat.h"
#include "care/UPCat.h"
#include "care/UExamSol.h"
#include "care/UFuncAudio.h"
#include "care/UFClinic.h"
#include "care/FichaClinicaImpressao.h"
#include "care/UPFClini.h"
#include "care/UPFClini_FrentePers.h"
#include "care/UNovAtend.h"
#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "platform/report/Printing.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace care {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    fabricas.Registra(QStringLiteral("FrmNovAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmNovAtend>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmAtend>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmExameSolic"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmExameSolic>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmFuncAudio"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmFuncAudio>(s.Contexto(), s);
    });
    // The clinical record works on the attendance form's record: it opens only over that form.
    fabricas.Registra(QStringLiteral("FrmFClinica"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        // Looks up the open attendance form by name; if it is not open, the factory returns null
        // and no form is built.
        auto* atendimento = s.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend"));
        if (!atendimento)
            return nullptr;
        return ui::Form::create<TFrmFClinica>(s.Contexto(), s, *atendimento, &impressao);
    });
    // The front asked for by name (blank records of the company form, the employee form's employee) in the
    // provider's layout, its mode by the caller's variant; the customised front by its own name.
    fabricas.RegistraRelatorio(QStringLiteral("TQRListFormFClinica"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) {
                                   // Both front names build through CriaFrenteFichaClinica: false
                                   // selects the provider's layout, and the next entry passes true
                                   // for the customised front.
                                   return CriaFrenteFichaClinica(s, o, false);
                               });
    fabricas.RegistraRelatorio(QStringLiteral("TQRFrmFrente_Pers"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) {
                                   return CriaFrenteFichaClinica(s, o, true);
                               });
    fabricas.Registra(QStringLiteral("FrmCIDCNAE"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCIDCNAE>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmAbsenteismo"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmAbsenteismo>(s.Contexto(), s);
    });
    fabricas.RegistraRelatorio(QStringLiteral("TQRListFrmDem_NTEP"),
                               [](common::Sessao& s, const common::OpcoesRelatorio&)
                                   -> std::unique_ptr<common::FormRelatorio> {
                                   // The options are ignored; the activity comes from the session
                                   // alone.
                                   return std::make_unique<TQRListFrmDem_NTEP>(s);
                               });
    fabricas.Registra(QStringLiteral("FrmEmpAtend"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmEmpAtend>(s.Contexto(), s);
    });
    fabricas.Registra(QStringLiteral("FrmCat"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmCat>(s.Contexto(), s);
    });
    // The convocation works on the company shown in the company form: it opens only over that form.
    fabricas.Registra(QStringLiteral("FrmConvoca"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        // Looks up the open company form by name; without it the factory returns null, and
        // otherwise the convocation is built over that company.
        auto* empresa = s.Formularios().as<common::FormularioEmpresa>(QStringLiteral("FrmClientes"));
        if (!empresa)
            return nullptr;
        return ui::Form::create<TFrmConvoca>(s.Contexto(), s, *empresa, &impressao);
    });
    fabricas.RegistraRelatorio(QStringLiteral("TQRListFormSolicEx"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
                                   // The request report reads the variant, exam kind, client code
                                   // and work table from the options.
                                   return std::make_unique<TQRListFormSolicEx>(s, o);
                               });
    fabricas.RegistraRelatorio(QStringLiteral("TQRListFrmPCat"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
                                   // The options are passed on unchanged to the PCat report.
                                   return std::make_unique<TQRListFrmPCat>(s, o);
                               });
}

}  // namespace care
