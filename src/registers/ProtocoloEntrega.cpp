/*
 * Fills the report options from the row's delivery, start and validity dates, picking the PCMSO or
 * PPRA fields by the flag. It then previews the delivery receipt report for that company or
 * workplace.
 */
#include "registers/ProtocoloEntrega.h"

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reports/regras/VarianteProtocolo.h"

namespace registers {

void VisualizaProtocoloPrograma(common::Sessao& sessao, const db::DataSet& linha, int codCli, int codPosto, bool pcmso) {
    // A null field gives an invalid QDate, so that option carries no date.
    const auto data = [&linha](const char* campo) {
        const db::Field& f = linha[QString::fromLatin1(campo)];
        return f.IsNull() ? QDate() : f.AsDate();
    };
    common::OpcoesRelatorio o;
    o.CodCli = codCli;
    o.CodPosto = codPosto;
    // The variant, the three date fields and the title are all chosen by the same flag.
    o.Variante = pcmso ? reports::ProtocoloPCMSO : reports::ProtocoloPPRA;
    o.Entrega = data(pcmso ? "DtaEntPCMSO" : "DtaEntPPRA");
    o.Inicio = data(pcmso ? "DtaPCMSO" : "DtaPPRA");
    o.Fim = data(pcmso ? "DtaValPCMSO" : "DtaValPPRA");
    o.Titulo = pcmso ? common::u("Programa de Controle Médico de Saúde Vovezedezir - PCMSO")
                     : common::u("Programa de Prevenção de Riscos Ambientais - PPRA");
    sessao.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormProtocPPRA"), sessao, common::Destino::Visualizar, o);
}

}  // namespace registers
