/*
 * Gives the convocation prints their logo and captions. The logo comes from the session's provider
 * table when it is open with a row, otherwise from a query over all providers. Each caption is a
 * label added to a band with its size, weight and alignment set.
 */
#include "care/RelatoriosConvocacao.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace care {

QImage LogoConvocacao(common::Sessao& sessao) {
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return QImage::fromData(atual[QStringLiteral("Logo2")].AsBytes());
    db::Query primeira(&sessao.DBConecDBVesk);
    // The rows are ordered by CodPrestadora, so the lowest code's logo is taken; with no provider
    // at all a null image is returned.
    primeira.SQL = {QStringLiteral("SELECT Logo2 FROM Prestado ORDER BY CodPrestadora")};
    primeira.Open();
    return primeira.IsEmpty() ? QImage() : QImage::fromData(primeira[QStringLiteral("Logo2")].AsBytes());
}

report::Label& RotuloConvocacao(report::Band& banda, const QString& nome, QRectF caixa, const QString& texto,
                                double pontos, bool negrito, Qt::Alignment alinhamento) {
    auto& l = banda.AddLabel(nome, caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    l.Alignment = alinhamento;
    return l;
}

}  // namespace care
