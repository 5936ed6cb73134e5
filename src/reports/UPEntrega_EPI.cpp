/*
 * Builds a one-page blank EPI delivery control sheet from a fixed chain of bands. The page header
 * holds the provider's second logo and the program captions. The title band holds the employee
 * fields and the obligations text. A child band holds the paragraph read from the program folder.
 * A last child band holds item d, the signature line, the ruled table and the CA note. The
 * paragraph's memo stretches, and because the table band is a child of that band it moves down
 * with it.
 */
#include "reports/UPEntrega_EPI.h"

#include <QImage>

#include <array>

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/os/Folders.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/DadosCarta.h"
#include "reports/TextoPrograma.h"

namespace reports {

namespace {

using common::u;
// The width used by every full-width control and by the table; the six column widths below add up
// to it (22+16+62+18+36+36 = 190).
constexpr double kLarguraEPI = 190;
// The table has LinhasFicha+1 rows, the heading included, so its height is 6.5 × 19 = 123.5.
constexpr double kLinhaEPI = 6.5;  // a row of the delivery table

// Every caption gets 9 points, bold on request. The label is returned so a caller can enlarge or
// align it, as the 12-point header lines do.
report::Label& rotuloEPI(report::Band& b, const QString& nome, QRectF caixa, const QString& texto,
                         bool negrito = false) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = 9;
    l.Font.bold = negrito;
    return l;
}

}  // namespace

