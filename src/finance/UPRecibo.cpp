/*
 * Builds and fills a one-receipt report on Letter paper for either a receivable or an invoice. The
 * constructor opens three queries (the receipt row with its payer data, its items, and the
 * letterhead provider), reads the letterhead text once, and lays out a page header, the receipt's
 * detail block, an items sub-detail and a footer of value boxes. The labels in the detail block,
 * the item rows and the footer start empty. The detail band's BeforePrint hook fills the receipt
 * labels and footer boxes from TbRecibo, and the sub-detail's hook fills each item row from
 * TbItRecibo. The hooks find controls by the names given here, so a renamed control must be
 * renamed in both places.
 */
#include "finance/UPRecibo.h"

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "finance/UCtaMv.h"
#include "finance/regras/EnderecoPagador.h"
#include "finance/regras/Extenso.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/TextWrap.h"

namespace finance {

namespace {

using common::u;

// Reads a money column of the receipt row by its Latin-1 name; used for the five amounts that make
// up the net value.
db::Currency moedaRecibo(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsCurrency(); }

// Joins street and district the way the letterhead and payer lines print them. A district that is
// blank after trimming leaves the street alone, so "Rua A" with "  " gives "Rua A", while "Rua A"
// with "Centro" gives "Rua A - Centro". The street itself is not trimmed here.
QString ruaEBairro(const QString& rua, const QString& bairro) {
    return bairro.trimmed().isEmpty() ? rua : rua + QStringLiteral(" - ") + bairro;
}

// Captions of the six footer boxes, in slot order. The same index picks the value in valores and
// the box top in kTopoCaixasRecibo, so the three arrays must stay in step: index 4 is the discount
// and index 5 the net.
const char* const kCaixasRecibo[] = {"TOTAL TOTAL:", "VALOR COFINS/PIS/CSLL:", "VALOR I.S.S:", "VALOR I.R:",
                                     "VALOR DESCONTO:", "VALOR LIQUIDO:"};
// Tops in millimetres of the six footer boxes, 5.3 apart. Each box is 5.6 tall, so neighbouring
// boxes share 0.3 mm of border.
constexpr double kTopoCaixasRecibo[] = {0.5, 5.8, 11.1, 16.4, 21.7, 27.0};

}  // namespace

// Every query is opened before any band is built, because the letterhead captions below are read
// from TbPrestadora at construction, not at print time. origem picks both the tables and the key
// column that codigo is matched against.
TFrmPRecibo::TFrmPRecibo(common::Sessao& sessao, Origem origem, int codigo)
    : common::FormRelatorio(sessao), TbRecibo(Possui<db::Query>(&sessao.DBConecDBVesk)),
      TbItRecibo(Possui<db::Query>(&sessao.DBConecDBVesk)), TbPrestadora(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = u("Vesk - Recibo");
    Page.PaperSize = report::Paper::Letter;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 10.0;
    // A receivable reads CTAREC with its items in CtaRecMv; an invoice reads NF with its items in
    // NFIt. Both filter on the same key column, so one parametros map serves both queries.
    const bool titulo = origem == Origem::Titulo;
    const QString tabela = titulo ? QStringLiteral("CTAREC") : QStringLiteral("NF");
    const QString chave = titulo ? QStringLiteral("CodDoctoInt") : QStringLiteral("CodNFInt");
    const QVariantMap parametros{{QStringLiteral("COD"), codigo}};
    // The payer: a client company with its billing address (else its invoicing one), or a provider debtor from its
    // own row. A payer's address the banks would refuse still prints here: the receipt is the clinic's own word that
    // it was paid, handed to whoever paid, and its address line is a rule the clerk may write on.
    common::AbreSQL(
        TbRecibo,
        QStringLiteral(
            "select d.CodRecibo, d.DtaEmissao, d.DtaVencimento, d.VlrTotal, d.VlrContrib, d.VlrISS, d.VlrIR, "
            "d.VlrDesconto, "
            "case when d.TipoCliente = '1' then c.Nome else p.Nome end as RazaoSocial, "
            "case when d.TipoCliente = '1' then c.NroDocto else p.NroDocto end as NroDocto, "
            "case when d.TipoCliente = '1' then c.NroIE else p.NroIE end as NroIE, d.TipoCliente, "
            "a.Endereco_C, a.Bairro_C, a.Cidade_C, a.Cep_C, a.UF_C, c.Endereco_F, c.Bairro_F, c.Cidade_F, c.Cep_F, "
            "c.UF_F, p.Endereco, p.Bairro, p.Cidade, p.Cep, p.UF "
            "from %1 d left join CLIENTES c on c.CodCli = d.CodCli left join CliAdAdm a on a.CodCli = d.CodCli "
            "left join PRESTADO p on p.CodPrestadora = d.CodCli where d.%2 = :COD")
            .arg(tabela, chave),
        parametros);
    // Items are ordered by client, post and exam, so the sub-detail prints them in a fixed order.
    // An exam missing from EXAMES leaves DscExame null.
    common::AbreSQL(TbItRecibo,
                    QStringLiteral("select i.Qtde, i.VlrUnitario, i.Calcula, e.Descricao as DscExame from %1 i "
                                   "left join EXAMES e on e.CodExame = i.CodExame where i.%2 = :COD "
                                   "order by i.CodCli, i.CodPosto, i.CodExame")
                        .arg(titulo ? QStringLiteral("CtaRecMv") : QStringLiteral("NFIt"), chave),
                    parametros);
    // The letterhead: the current company's provider, else the first one.
    db::Table& atual = sessao.TbPrestadoraP;
    // When the session's provider table is inactive or empty, the code 0 is passed, and the
    // query's second branch turns it into the lowest CodPrestadora.
    const int prestadora = atual.Active() && !atual.IsEmpty() ? atual[QStringLiteral("CodPrestadora")].AsInteger() : 0;
    // The same value is bound twice, as P and Q, one for each place it is used. Example: P=Q=7
    // returns provider 7; P=Q=0 returns the provider with min(CodPrestadora).
    common::AbreSQL(TbPrestadora,
                    QStringLiteral("select Nome, Endereco, Bairro, Cidade, Cep, UF, Fone, Email, HomePage, NroDocto, "
                                   "NroIE, Logo2 from PRESTADO where CodPrestadora = :P or (:Q = 0 and CodPrestadora = "
                                   "(select min(CodPrestadora) from PRESTADO))"),
                    {{QStringLiteral("P"), prestadora}, {QStringLiteral("Q"), prestadora}});
    // This runs on the phone field before the second address line reads its DisplayText below.
    common::MostraTelefone(TbPrestadora[QStringLiteral("Fone")]);
    // Whether the taxes show, as stored when the receipt is printed.
    semImpostos_ = sessao.ParametrosSistema()[QStringLiteral("ImpostoRecibo")].AsString() == QLatin1String("1");
    // The receipt query drives the report; the items band is tied to it through AddSubDetail.
    DataSet = &TbRecibo;
    PrintIfEmpty = false;

    // Adds a label with its font size and alignment and returns it, so a caller can change more on
    // it, as the payer's bold name does.
    const auto texto = [](report::Band& banda, const QString& nome, QRectF caixa, const QString& legenda, double pontos,
                          Qt::Alignment alinhamento = Qt::AlignLeft) -> report::Label& {
        auto& l = banda.AddLabel(nome, caixa, legenda);
        l.Font.pointSize = pontos;
        l.Alignment = alinhamento;
        return l;
    };
    // A horizontal rule is a zero-height shape; it serves as the writing line under each field.
    const auto linha = [](report::Band& banda, const QString& nome, double esquerda, double topo, double largura) {
        banda.Add<report::Shape>(nome, QRectF(esquerda, topo, largura, 0), report::Shape::HorizontalLine);
    };

    // Letterhead.
    report::Band& cabecalho = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 51.1);
    auto& logo = cabecalho.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(70.9, 2.9, 54.0, 20.4));
    logo.DataSet = &TbPrestadora;
    logo.DataField = QStringLiteral("Logo2");
    // The letterhead text is fixed from TbPrestadora's row when the report is built. Only the logo
    // is bound to a field, and the control reads it itself.
    const QString nome = TbPrestadora[QStringLiteral("Nome")].AsString();
    const QString rua = TbPrestadora[QStringLiteral("Endereco")].AsString();
    // The second line holds city, postal code masked as 99999-999, state and phone, joined with "
    // - ". An empty part still leaves its separators.
    const QString linha2 = QStringList{TbPrestadora[QStringLiteral("Cidade")].AsString(),
                                       db::formatMaskText(QStringLiteral("99999-999;0; "),
                                                          TbPrestadora[QStringLiteral("Cep")].AsString()),
                                       TbPrestadora[QStringLiteral("UF")].AsString(),
                                       TbPrestadora[QStringLiteral("Fone")].DisplayText()}
                               .join(QStringLiteral(" - "));
    texto(cabecalho, QStringLiteral("QRLbNomePrestadora"), QRectF(6.9, 25.1, 175.9, 5), nome, 11, Qt::AlignHCenter);
    texto(cabecalho, QStringLiteral("QRLbEndereco1"), QRectF(6.9, 30.7, 175.9, 4),
          ruaEBairro(rua, TbPrestadora[QStringLiteral("Bairro")].AsString()), 8, Qt::AlignHCenter);
    texto(cabecalho, QStringLiteral("QRLbEndereco2"), QRectF(6.9, 34.9, 175.9, 4), linha2, 8, Qt::AlignHCenter);
    texto(cabecalho, QStringLiteral("QRLbEndereco3"), QRectF(6.9, 39.2, 175.9, 4),
          TbPrestadora[QStringLiteral("Email")].AsString() + QStringLiteral(" - ") +
              TbPrestadora[QStringLiteral("HomePage")].AsString(),
          8, Qt::AlignHCenter);
    texto(cabecalho, QStringLiteral("QRLbDocumento"), QRectF(6.9, 43.7, 175.9, 4),
          QStringLiteral("C.N.P.J: ") +
              db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), TbPrestadora[QStringLiteral("NroDocto")].AsString()) +
              QStringLiteral(" - I.E: ") + TbPrestadora[QStringLiteral("NroIE")].AsString(),
          8, Qt::AlignHCenter);

    // The receipt's block.
    report::Band& detalhe = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 70.1);
    // The receipt labels created empty here are filled by name in PageHeaderBand1BeforePrint each
    // time this band prints.
    texto(detalhe, QStringLiteral("QRLbNroRecibo"), QRectF(0, 2.1, 195.9, 5), QString(), 11, Qt::AlignHCenter);
    texto(detalhe, QStringLiteral("QRLbEmissao"), QRectF(2, 13.0, 90, 4), QString(), 9);
    texto(detalhe, QStringLiteral("QRLbVencimento"), QRectF(100, 13.0, 90, 4), QString(), 9);
    detalhe.Add<report::Shape>(QStringLiteral("QRShapeQuadro"), QRectF(0, 20.6, 195.9, 35.5), report::Shape::Rectangle);
    texto(detalhe, QStringLiteral("QRLbRecebemos"), QRectF(2, 23.5, 28, 4.5), u("Recebemos de:"), 9);
    auto& pagador = texto(detalhe, QStringLiteral("QRLbRazaoSocial"), QRectF(31, 23.5, 160, 4.5), QString(), 10);
    pagador.Font.bold = true;
    linha(detalhe, QStringLiteral("QRShapeRazaoSocial"), 31, 28.0, 160);
    texto(detalhe, QStringLiteral("QRLbImportancia"), QRectF(2, 30.4, 30, 4), u("a importância de:"), 9);
    // The words' box is kLarguraExtensoMm + 8 = 158 mm, the same as the rule under it. This width
    // is what the font-shrinking loop measures against.
    texto(detalhe, QStringLiteral("QRLbVlrExtenso"), QRectF(33, 30.4, kLarguraExtensoMm + 8, 4), QString(), 9);
    linha(detalhe, QStringLiteral("QRShapeExtenso"), 33, 34.6, 158);
    texto(detalhe, QStringLiteral("QRLbCapEndereco"), QRectF(2, 36.5, 20, 4), u("Endereço:"), 9);
    texto(detalhe, QStringLiteral("QRLbEndereco"), QRectF(23, 36.5, 168, 4), QString(), 9);
    linha(detalhe, QStringLiteral("QRShapeEndereco"), 23, 40.7, 168);
    texto(detalhe, QStringLiteral("QRLbCapCidade"), QRectF(2, 42.6, 15, 4), u("Cidade:"), 9);
    texto(detalhe, QStringLiteral("QRLbCidade"), QRectF(18, 42.6, 100, 4), QString(), 9);
    texto(detalhe, QStringLiteral("QRLbCapEstado"), QRectF(125, 42.6, 15, 4), u("Estado:"), 9);
    texto(detalhe, QStringLiteral("QRLbUF"), QRectF(141, 42.6, 20, 4), QString(), 9);
    linha(detalhe, QStringLiteral("QRShapeCidade"), 18, 46.8, 173);
    texto(detalhe, QStringLiteral("QRLbCapCNPJ"), QRectF(2, 48.2, 27, 4), u("C.N.P.J/C.P.F:"), 9);
    texto(detalhe, QStringLiteral("QRLbNroDocto"), QRectF(30, 48.2, 60, 4), QString(), 9);
    texto(detalhe, QStringLiteral("QRLbCapIE"), QRectF(100, 48.2, 35, 4), u("Inscr.Estadual/R.G.:"), 9);
    texto(detalhe, QStringLiteral("QRLbNroIE"), QRectF(136, 48.2, 55, 4), QString(), 9);
    linha(detalhe, QStringLiteral("QRShapeDocumentos"), 30, 52.4, 161);
    detalhe.Add<report::Shape>(QStringLiteral("QRShapeCabecalhoItens"), QRectF(0, 63.8, 195.9, 6.3),
                               report::Shape::Rectangle);
    // Column captions for the items table. Their left edges and widths match the item labels in
    // the sub-detail, so each header sits over its values.
    for (const auto& [nomeCap, legenda, esquerda, largura] :
         {std::tuple{"QRLbCapQtde", "QUANT.", 0.8, 15.3}, std::tuple{"QRLbCapDescricao", "D E S C R I Ç Ã O", 17.5, 107.2},
          std::tuple{"QRLbCapUnitario", "U N I T Á R I O", 125.9, 28.0}, std::tuple{"QRLbCapTotal", "T O T A L", 155.3, 33.9}})
        texto(detalhe, QString::fromLatin1(nomeCap), QRectF(esquerda, 64.8, largura, 4), u(legenda), 8, Qt::AlignHCenter);
    // Column dividers shared with the item rows. int(x) gives the names QRShapeCab16,
    // QRShapeCab125 and QRShapeCab154, which stay unique because the integer parts differ.
    for (double x : {16.7, 125.1, 154.5})
        detalhe.Add<report::Shape>(QStringLiteral("QRShapeCab%1").arg(int(x)), QRectF(x, 63.8, 0, 6.3),
                                   report::Shape::VerticalLine);
    // Fills the receipt's labels, and also the footer boxes, before the detail band prints, so the
    // boxes are ready ahead of the page footer.
    detalhe.BeforePrint = [this](report::Band&, bool&) { PageHeaderBand1BeforePrint(); };

    // One framed row per item.
    report::Band& itens = AddSubDetail(QStringLiteral("QRSubDetail1"), 5.3, TbItRecibo);
    // Each item row is its own framed rectangle with the same dividers as the header, so the rows
    // stack into a grid.
    itens.Add<report::Shape>(QStringLiteral("QRShapeItem"), QRectF(0, 0, 195.9, 5.3), report::Shape::Rectangle);
    for (double x : {16.7, 125.1, 154.5})
        itens.Add<report::Shape>(QStringLiteral("QRShapeIt%1").arg(int(x)), QRectF(x, 0, 0, 5.3),
                                 report::Shape::VerticalLine);
    texto(itens, QStringLiteral("QRLbQtde"), QRectF(0.8, 0.8, 15.3, 4), QString(), 8, Qt::AlignHCenter);
    texto(itens, QStringLiteral("QRLbDescricao"), QRectF(17.5, 0.8, 107.2, 4), QString(), 8);
    texto(itens, QStringLiteral("QRLbUnitario"), QRectF(125.9, 0.8, 28.0, 4), QString(), 8, Qt::AlignHCenter);
    texto(itens, QStringLiteral("QRLbVlrItem"), QRectF(155.3, 0.8, 33.9, 4), QString(), 8, Qt::AlignHCenter);
    // Fills the four item labels from the current TbItRecibo row each time a row prints.
    itens.BeforePrint = [this](report::Band&, bool&) { QRSubDetail1BeforePrint(); };

    // Totals and the hand-filled lines.
    report::Band& rodape = AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 68.0);
    // Six slots are laid out once. PageHeaderBand1BeforePrint later decides how many are shown and
    // rewrites their captions, so the captions set here are only defaults.
    for (int n = 0; n < 6; ++n) {
        auto& caixa = rodape.Add<report::Shape>(QStringLiteral("QRShapeValor%1").arg(n + 1),
                                                QRectF(154.5, kTopoCaixasRecibo[n], 35.2, 5.6), report::Shape::Rectangle);
        (void)caixa;
        texto(rodape, QStringLiteral("QRLbCapValor%1").arg(n + 1), QRectF(114.0, kTopoCaixasRecibo[n] + 0.8, 40, 4),
              QString::fromLatin1(kCaixasRecibo[n]), 9);
        texto(rodape, QStringLiteral("QRLbValor%1").arg(n + 1), QRectF(157.7, kTopoCaixasRecibo[n] + 0.8, 31, 4), QString(), 9);
    }
    // The rest of the footer is fixed text and blank rules, where the clerk writes the amount
    // received, the date, the cheque, the cash and the bank by hand.
    texto(rodape, QStringLiteral("QRLbClareza"), QRectF(2, 23.3, 100, 4), u("Para maior clareza firmamos o presente."), 9);
    texto(rodape, QStringLiteral("QRLbRecebemos2"), QRectF(2, 40.2, 25, 4.5), u("Recebemos:"), 10);
    linha(rodape, QStringLiteral("QRShapeRecebemos"), 27, 44.5, 100);
    texto(rodape, QStringLiteral("QRLbData"), QRectF(128, 40.2, 50, 4.5), u(",  ____/____/____"), 10);
    texto(rodape, QStringLiteral("QRLbCheque"), QRectF(2, 52.4, 25, 4.5), u("Cheque N.:"), 10);
    linha(rodape, QStringLiteral("QRShapeCheque"), 27, 56.7, 70);
    texto(rodape, QStringLiteral("QRLbDinheiro"), QRectF(2, 59.0, 25, 4.5), u("Em Dinheiro:"), 10);
    linha(rodape, QStringLiteral("QRShapeDinheiro"), 27, 63.3, 70);
    texto(rodape, QStringLiteral("QRLbBanco"), QRectF(100, 59.0, 15, 4.5), u("Banco:"), 10);
    linha(rodape, QStringLiteral("QRShapeBanco"), 116, 63.3, 70);
}

