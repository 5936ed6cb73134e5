#include "common/DocumentoPrograma.h"

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace common {

QString RelatorioDoModelo(Sessao& sessao, const QString& relatorio) {
    const bool ppra = relatorio == QLatin1String("TQRListFrmPPRA");
    if (!ppra && relatorio != QLatin1String("TQRListFrmPCMSO2"))
        return relatorio;
    db::Table& prestadora = sessao.TbPrestadoraP;
    if (!prestadora.Active() || prestadora.IsEmpty())
        return relatorio;
    const db::Field* tipo = prestadora.FindField(ppra ? QStringLiteral("TipoPPRA") : QStringLiteral("TipoPCMSO"));
    const QString modelo = tipo ? tipo->AsString().trimmed() : QString();
    if (modelo == QLatin1String("2"))
        return ppra ? QStringLiteral("GeraDocPPRA") : QStringLiteral("GeraDocPCMSO");
    // Only the standard layout ("0", or empty in older rows) is left: a layout this program does not have
    // (the customised "1", or a value only an import could leave) is refused, never printed as another.
    if (!modelo.isEmpty() && modelo != QLatin1String("0"))
        sessao.Msg().MsgAbortaUsuario(ppra ? QStringLiteral("operação abortada. O modelo personalizado do PPRA não está disponível.")
                                           : QStringLiteral("operação abortada. O modelo personalizado do PCMSO não está disponível."));
    return relatorio;
}

}  // namespace common