// The sheet is a model the company copies itself: it takes nothing from the company page, copies included.
TQRListFrmEntrega_EPI::TQRListFrmEntrega_EPI(common::Sessao& sessao, const common::OpcoesRelatorio& /*opcoes*/)
    : common::FormRelatorio(sessao) {
    Title = QStringLiteral("Vesk - ANEXO III");
    // Of the provider data, only Logo2 is used on this sheet.
    const PrestadoraCarta p = LePrestadoraCarta(sessao);

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 24);
    // QImage::fromData yields a null image when the bytes are empty or not a readable image.
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo2"), QRectF(0, 0, 40, 20)).Image = QImage::fromData(p.Logo2);
    rotuloEPI(cab, QStringLiteral("QRLbAnexo"), {45, 1, 145, 6}, QStringLiteral("ANEXO III")).Font.pointSize = 12;
    rotuloEPI(cab, QStringLiteral("QRLbPPRA"), {45, 8, 145, 6}, QStringLiteral("PPRA"), true).Font.pointSize = 12;
    rotuloEPI(cab, QStringLiteral("QRLbPrograma"), {45, 15, 145, 5}, u("Programa de Prevenção de Riscos Ambientais"));
    // A thin rule at 22 closes the header inside its 24-high band.
    cab.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 22, kLarguraEPI, 0.3), report::Shape::HorizontalLine);

    // The sheet prints once; the paragraph of the program folder grows its own band, and the rest follows it.
    auto& ficha = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 56);
    auto& titulo = rotuloEPI(ficha, QStringLiteral("QRLbTitulo"), {0, 2, kLarguraEPI, 6},
                             u("MODELO PARA FICHA DE CONTROLE DE ENTREGA DE EPI´S"), true);
    titulo.Font.pointSize = 11;
    titulo.Alignment = Qt::AlignHCenter;
    // The box spans 10 to 24 and frames the two rows of employee fields, which are placed at 11
    // and 18.
    ficha.Add<report::Shape>(QStringLiteral("QRShapeDados"), QRectF(0, 10, kLarguraEPI, 14), report::Shape::Rectangle);
    rotuloEPI(ficha, QStringLiteral("QRLbNome"), {2, 11, 120, 5}, QStringLiteral("Nome:"));
    rotuloEPI(ficha, QStringLiteral("QRLbRegistro"), {125, 11, 63, 5}, u("Nº Registro:"));
    rotuloEPI(ficha, QStringLiteral("QRLbSetor"), {2, 18, 120, 5}, QStringLiteral("Setor:"));
    rotuloEPI(ficha, QStringLiteral("QRLbCargo"), {125, 18, 63, 5}, QStringLiteral("Cargo:"));
    rotuloEPI(ficha, QStringLiteral("QRLbDeclaro"), {0, 27, 86, 4.5},
              QStringLiteral("Declaro, para todos os efeitos legais, que recebi o(s)"));
    rotuloEPI(ficha, QStringLiteral("QRLbEquipamentos"), {86, 27, 104, 4.5},
              u("Equipamento(s) de Proteção Individual(is) - EPI(s)"), true);
    rotuloEPI(ficha, QStringLiteral("QRLbRelacionados"), {0, 31.5, kLarguraEPI, 4.5},
              u("relacionado(s) nesta, ciente das obrigações contidas na NR-6 da Portaria 3.214/78, subitem 6.7.1, "
                "a saber:"));
    rotuloEPI(ficha, QStringLiteral("QRLbItemA"), {4, 38, 186, 4.5}, u("a) Usá-lo apenas para a finalidade a que se destina;"));
    rotuloEPI(ficha, QStringLiteral("QRLbItemB"), {4, 42.5, 186, 4.5},
              u("b) Responsabilizar-se pela sua guarda e conservação;"));
    rotuloEPI(ficha, QStringLiteral("QRLbItemC"), {4, 47, 186, 4.5},
              u("c) Comunicar qualquer alteração que o torne impróprio para o uso."));

    // The starting height of 6 holds one memo line (0.5 + 4.5 = 5); AutoStretch on the memo lets
    // the band grow past it.
    auto& paragrafo = ficha.AddChild(QStringLiteral("ChildBandDesconto"), 6);
    // Trimming drops blank lines and spaces at both ends of the text, so they add no height to the
    // stretched band.
    auto& desconto = paragrafo.Add<report::Memo>(QStringLiteral("QRMemoDesconto"), QRectF(0, 0.5, kLarguraEPI, 4.5),
                                                 TextoDoPrestador(sessao.Pastas().documentsFolder, QStringLiteral("epi_desconto")).trimmed());
    desconto.AutoStretch = true;
    desconto.Font.pointSize = 9;

    // The table starts below item d (1 to 5.5) and the "Ciente" line (8 to 12.5).
    const double topo = 18;  // the table's top in the last band
    // The band height is 18 + 6.5 × 19 + 10 = 151.5. That covers the table (down to 141.5) and the
    // CA note placed 2 below it and 5 high (down to 148.5).
    auto& resto = paragrafo.AddChild(QStringLiteral("ChildBandTabela"), topo + kLinhaEPI * (LinhasFicha + 1) + 10);
    rotuloEPI(resto, QStringLiteral("QRLbItemD"), {4, 1, 186, 4.5},
              u("d) Informo ainda, que fui treinado quanto ao uso correto do(s) devido(s) EPI(s)."));
    rotuloEPI(resto, QStringLiteral("QRLbCiente"), {0, 8, kLarguraEPI, 4.5},
              QStringLiteral("Ciente   Data  ___/___/_____   Assinatura: "
                             "______________________________________________"));
    // Six ruled columns: a heading row and the rows filled in by hand.
    struct ColunaEPI {
        const char* nome;
        const char* titulo;
        double largura;
    };
    // The order of the entries is the left-to-right order of the columns; each heading starts
    // where the previous width ends.
    static constexpr std::array<ColunaEPI, 6> colunas{{{"QRLbData", "Data", 22},
                                                       {"QRLbQuant", "Quant.", 16},
                                                       {"QRLbEquipamento", "Nome do Equipamento", 62},
                                                       {"QRLbCA", "CA*", 18},
                                                       {"QRLbLiberado", "Liberado por", 36},
                                                       {"QRLbAssinatura", "Assinatura", 36}}};
    // 6.5 × (18 + 1) = 123.5: the heading row plus the 18 hand-filled rows.
    const double altura = kLinhaEPI * (LinhasFicha + 1);
    resto.Add<report::Shape>(QStringLiteral("QRShapeTabela"), QRectF(0, topo, kLarguraEPI, altura),
                             report::Shape::Rectangle);
    // x is the running left edge. A vertical rule goes at each column's right edge (22, 38, 100,
    // 118, 154) but not after the last column, where the outer rectangle closes the table at 190.
    double x = 0;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        auto& t = rotuloEPI(resto, QString::fromLatin1(colunas[i].nome), {x, topo + 1, colunas[i].largura, 4.5},
                            QString::fromUtf8(colunas[i].titulo), true);
        t.Alignment = Qt::AlignHCenter;
        x += colunas[i].largura;
        if (i + 1 < colunas.size())
            resto.Add<report::Shape>(QStringLiteral("QRShapeColuna%1").arg(i + 1), QRectF(x, topo, 0.2, altura),
                                     report::Shape::VerticalLine);
    }
    // Rules are drawn at topo + 6.5·k for k = 1..18. The first, at 24.5, separates the heading
    // row, and the last, at 135, tops the final row, which the rectangle closes at 141.5.
    for (int linha = 1; linha <= LinhasFicha; ++linha)
        resto.Add<report::Shape>(QStringLiteral("QRShapeLinha%1").arg(linha),
                                 QRectF(0, topo + kLinhaEPI * linha, kLarguraEPI, 0.2), report::Shape::HorizontalLine);
    auto& nota = rotuloEPI(resto, QStringLiteral("QRLbNotaCA"), {0, topo + altura + 2, 60, 5},
                           u("* - CA Certificação de aprovação"));
    // The note is framed on all four sides.
    nota.Frame.all();
    // The common footer is added last, at the sheet's width.
    common::AdicionaRodapeTimbrado(*this, kLarguraEPI);
}

}  // namespace reports
