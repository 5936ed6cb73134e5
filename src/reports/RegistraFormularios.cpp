/*
 * Registers the printing form and the report and document factories under their names, after
 * handing the registry the program's printing. Most reports go through registraDaEmpresa, which
 * builds a fresh report from the session and the options on each request. The badge labels are
 * built from the session alone, fed the chosen company's query, and opened before being returned.
 * GeraDocPPRA and GeraDocPCMSO are registered as documents: they run on request and return no
 * form.
 */
#include "reports/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/GeraDocWord.h"
#include "reports/QRLFrmFunc_Cobr.h"
#include "reports/QRListFrmExame_Custo.h"
#include "reports/QRListFrmExame_Realiz.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "reports/UImpressao.h"
#include "reports/UPAcoesMet.h"
#include "reports/UPEntrega_EPI.h"
#include "reports/UPFuncio.h"
#include "reports/UPPCMSO.h"
#include "reports/UPPCMSO2.h"
#include "reports/UPPPPRA.h"
#include "reports/UPPPRA.h"
#include "reports/UPSPPRA.h"
#include "reports/UPReconh_PPRA.h"
#include "reports/UPAso.h"
#include "reports/UPAso_Pers.h"
#include "reports/UPAudio.h"
#include "reports/UPEncMed.h"
#include "reports/UPPPP.h"
#include "reports/UPExClin.h"
#include "reports/UPReceit.h"

namespace reports {

namespace {

// F must be constructible from (Sessao&, const OpcoesRelatorio&) and convert to a FormRelatorio
// pointer; the registered name is passed separately and need not match F.
template <class F>
void registraDaEmpresa(common::FabricasFormularios& fabricas, const char* nome) {
    fabricas.RegistraRelatorio(QString::fromLatin1(nome),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o)
                                   -> std::unique_ptr<common::FormRelatorio> { return std::make_unique<F>(s, o); });
}

}  // namespace

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    // The FrmImpressao factory keeps a reference to impressao, so the Printing object must outlive
    // the registry's use of it.
    fabricas.UsaImpressao(&impressao);
    fabricas.Registra(QStringLiteral("FrmImpressao"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmImpressao>(s.Contexto(), s, &impressao);
    });
    // The company form's employee reports.
    registraDaEmpresa<TQRLFrmFunc_Cobr>(fabricas, "TQRLFrmFunc_Cobr");
    registraDaEmpresa<TQRListFrmExame_Realiz>(fabricas, "TQRListFrmExame_Realiz");
    registraDaEmpresa<TQRListFrmFunc_Afastados>(fabricas, "TQRListFrmFunc_Afastados");
    registraDaEmpresa<TQRListFrmExame_Custo>(fabricas, "TQRListFrmExame_Custo");
    // The planning documents of the company and of the open workplace.
    registraDaEmpresa<TQRListFrmReconhPPRA>(fabricas, "TQRListFrmReconhPPRA");
    registraDaEmpresa<TQRListFrmPCMSO>(fabricas, "TQRListFrmPCMSO");
    registraDaEmpresa<TQRListFrmAcoesMet>(fabricas, "TQRListFrmAcoesMet");
    registraDaEmpresa<TQRListFrmPCMSO2>(fabricas, "TQRListFrmPCMSO2");
    registraDaEmpresa<TQRListFrmPPRA>(fabricas, "TQRListFrmPPRA");
    // The small planning documents: employee lists, delivery receipts, the PPRA request, the EPI sheet.
    registraDaEmpresa<TQRListFormFunciona>(fabricas, "TQRListFormFunciona");
    registraDaEmpresa<TQRListFormProtocPPRA>(fabricas, "TQRListFormProtocPPRA");
    registraDaEmpresa<TQRListFormSolicitPPRA>(fabricas, "TQRListFormSolicitPPRA");
    registraDaEmpresa<TQRListFrmEntrega_EPI>(fabricas, "TQRListFrmEntrega_EPI");
    fabricas.RegistraDocumento(QStringLiteral("GeraDocPPRA"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) { GeraDocPPRA(s, o); });
    fabricas.RegistraDocumento(QStringLiteral("GeraDocPCMSO"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o) { GeraDocPCMSO(s, o); });
    // Unlike the other reports, the badge form takes only the session. Its query must be filled
    // from o.CodCli and opened through Abre before it is returned.
    fabricas.RegistraRelatorio(QStringLiteral("TQRLabelFormCarteira"),
                               [](common::Sessao& s, const common::OpcoesRelatorio& o)
                                   -> std::unique_ptr<common::FormRelatorio> {
                                   auto f = std::make_unique<TQRLabelFormCarteira>(s);
                                   ConsultaCarteirinhasEmpresa(o.CodCli, f->Query1);
                                   f->Abre();
                                   return f;
                               });
    // The documents of one attendance or employee.
    registraDaEmpresa<TQRListFormAso>(fabricas, "TQRListFormAso");
    registraDaEmpresa<TFrmPAso_Pers>(fabricas, "TFrmPAso_Pers");
    registraDaEmpresa<TQRListFormExamCli>(fabricas, "TQRListFormExamCli");
    registraDaEmpresa<TQRListFormReceitu>(fabricas, "TQRListFormReceitu");
    registraDaEmpresa<TQRListFormEncamMed>(fabricas, "TQRListFormEncamMed");
    registraDaEmpresa<TQRListFrmAudio>(fabricas, "TQRListFrmAudio");
    registraDaEmpresa<TQRListFrmPPP>(fabricas, "TQRListFrmPPP");
}

}  // namespace reports
