/*
 * Prints one stored invoice onto a pre-printed form. The constructor opens three queries keyed by
 * the same internal code: the header (with the debtor's fields chosen by TipoCliente), the items
 * and the observations. It reads the system's tax rates once, then lays out a detail band for the
 * header block and a page footer band for items, taxes and totals, all with empty captions.
 * QRBandPageHeaderBeforePrint hangs on the detail band and fills every caption of both bands from
 * the current rows. It writes the items into seven fixed slots and blanks the slots left over.
 * With PrintIfEmpty off, a code matching no invoice prints nothing.
 */
#include "finance/UPNF.h"

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "finance/UCtaMv.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace finance {

namespace {

using common::u;

db::Currency moedaNF(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsCurrency(); }

// A percentage in its shortest decimal form with the decimal comma, and "%".
QString percentualNF(double valor) {
    // The 'g' format with 15 significant digits drops trailing zeros: 5.0 prints "5%", and 4.65
    // prints "4,65%".
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

// Tops of the seven item rows on the footer band. The constructor overrides slot 2's quantity top
// and slot 6's description top.
constexpr double kTopoItensNF[TQRListFrmNF::kLinhasItens] = {5.0, 11.4, 17.2, 23.3, 29.4, 35.5, 41.5};

// Builds names such as "QRLbQtde3". The constructor and the filling hook both build names this
// way, so each lookup by name finds its slot.
QString nomeItemNF(const char* campo, int linha) {
    return QStringLiteral("QRLb%1%2").arg(QLatin1String(campo)).arg(linha);
}

}  // namespace

TQRListFrmNF::TQRListFrmNF(common::Sessao& sessao, int codNFInt)
    : common::FormRelatorio(sessao), TbNF(Possui<db::Query>(&sessao.DBConecDBVesk)),
      TbNFIt(Possui<db::Query>(&sessao.DBConecDBVesk)), TbNFObs(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = u("Vesk - Nota Fiscal");
    // Paper size and margins place every field against the form's printed boxes; changing them
    // moves all of it.
    Page.PaperSize = report::Paper::Custom;
    Page.CustomSizeMm = QSizeF(185.0, 215.0);
    Page.LeftMargin = 5.0;
    Page.RightMargin = 10.0;
    Page.TopMargin = Page.BottomMargin = 10.0;
    // One COD parameter serves all three queries, so header, items and observations always belong
    // to the same invoice.
    const QVariantMap chave{{QStringLiteral("COD"), codNFInt}};
    // TipoCliente '1' takes the client's invoice-address columns (_F); any other value takes the
    // provider's. Both joins are left joins, so the unused side just yields nulls.
    common::AbreSQL(
        TbNF,
        QStringLiteral(
            "select n.CodNFInt, n.CodNF, n.DtaEmissao, n.DtaVencimento, n.VlrTotal, n.VlrContrib, n.VlrISS, n.VlrIR, "
            "n.VlrDesconto, "
            "case when n.TipoCliente = '1' then c.Nome else p.Nome end as RazaoSocial, "
            "case when n.TipoCliente = '1' then c.Endereco_F else p.Endereco end as Endereco, "
            "case when n.TipoCliente = '1' then c.Bairro_F else p.Bairro end as Bairro, "
            "case when n.TipoCliente = '1' then c.Cidade_F else p.Cidade end as Cidade, "
            "case when n.TipoCliente = '1' then c.Cep_F else p.Cep end as Cep, "
            "case when n.TipoCliente = '1' then c.UF_F else p.UF end as UF, "
            "case when n.TipoCliente = '1' then c.NroDocto else p.NroDocto end as NroDocto, "
            "case when n.TipoCliente = '1' then c.NroIE else p.NroIE end as NroIE, "
            "case when n.TipoCliente = '1' then c.Fone else p.Fone end as Fone "
            "from NF n left join CLIENTES c on c.CodCli = n.CodCli left join PRESTADO p on p.CodPrestadora = n.CodCli "
            "where n.CodNFInt = :COD"),
        chave);
    // Applied before printing because the hook reads Fone through DisplayText rather than as plain
    // text.
    common::MostraTelefone(TbNF[QStringLiteral("Fone")]);
    // The items' order by company, post and exam decides which seven reach the form.
    common::AbreSQL(TbNFIt,
                    QStringLiteral("select i.Qtde, i.VlrUnitario, i.Parcela, i.Calcula, e.Descricao as DscExame from NFIt i "
                                   "left join EXAMES e on e.CodExame = i.CodExame where i.CodNFInt = :COD "
                                   "order by i.CodCli, i.CodPosto, i.CodExame"),
                    chave);
    common::AbreSQL(TbNFObs, QStringLiteral("select Obs from NFObs where CodNFInt = :COD"), chave);
    // The rates as stored when the invoice is printed.
    const db::Table& parametros = sessao.ParametrosSistema();
    const auto pct = [&parametros](const char* campo) { return parametros[QString::fromLatin1(campo)].AsFloat(); };
    pctISS_ = pct("PctISS");
    pctIR_ = pct("PctIR");
    // The contributions rate is the sum of three parameters. For example, 1 + 0,65 + 3 = 4,65,
    // printed as "4,65%".
    pctContrib_ = pct("PctContribSoc") + pct("PctPIS") + pct("PctCofins");
    DataSet = &TbNF;
    PrintIfEmpty = false;

    // Label height is 0.45 per point: a 9-point label is 4.05 tall, an 8-point one 3.6.
    const auto texto = [](report::Band& banda, const QString& nome, double esquerda, double topo, double largura,
                          double pontos = 9) -> report::Label& {
        auto& l = banda.AddLabel(nome, QRectF(esquerda, topo, largura, pontos * 0.45), QString());
        l.Font.pointSize = pontos;
        return l;
    };
    // The invoice's one header row gives one detail band. Its hook also fills the footer band's
    // captions.
    report::Band& detalhe = AddBand(report::BandType::Detail, QStringLiteral("QRBandDetalhe"), 63.8);
    texto(detalhe, QStringLiteral("QRLbDtaEmissao"), 1.9, 25.1, 40);
    texto(detalhe, QStringLiteral("QRLbNatureza"), 49.7, 25.1, 60).Caption = QStringLiteral("Medicina Vovezedezir");
    texto(detalhe, QStringLiteral("QRLbRazaoSocial"), 1.9, 31.5, 160);
    texto(detalhe, QStringLiteral("QRLbEndereco"), 1.9, 37.3, 110);
    texto(detalhe, QStringLiteral("QRLbBairro"), 113.2, 37.3, 55);
    texto(detalhe, QStringLiteral("QRLbCidade"), 1.9, 43.9, 40);
    texto(detalhe, QStringLiteral("QRLbUF"), 43.1, 43.9, 10);
    texto(detalhe, QStringLiteral("QRLbFone"), 54.2, 43.9, 30);
    texto(detalhe, QStringLiteral("QRLbCep"), 85.2, 43.9, 25);
    texto(detalhe, QStringLiteral("QRLbNroDocto"), 1.9, 50.0, 50);
    texto(detalhe, QStringLiteral("QRLbNroIE"), 54.2, 50.0, 60);
    // No column feeds this field; the hook always writes it empty.
    texto(detalhe, QStringLiteral("QRLbInscrMunicipal"), 115.9, 50.0, 50);
    texto(detalhe, QStringLiteral("QRLbCodNF"), 1.9, 58.7, 30);
    texto(detalhe, QStringLiteral("QRLbDtaVencimento"), 34.1, 58.7, 20);
    texto(detalhe, QStringLiteral("QRLbVlrDocto"), 54.2, 58.7, 40);
    detalhe.BeforePrint = [this](report::Band&, bool&) { QRBandPageHeaderBeforePrint(); };

    // The footer band of 131 holds the item slots, observations, retained taxes, ISS base and
    // totals.
    report::Band& rodape = AddBand(report::BandType::PageFooter, QStringLiteral("QRBandRodape"), 131.0);
    for (int n = 1; n <= kLinhasItens; ++n) {
        const double topo = kTopoItensNF[n - 1];
        // Slot 2's quantity sits at 11.1 and slot 6's description at 35.7, not at the shared row
        // top.
        texto(rodape, nomeItemNF("Qtde", n), 1.9, n == 2 ? 11.1 : topo, 11, 8);
        auto& descricao = texto(rodape, nomeItemNF("Descricao", n), 13.5, n == 6 ? 35.7 : topo, 91.0, 8);
        descricao.WordWrap = true;
        // The description wraps inside a 6-tall box, taller than the 3.6 the helper gives an
        // 8-point label.
        descricao.Box.setHeight(6.0);
        texto(rodape, nomeItemNF("VlrUnitario", n), 107.2, topo, 20, 8);
        texto(rodape, nomeItemNF("VlrItem", n), 127.8, topo, 20, 8);
        texto(rodape, nomeItemNF("PctISS", n), 147.9, topo, 20, 8);
    }
    auto& obs = rodape.Add<report::Memo>(QStringLiteral("QRMemoObs"), QRectF(4.5, 54.2, 89.7, 6.6));
    obs.Font.pointSize = 8;
    obs.Font.italic = true;
    obs.WordWrap = true;
    texto(rodape, QStringLiteral("QRLbDesconto"), 102.1, 55.3, 25);
    texto(rodape, QStringLiteral("QRLbVlrDesconto"), 127.8, 55.3, 40);
    // Right-aligned so the tax wording ends just left of the amount column at 127.8.
    auto& ir = texto(rodape, QStringLiteral("QRLbDscIR"), -0.5, 63.8, 94.7);
    ir.Alignment = Qt::AlignRight;
    texto(rodape, QStringLiteral("QRLbVlrIR"), 127.8, 63.8, 40);
    auto& contrib = texto(rodape, QStringLiteral("QRLbDscContrib"), -0.5, 68.8, 94.7);
    contrib.Alignment = Qt::AlignRight;
    texto(rodape, QStringLiteral("QRLbVlrContrib"), 127.8, 68.8, 40);
    texto(rodape, QStringLiteral("QRLbBaseISS"), 8.5, 86.8, 50);
    texto(rodape, QStringLiteral("QRLbVlrISS"), 62.2, 86.8, 50);
    texto(rodape, QStringLiteral("QRLbVlrTotal"), 127.8, 86.8, 40);
}

void TQRListFrmNF::QRBandPageHeaderBeforePrint() {
    const db::DataSet& n = TbNF;
    const auto poe = [this](const QString& nome, const QString& valor) { control<report::Label>(nome).Caption = valor; };
    const auto campo = [&n](const char* f) { return n[QString::fromLatin1(f)].AsString().trimmed(); };
    // Both dates print as dd/MM/yyyy from the field's date value.
    poe(QStringLiteral("QRLbDtaEmissao"), n[QStringLiteral("DtaEmissao")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe(QStringLiteral("QRLbDtaVencimento"),
        n[QStringLiteral("DtaVencimento")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe(QStringLiteral("QRLbRazaoSocial"), campo("RazaoSocial"));
    poe(QStringLiteral("QRLbEndereco"), campo("Endereco"));
    poe(QStringLiteral("QRLbBairro"), campo("Bairro"));
    poe(QStringLiteral("QRLbCidade"), campo("Cidade"));
    poe(QStringLiteral("QRLbUF"), campo("UF"));
    poe(QStringLiteral("QRLbFone"), n[QStringLiteral("Fone")].DisplayText());
    poe(QStringLiteral("QRLbCep"), db::formatMaskText(QStringLiteral("99999-999;0; "), campo("Cep")));
    poe(QStringLiteral("QRLbNroDocto"), db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), campo("NroDocto")));
    poe(QStringLiteral("QRLbNroIE"), campo("NroIE"));
    poe(QStringLiteral("QRLbInscrMunicipal"), QString());
    poe(QStringLiteral("QRLbCodNF"), campo("CodNF"));

    const db::Currency total = moedaNF(n, "VlrTotal"), desconto = moedaNF(n, "VlrDesconto");
    const db::Currency ir = moedaNF(n, "VlrIR"), contrib = moedaNF(n, "VlrContrib"), iss = moedaNF(n, "VlrISS");
    // The document value deducts every retained tax and the discount. For example, 1000,00 −
    // (46,50 + 20,00 + 15,00 + 0,00) = 918,50.
    poe(QStringLiteral("QRLbVlrDocto"), common::FormataMoeda(total - (contrib + iss + ir + desconto)));
    // The IR, contributions and discount lines print only when their amount is above zero.
    // Otherwise both wording and value are blanked, leaving the form's boxes empty.
    const bool comIR = ir > db::Currency(0);
    poe(QStringLiteral("QRLbDscIR"), comIR ? QStringLiteral("I.R. ") + percentualNF(pctIR_) : QString());
    poe(QStringLiteral("QRLbVlrIR"), comIR ? common::FormataMoeda(ir) : QString());
    const bool comContrib = contrib > db::Currency(0);
    poe(QStringLiteral("QRLbDscContrib"),
        comContrib ? percentualNF(pctContrib_) +
                         u(" (Lei 10833 Antecip. Contrib. Social, Cofins e PIS)")
                   : QString());
    poe(QStringLiteral("QRLbVlrContrib"), comContrib ? common::FormataMoeda(contrib) : QString());
    // Total minus discount is both the printed total and the ISS base. For example, 1000,00 −
    // 50,00 = 950,00, and at a 2% rate the ISS is 19,00.
    const db::Currency liquido = total - desconto;
    const bool comDesconto = desconto > db::Currency(0);
    poe(QStringLiteral("QRLbDesconto"), comDesconto ? QStringLiteral("Desconto") : QString());
    poe(QStringLiteral("QRLbVlrDesconto"), comDesconto ? common::FormataMoeda(desconto) : QString());
    poe(QStringLiteral("QRLbVlrTotal"), common::FormataMoeda(liquido));
    poe(QStringLiteral("QRLbBaseISS"), common::FormataMoeda(liquido));
    // The ISS at the system's rate prints on every invoice, retained or not.
    poe(QStringLiteral("QRLbVlrISS"), common::FormataMoeda(liquido * pctISS_ / 100.0));
    // Only the first observation row is shown; with no rows the memo is emptied.
    control<report::Memo>(QStringLiteral("QRMemoObs")).Lines =
        TbNFObs.IsEmpty() ? QString() : TbNFObs[QStringLiteral("Obs")].AsString();

    // Seven slots, filled in table order; later items do not print.
    int linha = 0;
    // Rewinds the items on every call, so each print refills the slots from the first item. The
    // loop stops at seven even when more rows remain.
    for (TbNFIt.First(); !TbNFIt.Eof() && linha < kLinhasItens; TbNFIt.Next()) {
        ++linha;
        const db::DataSet& i = TbNFIt;
        QString descricao = i[QStringLiteral("DscExame")].AsString();
        const int parcela = i[QStringLiteral("Parcela")].AsInteger();
        if (parcela > 0)
            descricao += QStringLiteral(" - ") + QString::number(parcela) + u("º Parcela");
        poe(nomeItemNF("Qtde", linha), QString::number(i[QStringLiteral("Qtde")].AsInteger()));
        poe(nomeItemNF("Descricao", linha), descricao);
        poe(nomeItemNF("VlrUnitario", linha), common::FormataMoeda(i[QStringLiteral("VlrUnitario")].AsCurrency()));
        poe(nomeItemNF("VlrItem", linha),
            common::FormataMoeda(ValorDoItem(i[QStringLiteral("Qtde")].AsInteger(),
                                             i[QStringLiteral("VlrUnitario")].AsCurrency(),
                                             i[QStringLiteral("Calcula")].AsString())));
        // Every line shows the same system ISS rate.
        poe(nomeItemNF("PctISS", linha), percentualNF(pctISS_));
    }
    // Starts after the last filled slot and clears the rest. For example, three items blank slots
    // 4 to 7, so no caption from an earlier print stays behind.
    for (++linha; linha <= kLinhasItens; ++linha)
        for (const char* c : {"Qtde", "Descricao", "VlrUnitario", "VlrItem", "PctISS"})
            poe(nomeItemNF(c, linha), QString());
}

}  // namespace finance
