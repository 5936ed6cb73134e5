/*
 * Builds the billing-run statement from two work tables. One query joins each document to its
 * items, each item's company and exam, and the document's client; a second reads provider 1 for
 * the letterhead. The constructor lays out every band, then uses the faturamento flag to choose a
 * mode. In one mode it hides the title, the group header's controls and the summary, and forces a
 * page per document. In the other it hides the invoice-like child band. Captions are filled in
 * BeforePrint hooks: the detail hook fills one item line, the group footer hook computes a
 * document's net value and adds it to the run totals, and the summary prints those totals, which
 * the report's BeforePrint zeroes at the start of each run.
 */
#include "finance/UPDem_Cobr.h"

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace finance {

namespace {

using common::u;
using db::Currency;

// The CNPJ mask is shared by the group header, the invoice block and a branch's item suffix, so
// all three format the raw digits the same way.
const QString kMascaraCnpjDem = QStringLiteral("99.999.999/9999-99;0; ");

// Reads the named field of the dataset's current row at call time. In a BeforePrint hook that is
// the row being printed. In the constructor, as for the provider's name, it is whatever row the
// query already opened stands on.
Currency moedaDem(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsCurrency(); }
QString textoDem(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsString(); }

// Every label of this report is made here: 8-point, 4.2 tall, at the given left, top and width. It
// returns the label so callers can enlarge the font or keep a pointer for captions set later.
report::Label& rotuloDem(report::Band& banda, const char* nome, double esquerda, double topo, double largura,
                         const QString& texto = {}, bool negrito = false, Qt::Alignment alinha = Qt::AlignLeft) {
    auto& l = banda.AddLabel(QString::fromLatin1(nome), QRectF(esquerda, topo, largura, 4.2), texto);
    l.Font.pointSize = 8;
    l.Font.bold = negrito;
    l.Alignment = alinha;
    return l;
}

// Shared by the list's group header (top 9.5) and the invoice block (top 38), so both headings sit
// over the detail band's four columns at 0, 16, 128 and 160.
void colunasDem(report::Band& banda, double topo) {
    rotuloDem(banda, "QRLbColQtde", 0, topo, 14, u("Qtde."), true);
    rotuloDem(banda, "QRLbColDescricao", 16, topo, 110, u("Descrição"), true);
    rotuloDem(banda, "QRLbColUnitario", 128, topo, 30, u("Valor Unitário"), true, Qt::AlignRight);
    rotuloDem(banda, "QRLbColTotal", 160, topo, 30, u("TOTAL"), true, Qt::AlignRight);
}

}  // namespace

TQRListFrmDem_Cobr::TQRListFrmDem_Cobr(common::Sessao& sessao, const TabelasCobranca& tabelas,
                                       const QString& linhaPeriodo, bool faturamento)
    : common::FormRelatorio(sessao), QryCobr(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      QryPrestadora(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = u("Vesk - Demonstrativo Financeiro - Cobrança");
    // The work tables' names are the program's own; every value of the statement comes from the rows.
    const QString cb = tabelas.NomeCobr();
    const QString it = tabelas.NomeItCobr();
    // The ordering keeps all rows of one document next to each other, so the group on CodDoctoInt
    // breaks once per document. The inner joins drop an item whose company or exam row is missing.
    // The left join on the document's client keeps a document with no client row, printing an
    // empty name and CNPJ.
    common::AbreSQL(
        QryCobr,
        QStringLiteral(
            "select d.CodDoctoInt, d.CodDocto, d.CodNF, d.CodRecibo, d.CodCli, d.DtaVencimento, d.DtaEmissao, d.VlrTotal, "
            "d.VlrContrib, d.VlrISS, d.VlrIR, d.VlrDesconto, d.VlrTxBanco, d.TipoCliente, i.CodCli as CodFilial, "
            "i.CodPosto, i.CodExame, i.Qtde, i.VlrUnitario, i.Parcela, i.Calcula, f.Nome, f.NroDocto, e.Descricao, "
            "c.Nome as NomeCli, c.NroDocto as NroDoctoMatriz, c.Endereco_F, c.Bairro_F, c.Cidade_F, c.UF_F, c.Cep_F "
            "from %1 d inner join %2 i on i.CodDoctoInt = d.CodDoctoInt "
            "inner join CLIENTES f on f.CodCli = i.CodCli inner join EXAMES e on e.CodExame = i.CodExame "
            "left join CLIENTES c on c.CodCli = d.CodCli "
            "order by c.Nome, d.CodDoctoInt, f.Nome, i.CodCli, i.CodPosto, i.CodExame")
            .arg(cb, it));
    // Opened before any layout because the name, address and contact labels below read this row
    // immediately, while the constructor runs.
    common::AbreSQL(QryPrestadora, QStringLiteral("select * from PRESTADO where CodPrestadora = 1"));
    // The report walks QryCobr, so each joined item row is one detail line.
    DataSet = &QryCobr;

    // Page header.
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 24);
    cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(150, 0, 40, 4), report::SysData::DateTime).Font.pointSize = 7;
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(150, 4, 40, 4), report::SysData::PageNumber,
                                            u("Pag."));
    pagina.Font.pointSize = 7;
    auto& logo = cab.Add<report::Picture>(QStringLiteral("QRImgLogo"), QRectF(0, 0, 30, 15));
    // The logo is bound to the provider query, not the billing rows, so every page shows the same
    // image.
    logo.DataSet = &QryPrestadora;
    logo.DataField = QStringLiteral("Logo");
    auto& nome = rotuloDem(cab, "QRLbNomePrestadora", 32, 2, 115, textoDem(QryPrestadora, "Nome"), true);
    nome.Font.pointSize = 11;
    rotuloDem(cab, "QRLbEndereco1", 32, 9, 115, common::EnderecoDaPrestadora(QryPrestadora));
    // The phones as every letterhead shows them (ten digits, or a mobile's eleven).
    common::MascarasPrestadora(QryPrestadora);
    rotuloDem(cab, "QRLbEndereco2", 32, 13, 115, common::TimbradoAtestado(QryPrestadora).Contato);
    cab.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 22, 190, 0.5), report::Shape::HorizontalLine);

    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 12);
    rotuloDem(titulo, "QRLbTitulo", 0, 0, 190, u("Demonstrativo Financeiro - Cobrança"), true).Font.pointSize = 11;
    // Kept in a public member so code outside the constructor can reach the period line.
    QRLbPeriodo = &rotuloDem(titulo, "QRLbPeriodo", 0, 6, 190, linhaPeriodo);

    // One group per document, headed by the document's own client.
    auto& grupo = AddGroupHeader(QStringLiteral("QRGroup1"), 14, QStringLiteral("CodDoctoInt"));
    rotuloDem(grupo, "QRLbEmpresa", 0, 1, 16, u("Empresa:"), true);
    grupo.AddField(QStringLiteral("QRDBNome"), QRectF(16, 1, 110, 4.2), QryCobr, QStringLiteral("NomeCli")).Font.pointSize = 8;
    rotuloDem(grupo, "QRLbCNPJ", 128, 1, 10, u("CNPJ:"), true);
    // Left empty here; the group hook sets it on each break, because the mask has to be applied to
    // the current row's digits.
    auto& cnpj = rotuloDem(grupo, "QRLbNroDoctoMatriz", 138, 1, 52);
    rotuloDem(grupo, "QRLbDtVenc", 0, 5, 25, u("Dt. Vencimento"), true);
    grupo.AddField(QStringLiteral("QRDBDtaVencimento"), QRectF(26, 5, 30, 4.2), QryCobr, QStringLiteral("DtaVencimento"))
        .Font.pointSize = 8;
    colunasDem(grupo, 9.5);
    // Runs at each group break, when QryCobr stands on the new document's first item row.
    grupo.BeforePrint = [this, &cnpj](report::Band&, bool&) {
        cnpj.Caption = db::formatMaskText(kMascaraCnpjDem, textoDem(QryCobr, "NroDoctoMatriz"));
    };

    // A child of the group header, so it prints at every document break; it is disabled in list
    // mode. Its height of 46 holds the title, the debtor rows and a column heading at 38.
    auto& fatura = grupo.AddChild(QStringLiteral("QRChildBandDem_Fatura"), 46);
    rotuloDem(fatura, "QRLbFatTitulo", 0, 0, 190, u("Demonstrativo de Faturamento"), true, Qt::AlignHCenter).Font.pointSize = 11;
    rotuloDem(fatura, "QRLbFatEmpresa", 0, 7, 16, u("Empresa:"), true);
    auto* fNome = &rotuloDem(fatura, "QRLbFatNome", 16, 7, 110);
    rotuloDem(fatura, "QRLbFatCNPJ", 128, 7, 10, u("CNPJ:"), true);
    auto* fCnpj = &rotuloDem(fatura, "QRLbFatNroDocto", 138, 7, 52);
    rotuloDem(fatura, "QRLbFatEndereco", 0, 12, 18, u("Endereço:"), true);
    auto* fEnd = &rotuloDem(fatura, "QRLbFatEnderecoV", 18, 12, 100);
    rotuloDem(fatura, "QRLbFatBairro", 120, 12, 14, u("Bairro:"), true);
    auto* fBairro = &rotuloDem(fatura, "QRLbFatBairroV", 134, 12, 56);
    rotuloDem(fatura, "QRLbFatCidade", 0, 17, 14, u("Cidade:"), true);
    auto* fCidade = &rotuloDem(fatura, "QRLbFatCidadeV", 14, 17, 70);
    rotuloDem(fatura, "QRLbFatUF", 86, 17, 8, u("UF:"), true);
    auto* fUF = &rotuloDem(fatura, "QRLbFatUFV", 94, 17, 10);
    rotuloDem(fatura, "QRLbFatCEP", 106, 17, 10, u("CEP:"), true);
    auto* fCep = &rotuloDem(fatura, "QRLbFatCEPV", 116, 17, 30);
    rotuloDem(fatura, "QRLbFatEmissao", 0, 23, 28, u("Data de Emissão"), true);
    auto* fEmissao = &rotuloDem(fatura, "QRLbFatEmissaoV", 28, 23, 25);
    rotuloDem(fatura, "QRLbFatVencimento", 60, 23, 32, u("Data de Vencimento"), true);
    auto* fVenc = &rotuloDem(fatura, "QRLbFatVencimentoV", 92, 23, 25);
    rotuloDem(fatura, "QRLbFatNF", 125, 23, 25, u("Nº  da Fatura"), true);
    auto* fNF = &rotuloDem(fatura, "QRLbFatNFV", 150, 23, 40);
    rotuloDem(fatura, "QRLbFatServicos", 0, 30, 190, u("PRESTAÇÃO DE SERVIÇOS"), true, Qt::AlignHCenter);
    colunasDem(fatura, 38);
    // Document-level columns repeat on every item row, so reading them from the row current at the
    // break gives that document's values. Dates go out as the field's raw text.
    fatura.BeforePrint = [=, this](report::Band&, bool&) {
        fNome->Caption = textoDem(QryCobr, "NomeCli");
        fCnpj->Caption = db::formatMaskText(kMascaraCnpjDem, textoDem(QryCobr, "NroDoctoMatriz"));
        fEnd->Caption = textoDem(QryCobr, "Endereco_F");
        fBairro->Caption = textoDem(QryCobr, "Bairro_F");
        fCidade->Caption = textoDem(QryCobr, "Cidade_F");
        fUF->Caption = textoDem(QryCobr, "UF_F");
        fCep->Caption = db::formatMaskText(QStringLiteral("99999-999;0; "), textoDem(QryCobr, "Cep_F"));
        fEmissao->Caption = textoDem(QryCobr, "DtaEmissao");
        fVenc->Caption = textoDem(QryCobr, "DtaVencimento");
        fNF->Caption = textoDem(QryCobr, "CodNF");
    };

    // The four labels have no captions. DetailBand1BeforePrint finds them by these names, so the
    // names here and there must match.
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 4.5);
    rotuloDem(det, "QRLbQtde", 0, 0, 14);
    rotuloDem(det, "QRLbDescricao", 16, 0, 110);
    rotuloDem(det, "QRLbVlrUnitario", 128, 0, 30, {}, false, Qt::AlignRight);
    rotuloDem(det, "QRLbVlrTotal", 160, 0, 30, {}, false, Qt::AlignRight);
    det.BeforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };

    // Seven caption/value pairs, with row i at top 1 + 3i: 1, 4, … 19 inside a band 22 tall. Only
    // the TOTAL pair (i == 6) is bold, and the value names must match those the footer hook looks
    // up.
    auto& rodapeGrupo = AddGroupFooter(grupo, QStringLiteral("QRBandGroupFooter"), 22);
    const char* rotulos[] = {"Subtotal", "Valor Confins/PIS/CSLL", "Valor I.S.S", "Valor I.R", "Taxa Bancária",
                             "Valor Desconto", "TOTAL"};
    const char* nomes[] = {"QRLbSubtotal", "QRLbVlrContrib", "QRLbVlrISS", "QRLbVlrIR", "QRLbVlrTxBanco",
                           "QRLbVlrDesconto", "QRLbLiquido"};
    for (int i = 0; i < 7; ++i) {
        rotuloDem(rodapeGrupo, "QRLbRotulo", 110, 1 + i * 3, 48, u(rotulos[i]), i == 6);
        rotuloDem(rodapeGrupo, nomes[i], 160, 1 + i * 3, 30, {}, i == 6, Qt::AlignRight);
    }
    rodapeGrupo.BeforePrint = [this](report::Band&, bool&) { QRBandGroupFooterBeforePrint(); };
    // A 3-tall spacer printed after each document's totals.
    auto& espaco = rodapeGrupo.AddChild(QStringLiteral("ChildBandGroupFooter"), 3);

    auto& resumo = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 10);
    auto& qtde = rotuloDem(resumo, "QRLbQtdeTitulos", 0, 2, 80, {}, true);
    auto& geral = rotuloDem(resumo, "QRLbTotalGeral", 100, 2, 90, {}, true, Qt::AlignRight);
    // Reads the counters the footer hook accumulated. For example, two documents netting 100,00
    // and 250,00 print "Qtde. Títulos: 2" and "TOTAL GERAL: 350,00".
    resumo.BeforePrint = [this, &qtde, &geral](report::Band&, bool&) {
        qtde.Caption = u("Qtde. Títulos: ") + QString::number(documentos_);
        geral.Caption = u("TOTAL GERAL: ") + common::FormataMoeda(totalGeral_);
    };
    auto& rodape = AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 3);
    rodape.Add<report::Shape>(QStringLiteral("QRShape2"), QRectF(0, 1, 190, 0.5), report::Shape::HorizontalLine);

    // Zeroed when a print run starts, so printing again does not add to the previous run's sums.
    BeforePrint = [this](report::Report&) {
        totalGeral_ = Currency();
        documentos_ = 0;
    };

    if (faturamento) {
        // One page per document: no title, no run-wide column block, no grand total.
        pagina.Box.moveLeft(10);
        titulo.Enabled = false;
        // The group still breaks per document and still drives ForceNewPage and the invoice child.
        // Only its own heading takes no space and prints nothing.
        grupo.Height = 0;
        for (const auto& c : grupo.Controls())
            c->Enabled = false;
        resumo.Enabled = false;
        espaco.AlignToBottom = true;
        grupo.ForceNewPage = true;
    } else {
        fatura.Enabled = false;
    }
}

