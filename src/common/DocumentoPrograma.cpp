#include "common/DocumentoPrograma.h"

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
    if (tipo && tipo->AsString() == QLatin1String("2"))
        return ppra ? QStringLiteral("GeraDocPPRA") : QStringLiteral("GeraDocPCMSO");
    return relatorio;
}

}  // namespace common
