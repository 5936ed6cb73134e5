#include "reports/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "reports/UImpressao.h"

namespace reports {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    fabricas.UsaImpressao(&impressao);
    fabricas.Registra(QStringLiteral("FrmImpressao"), [&impressao](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmImpressao>(s.Contexto(), s, &impressao);
    });
}

const QStringList& RelatoriosPorVir() {
    static const QStringList nomes{
        QStringLiteral("TQRLFrmFunc_Cobr"),      QStringLiteral("TQRListFormFunciona"),
        QStringLiteral("TQRListFrmFunc_Afastados"), QStringLiteral("TQRListFrmExame_Realiz"),
        QStringLiteral("TQRListFrmExame_Custo"), QStringLiteral("TQRLabelFormCarteira"),
        QStringLiteral("TQRListFrmPPRA"),        QStringLiteral("TQRListFrmReconhPPRA"),
        QStringLiteral("TQRListFrmAcoesMet"),    QStringLiteral("TQRListFrmEntrega_EPI"),
        QStringLiteral("TQRListFrmPCMSO2"),      QStringLiteral("TQRListFrmPCMSO"),
        QStringLiteral("TFrmConvoca"),           QStringLiteral("TQRListFormFClinica"),
        QStringLiteral("TQRListFormSolicEx"),    QStringLiteral("TQRListFormAso"),
        QStringLiteral("TQRListFrmDem_NTEP"),
    };
    return nomes;
}

}  // namespace reports