// Builds one item line. Example: description "X", Parcela 2, and a line company 15 that differs
// from the document's client 10 give "X - 2º Parc. (<company's CNPJ>)". With Parcela 0 and the
// same company it is just "X".
void TQRListFrmDem_Cobr::DetailBand1BeforePrint() {
    const auto poe = [this](const char* nome, const QString& texto) {
        static_cast<report::Label*>(FindControl(QString::fromLatin1(nome)))->Caption = texto;
    };
    const Currency unitario = moedaDem(QryCobr, "VlrUnitario");
    const int qtde = QryCobr[QStringLiteral("Qtde")].AsInteger();
    poe("QRLbQtde", QString::number(qtde));
    QString descricao = textoDem(QryCobr, "Descricao");
    if (QryCobr[QStringLiteral("Parcela")].AsInteger() > 0)
        descricao += QStringLiteral(" - ") + textoDem(QryCobr, "Parcela") + u("º Parc.");
    // CodFilial is the item's company and CodCli the document's client. They differ only on a
    // linked branch's line, which then names that branch by its CNPJ.
    if (QryCobr[QStringLiteral("CodFilial")].AsInteger() != QryCobr[QStringLiteral("CodCli")].AsInteger())
        descricao += QStringLiteral(" (") + db::formatMaskText(kMascaraCnpjDem, textoDem(QryCobr, "NroDocto")) +
                     QStringLiteral(")");
    poe("QRLbDescricao", descricao);
    poe("QRLbVlrUnitario", common::FormataMoeda(unitario));
    // The line total comes from ValorItem with the item's Calcula field, not from quantity times
    // unit price here.
    poe("QRLbVlrTotal", common::FormataMoeda(ValorItem(qtde, unitario, textoDem(QryCobr, "Calcula"))));
}

