/*
 * Lays out a one-page delivery receipt letter and fills its date lines only when the report is
 * prepared. The constructor first checks that the PPRA and PCMSO variants have both validity
 * dates. It reads the service provider and the document context, then places the whole letter in
 * one page-header band and the provider's name in a footer. The delivery line and the two period
 * labels stay empty until BeforePrint fills them from DtaEntrega, DtaPeriodo1 and DtaPeriodo2, so
 * changes to those members after construction still reach the print. PeriodoProtocolo turns each
 * period date into a month and year.
 */
#include "reports/UPPPPRA.h"

#include <QImage>

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/ContextoDocumento.h"
#include "reports/DadosCarta.h"
#include "reports/regras/VarianteProtocolo.h"

namespace reports {

namespace {

using common::u;
// Width of the printed line; the rules and the full-width labels span it.
constexpr double kLarguraProtoc = 190;

// Every label of the letter is 11 points, with bold and underline as asked; the label is returned
// so callers can change it further or keep a pointer to it.
report::Label& rotuloProtoc(report::Band& b, const char* nome, QRectF caixa, const QString& texto,
                            bool negrito = false, bool sublinhado = false) {
    auto& l = b.AddLabel(QString::fromLatin1(nome), caixa, texto);
    l.Font.pointSize = 11;
    l.Font.bold = negrito;
    l.Font.underline = sublinhado;
    return l;
}

}  // namespace

// Example: 15/03/2008 gives the text "15/03/2008", whose mid(6, 4) is "2008"; with fim true a
// point is added after it.
QString PeriodoProtocolo(const QDate& data, bool fim) {
    // An unset hint prints as a blank label instead of a wrong month.
    if (!data.isValid())
        return {};
    // The year is the date text's characters 7 to 10.
    const QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
    return common::NomeMes(texto) + QStringLiteral("/") + texto.mid(6, 4) + (fim ? QStringLiteral(".") : QString());
}

// The three hints start as copies of the caller's options; BeforePrint reads the members, not the
// options.
TQRListFormProtocPPRA::TQRListFormProtocPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), DtaEntrega(o.Entrega), DtaPeriodo1(o.Inicio), DtaPeriodo2(o.Fim) {
    Title = QStringLiteral("Vesk - Protocolo de entrega");
    // A programme's receipt names its validity: without either date the user is told which dates to fill.
    if ((o.Variante == ProtocoloPPRA || o.Variante == ProtocoloPCMSO) && (!o.Inicio.isValid() || !o.Fim.isValid()))
        sessao.Msg().MsgAbortaUsuario(o.Variante == ProtocoloPCMSO
                                          ? u("é obrigatório o preenchimento da Data Inicial e Final do PCMSO.")
                                          : u("é obrigatório o preenchimento da Data Inicial e Final do PPRA."));
    // The city is kept because the delivery line is only written in BeforePrint, after the
    // provider data is out of scope.
    const PrestadoraCarta p = LePrestadoraCarta(sessao);
    cidade_ = p.Cidade;
    const ContextoDocumento c = LeContextoDocumento(sessao, o);
    const QString empresa = c.TextoEmpresa("Nome");

    // The whole letter is the page header: one page.
    auto& b = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 215);
    // A company name too long for its place prints smaller, then on more lines, moving the lines below it down.
    b.PushDown = true;
    // QImage::fromData yields a null image for empty or unreadable bytes, so a provider without a
    // logo leaves the box blank.
    b.Add<report::Picture>(QStringLiteral("Logo"), QRectF(0, 0, 40, 20)).Image = QImage::fromData(p.Logo);
    rotuloProtoc(b, "QRLbNomePrestadora", {45, 2, 145, 6}, p.Nome, true).Font.pointSize = 12;
    QRLbEndereco1 = &rotuloProtoc(b, "QRLbEndereco1", {45, 9, 145, 4.5}, p.Atestado.Endereco);
    QRLbEndereco2 = &rotuloProtoc(b, "QRLbEndereco2", {45, 13.5, 145, 4.5}, p.Atestado.Contato);
    for (report::Label* l : {QRLbEndereco1, QRLbEndereco2}) {
        l->Font.pointSize = 8;
        l->AutoStretch = l->ShrinkBeforeWrap = true;  // a long address goes on to a second line
    }
    // The rule sits at y 22, just under the 20-unit logo and the two address lines, which end at
    // 18.
    b.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 22, kLarguraProtoc, 0.3), report::Shape::HorizontalLine);

    // Empty here; BeforePrint writes the city and date, right-aligned.
    QRLbDia = &rotuloProtoc(b, "QRLbDia", {0, 32, kLarguraProtoc, 5}, QString());
    QRLbDia->Alignment = Qt::AlignRight;

    rotuloProtoc(b, "QRLbA", {0, 46, 10, 5}, u("À"));
    rotuloProtoc(b, "QRDBTNome", {0, 52, kLarguraProtoc, 5}, empresa, true);
    rotuloProtoc(b, "QRDBTEndereco_F", {0, 58, kLarguraProtoc, 5}, c.TextoEmpresa("Endereco_F"));
    rotuloProtoc(b, "QRDBTBairro_F", {0, 64, 70, 5}, c.TextoEmpresa("Bairro_F"));
    rotuloProtoc(b, "QRDBTCidade_F", {72, 64, 70, 5}, c.TextoEmpresa("Cidade_F"));
    rotuloProtoc(b, "QRDBTUF_F", {144, 64, 10, 5}, c.TextoEmpresa("UF_F"));
    rotuloProtoc(b, "QRLbAtt", {0, 72, 22, 5}, QStringLiteral("Att. Sr.(a)"));
    QRLbContato = &rotuloProtoc(b, "QRDBTContato", {22, 72, 168, 5}, c.AdAdm.value(QStringLiteral("contato")).toString());

    rotuloProtoc(b, "QRLbProtocolo", {0, 88, kLarguraProtoc, 6}, QStringLiteral("REF.: PROTOCOLO DE ENTREGA"), true);

    rotuloProtoc(b, "QRLbEstamos", {0, 104, 82, 5}, QStringLiteral("Estamos neste ato procedendo a entrega do "));
    // The document's name comes from the options' Titulo, printed bold and underlined inside the
    // sentence.
    QRLbLaudo = &rotuloProtoc(b, "QRLbLaudo", {82, 104, 108, 5}, o.Titulo, true, true);
    rotuloProtoc(b, "QRLbDaEmpresa", {0, 111, 21, 5}, QStringLiteral("da empresa"));
    // In workplace mode the company's name carries the first 15 characters of the workplace's.
    QRLbNomeEmpresa = &rotuloProtoc(b, "QRLbNomeEmpresa", {21, 111, 107, 5},
                                    c.Posto ? empresa + QStringLiteral(" (") + c.TextoLocal("Nome").left(15) +
                                                  QStringLiteral(")")
                                            : empresa,
                                    true, true);
    QRLbNomeEmpresa->AutoStretch = QRLbNomeEmpresa->ShrinkBeforeWrap = true;
    rotuloProtoc(b, "QRLbValidade", {129, 111, 61, 5}, u("com validade para o período de "));
    // Both period labels start empty and are filled on each preparation; "a" between them joins
    // start and end.
    QRLbPeriodo1 = &rotuloProtoc(b, "QRLbPeriodo1", {0, 118, 40, 5}, QString(), true);
    rotuloProtoc(b, "QRLbAte", {41, 118, 5, 5}, QStringLiteral("a"));
    QRLbPeriodo2 = &rotuloProtoc(b, "QRLbPeriodo2", {47, 118, 45, 5}, QString(), true);

    rotuloProtoc(b, "QRLbCiencia", {0, 134, kLarguraProtoc, 5},
                 u("E portanto, dão sua ciência e de acordo os abaixo assinados:"));

    rotuloProtoc(b, "QRLbRecebido", {0, 165, 30, 5}, QStringLiteral("Recebido:"));
    // The line the client signs on, with the company's name and document number centred under it.
    b.Add<report::Shape>(QStringLiteral("QRShapeAssinatura"), QRectF(40, 190, 110, 0.3), report::Shape::HorizontalLine);
    auto& assinante = rotuloProtoc(b, "QRDBTNomeAss", {40, 192, 110, 5}, empresa, true);
    assinante.Alignment = Qt::AlignHCenter;
    assinante.AutoStretch = assinante.ShrinkBeforeWrap = true;
    rotuloProtoc(b, "QRDBTNroDocto", {40, 198, 110, 5}, DocumentoEmpresaCarta(c.TextoEmpresa("NroDocto")), true)
        .Alignment = Qt::AlignHCenter;

    // The footer repeats the provider's name under a rule on the page.
    auto& rodape = AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 8);
    rodape.Add<report::Shape>(QStringLiteral("QRShapeRodape"), QRectF(0, 0.5, kLarguraProtoc, 0.3),
                              report::Shape::HorizontalLine);
    rotuloProtoc(rodape, "QRLbRodapePrestadora", {0, 1.5, kLarguraProtoc, 5}, p.Nome).Font.pointSize = 8;

    // The captions come from the hints each time the report is prepared.
    BeforePrint = [this](report::Report&) {
        // Without a delivery date the line stays empty; otherwise DataPorExtenso writes the
        // provider's city with the date.
        QRLbDia->Caption = DtaEntrega.isValid() ? common::DataPorExtenso(cidade_, DtaEntrega) : QString();
        QRLbPeriodo1->Caption = PeriodoProtocolo(DtaPeriodo1, false);
        QRLbPeriodo2->Caption = PeriodoProtocolo(DtaPeriodo2, true);
    };
}

}  // namespace reports