// Runs once per receipt row. It copies the identity and address fields into their labels, works
// out the net amount, writes it in words and fills the footer's value boxes.
void TFrmPRecibo::PageHeaderBand1BeforePrint() {
    const db::DataSet& r = TbRecibo;
    const auto poe = [this](const QString& nome, const QString& valor) { control<report::Label>(nome).Caption = valor; };
    // Text fields are trimmed so that padding in fixed-width columns does not shift centred or
    // underlined text.
    const auto campo = [&r](const char* f) { return r[QString::fromLatin1(f)].AsString().trimmed(); };
    poe(QStringLiteral("QRLbNroRecibo"), u("Recibo Nº ") + campo("CodRecibo"));
    poe(QStringLiteral("QRLbEmissao"),
        u("EMISSÃO: ") + r[QStringLiteral("DtaEmissao")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe(QStringLiteral("QRLbVencimento"),
        u("VENCIMENTO: ") + r[QStringLiteral("DtaVencimento")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe(QStringLiteral("QRLbRazaoSocial"), campo("RazaoSocial"));
    // TipoCliente other than "1" marks a provider debtor, the same test the query uses to pick
    // PRESTADO's name and documents. The row carries client billing, client invoicing and provider
    // address columns for EnderecoDoPagador to choose from.
    const EnderecoPagador endereco =
        EnderecoDoPagador(r, r, r[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1"));
    poe(QStringLiteral("QRLbEndereco"), ruaEBairro(endereco.Rua.trimmed(), endereco.Bairro.trimmed()));
    poe(QStringLiteral("QRLbCidade"), endereco.Cidade.trimmed());
    poe(QStringLiteral("QRLbUF"), endereco.UF.trimmed());
    poe(QStringLiteral("QRLbNroDocto"), db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), campo("NroDocto")));
    poe(QStringLiteral("QRLbNroIE"), campo("NroIE"));

    const db::Currency total = moedaRecibo(r, "VlrTotal"), contrib = moedaRecibo(r, "VlrContrib"),
                       iss = moedaRecibo(r, "VlrISS"), ir = moedaRecibo(r, "VlrIR"), desconto = moedaRecibo(r, "VlrDesconto");
    // Net received = total less contributions, ISS, IR and discount. Example: a total of 1000.00
    // with 46.50 contributions, 50.00 ISS, 15.00 IR and no discount gives 888.50.
    const db::Currency liquido = total - (contrib + iss + ir + desconto);
    // The words say what was received: the amount net of the taxes and the discount.
    auto& extenso = control<report::Label>(QStringLiteral("QRLbVlrExtenso"));
    // The size is reset to 9 on every receipt because the loop below may have shrunk this same
    // label for an earlier one.
    extenso.Font.pointSize = 9;
    const QString palavras = PalavrasPorExtenso(liquido).trimmed();
    // Words of up to 90 characters take the first line that ValorPorExtenso builds with width 90
    // and a space filler. value(0) gives an empty caption if it returns no lines.
    if (palavras.size() <= 90) {
        extenso.Caption = ValorPorExtenso(liquido, 1, 90, QLatin1Char(' ')).value(0);
    } else {
        // Longer words print whole. The font drops in 0.5-point steps from 9 while the text is
        // wider than the 158 mm box, and stops at 4 points even if the text is still too wide.
        extenso.Caption = palavras;
        while (extenso.Font.pointSize > 4 && report::textWidthMm(palavras, extenso.Font) > extenso.Box.width())
            extenso.Font.pointSize -= 0.5;
    }

    QList<std::pair<QString, QString>> caixas;
    // caixas lists the boxes to show, in slot order. With taxes shown, all six print. With
    // ImpostoRecibo "1", only the total prints, plus the discount and total less discount when the
    // discount is positive. Example: a total of 500.00 with a discount of 50.00 fills slots 1 to 3
    // with 500.00, 50.00 and 450.00.
    if (!semImpostos_) {
        const db::Currency valores[] = {total, contrib, iss, ir, desconto, liquido};
        for (int n = 0; n < 6; ++n)
            caixas.append({QString::fromLatin1(kCaixasRecibo[n]), common::FormataMoeda(valores[n])});
    } else {
        caixas.append({QString::fromLatin1(kCaixasRecibo[0]), common::FormataMoeda(total)});
        if (desconto > db::Currency(0)) {
            caixas.append({QString::fromLatin1(kCaixasRecibo[4]), common::FormataMoeda(desconto)});
            caixas.append({QString::fromLatin1(kCaixasRecibo[5]), common::FormataMoeda(total - desconto)});
        }
    }
    // Slots past the list get empty captions and a disabled box, so hidden slots leave no frame.
    // Each print rewrites all six, because the labels keep the previous receipt's text.
    for (int n = 0; n < 6; ++n) {
        const bool mostra = n < caixas.size();
        poe(QStringLiteral("QRLbCapValor%1").arg(n + 1), mostra ? caixas.at(n).first : QString());
        poe(QStringLiteral("QRLbValor%1").arg(n + 1), mostra ? caixas.at(n).second : QString());
        control<report::Shape>(QStringLiteral("QRShapeValor%1").arg(n + 1)).Enabled = mostra;
    }
}

// Runs once per item row. The unit column shows the stored unit value, while the total column
// comes from ValorDoItem with the quantity, the unit value and the Calcula flag.
void TFrmPRecibo::QRSubDetail1BeforePrint() {
    const db::DataSet& i = TbItRecibo;
    const auto poe = [this](const char* nome, const QString& valor) {
        control<report::Label>(QString::fromLatin1(nome)).Caption = valor;
    };
    poe("QRLbQtde", QString::number(i[QStringLiteral("Qtde")].AsInteger()));
    poe("QRLbDescricao", i[QStringLiteral("DscExame")].AsString());
    poe("QRLbUnitario", common::FormataMoeda(i[QStringLiteral("VlrUnitario")].AsCurrency()));
    poe("QRLbVlrItem", common::FormataMoeda(ValorDoItem(i[QStringLiteral("Qtde")].AsInteger(),
                                                        i[QStringLiteral("VlrUnitario")].AsCurrency(),
                                                        i[QStringLiteral("Calcula")].AsString())));
}

}  // namespace finance
