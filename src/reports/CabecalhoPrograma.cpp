/*
 * Adds the page header and page footer of the programme documents to a report. The header is a 20
 * mm band: the provider's logo, the acronym and programme name centred, an optional label at top
 * right, and either the running page number or a fixed page label, over a rule. The footer is a 13
 * mm band with a rule, the provider's name and two letterhead lines taken from
 * `PreencheCabecalhoRel`. The logo comes from the session's current provider row, else from the
 * first provider by code.
 */
#include "reports/CabecalhoPrograma.h"

#include <QImage>

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"

namespace reports {

namespace {

// The logo of the current company's provider, else of the first provider.
QImage logoPrograma(common::Sessao& sessao) {
    // An open, non-empty current provider table supplies the logo. Otherwise the first provider by
    // CodPrestadora does, and no provider at all yields a null image.
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return QImage::fromData(atual[QStringLiteral("Logo2")].AsBytes());
    db::Query primeira(&sessao.DBConecDBVesk);
    primeira.SQL = {QStringLiteral("select Logo2 from Prestado order by CodPrestadora")};
    primeira.Open();
    return primeira.IsEmpty() ? QImage() : QImage::fromData(primeira[QStringLiteral("Logo2")].AsBytes());
}

}  // namespace

report::Band& AdicionaCabecalhoPrograma(common::Sessao& sessao, report::Report& rel, const QString& sigla,
                                        const QString& nome, const QString& rotulo, double larguraMm,
                                        const QString& paginaFixa) {
    auto& cab = rel.AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 20);
    auto& logo = cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 15));
    // With stretching off, the logo is drawn at its own proportions inside the 40 × 15 mm box.
    logo.Stretch = false;
    logo.Image = logoPrograma(sessao);
    // The acronym and the name are centred between 42 mm and `larguraMm - 42`, clear of the logo
    // and the right-hand column.
    auto& s = cab.AddLabel(QStringLiteral("QRLbSigla"), {42, 1, larguraMm - 84, 7}, sigla);
    s.Font.pointSize = 14;
    s.Font.bold = true;
    s.Alignment = Qt::AlignHCenter;
    auto& n = cab.AddLabel(QStringLiteral("QRLbPrograma"), {42, 9, larguraMm - 84, 5}, nome);
    n.Font.pointSize = 10;
    n.Alignment = Qt::AlignHCenter;
    // The top-right label is added only when text is given, so a document without an annex label
    // has nothing there.
    if (!rotulo.isEmpty()) {
        auto& r = cab.AddLabel(QStringLiteral("QRLbAnexo"), {larguraMm - 40, 1, 40, 6}, rotulo);
        r.Font.bold = true;
        r.Font.pointSize = 11;
        r.Alignment = Qt::AlignRight;
    }
    // A fixed page label replaces the running number. The two share the same box under the
    // top-right label, so exactly one of them is added.
    if (paginaFixa.isEmpty()) {
        auto& p = cab.Add<report::SysData>(QStringLiteral("QRSysDataPagina"), QRectF(larguraMm - 40, 9, 40, 5),
                                           report::SysData::PageNumber, QStringLiteral("Pag."));
        p.Alignment = Qt::AlignRight;
    } else {
        auto& p = cab.AddLabel(QStringLiteral("QRLbPagina"), {larguraMm - 40, 9, 40, 5}, paginaFixa);
        p.Alignment = Qt::AlignRight;
    }
    // The rule at 17 mm lies below both the logo (15 mm tall) and the page line, which ends at 14
    // mm.
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, 17, larguraMm, 0.3),
                           report::Shape::HorizontalLine);
    return cab;
}

void AdicionaRodapePrograma(common::Sessao& sessao, report::Report& rel, double larguraMm) {
    // The provider's name, address and contact are computed once before the band is built. The
    // labels take these texts as plain strings, not as live fields.
    const common::CabecalhoRel c = common::PreencheCabecalhoRel(sessao);
    auto& rodape = rel.AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 13);
    rodape.Add<report::Shape>(QStringLiteral("QRShapeRodape"), QRectF(0, 0.5, larguraMm, 0.3),
                              report::Shape::HorizontalLine);
    auto& nome = rodape.AddLabel(QStringLiteral("QRDBNomePrestadora"), {0, 1.5, larguraMm, 4}, c.Nome);
    nome.Font.pointSize = 8;
    nome.Font.bold = true;
    nome.Alignment = Qt::AlignHCenter;
    auto& e1 = rodape.AddLabel(QStringLiteral("QRLbEndereco1"), {0, 5.5, larguraMm, 3.5}, c.Endereco);
    auto& e2 = rodape.AddLabel(QStringLiteral("QRLbEndereco2"), {0, 9, larguraMm, 3.5}, c.Contato);
    // The address and contact lines share 7 pt and centring. The name above them is 8 pt bold.
    for (report::Label* l : {&e1, &e2}) {
        l->Font.pointSize = 7;
        l->Alignment = Qt::AlignHCenter;
    }
}

}  // namespace reports
