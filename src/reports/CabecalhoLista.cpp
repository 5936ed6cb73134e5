/*
 * Builds the page header band that the lists share. The band holds the provider's logo on the
 * left, the heading and an empty period label centred, the date-time and page number on the right,
 * and a rule along the bottom. The logo comes from the session's current provider row, else from
 * the first provider in the data folder. The caller gets the two centred labels and fills their
 * texts.
 */
#include "reports/CabecalhoLista.h"

#include <QImage>

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "common/FormRelatorio.h"

namespace reports {

namespace {

// The logo of the current company's provider, else of the first provider; read once per report.
QImage logoPrestadora(common::Sessao& sessao) {
    // The current provider row wins while its table is open and holds a row. Otherwise the first
    // row by CodPrestadora is used, and a folder with no providers gives a null image, so the
    // picture stays blank.
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return QImage::fromData(atual[QStringLiteral("Logo2")].AsBytes());
    db::Query primeira(&sessao.DBConecDBVesk);
    primeira.SQL = {QStringLiteral("select Logo2 from Prestado order by CodPrestadora")};
    primeira.Open();
    return primeira.IsEmpty() ? QImage() : QImage::fromData(primeira[QStringLiteral("Logo2")].AsBytes());
}

}  // namespace

// The centre column starts at 42 mm and is `larguraMm - 84` wide, leaving 42 mm free on each side
// for the logo and the right-hand column. With 190 mm that is 106 mm, from 42 to 148 mm, and the
// right column starts at 150 mm.
CabecalhoLista AdicionaCabecalhoLista(common::FormRelatorio& form, const QString& titulo, double larguraMm, double alturaMm) {
    auto& cab = form.AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), alturaMm);
    auto& logo = cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 14));
    logo.Image = logoPrestadora(form.Sessao());
    CabecalhoLista c{};
    c.QRLbTitulo = &cab.AddLabel(QStringLiteral("QRLbTitulo"), {42, 1, larguraMm - 84, 6}, titulo);
    c.QRLbTitulo->Font.pointSize = 12;
    c.QRLbTitulo->Font.bold = true;
    c.QRLbTitulo->Alignment = Qt::AlignHCenter;
    // The period label is created empty so that each list can write its own period through the
    // returned pointer.
    c.QRLbPeriodo = &cab.AddLabel(QStringLiteral("QRLbPeriodo"), {42, 8, larguraMm - 84, 5}, QString());
    c.QRLbPeriodo->Alignment = Qt::AlignHCenter;
    auto& data = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(larguraMm - 40, 1, 40, 4),
                                          report::SysData::DateTime);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(larguraMm - 40, 6, 40, 4),
                                            report::SysData::PageNumber, QStringLiteral("Página: "));
    // The date-time and the page number share one look: 8 pt, right aligned.
    for (report::TextControl* t : {static_cast<report::TextControl*>(&data), static_cast<report::TextControl*>(&pagina)}) {
        t->Font.pointSize = 8;
        t->Alignment = Qt::AlignRight;
    }
    // The rule sits 1 mm above the band's bottom edge, so a taller `alturaMm` moves it down with
    // the band.
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, alturaMm - 1, larguraMm, 0.3),
                           report::Shape::HorizontalLine);
    return c;
}

}  // namespace reports