void TQRListFrmDem_Cobr::QRBandGroupFooterBeforePrint() {
    const auto poe = [this](const char* nome, Currency valor) {
        static_cast<report::Label*>(FindControl(QString::fromLatin1(nome)))->Caption = common::FormataMoeda(valor);
    };
    // Net = total + bank fee − (contributions + ISS + IR + discount). For example, 1000,00 + 3,50
    // − (46,50 + 20,00 + 15,00 + 0,00) = 922,00.
    const Currency liquido = moedaDem(QryCobr, "VlrTotal") + moedaDem(QryCobr, "VlrTxBanco") -
                             (moedaDem(QryCobr, "VlrContrib") + moedaDem(QryCobr, "VlrISS") + moedaDem(QryCobr, "VlrIR") +
                              moedaDem(QryCobr, "VlrDesconto"));
    poe("QRLbSubtotal", moedaDem(QryCobr, "VlrTotal"));
    poe("QRLbVlrContrib", moedaDem(QryCobr, "VlrContrib"));
    poe("QRLbVlrISS", moedaDem(QryCobr, "VlrISS"));
    poe("QRLbVlrIR", moedaDem(QryCobr, "VlrIR"));
    poe("QRLbVlrTxBanco", moedaDem(QryCobr, "VlrTxBanco"));
    poe("QRLbVlrDesconto", moedaDem(QryCobr, "VlrDesconto"));
    poe("QRLbLiquido", liquido);
    // Adds once per printed footer, so each document counts once toward the summary's count and
    // grand total.
    totalGeral_ += liquido;
    ++documentos_;
}

}  // namespace finance
