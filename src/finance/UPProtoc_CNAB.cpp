/*
 * Prints the protocol of a CNAB file run, either a remittance or a return, over the work table
 * named in DadosProtocoloCNAB. One query is built whose columns, joins and order depend on
 * d.retorno. The layout is a header, a title carrying eight column headings chosen by mode, and a
 * detail band whose hook fills eight cells per row. A summary and the letterhead footer close it.
 * For a return, the count and total are summed as rows print and zeroed at each print start; for a
 * remittance they come fixed from d.
 */
#include "finance/UPProtoc_CNAB.h"

#include <QImage>

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace finance {

namespace {

using common::u;

constexpr double kLarguraProtocolo = 277;  // A4 landscape within 10 mm margins

// Label height is 0.45 per point, as for every label of this report.
report::Label& textoProtocolo(report::Band& banda, const QString& nome, double esquerda, double topo, double largura,
                              double pontos, const QString& texto = {}, bool negrito = false) {
    auto& l = banda.AddLabel(nome, QRectF(esquerda, topo, largura, pontos * 0.45), texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    return l;
}

// A null date prints as an empty cell instead of a converted null value.
QString dataProtocolo(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TQRListFrmProtoc_CNAB::TQRListFrmProtoc_CNAB(common::Sessao& sessao, const DadosProtocoloCNAB& d)
    : common::FormRelatorio(sessao), TbCNAB(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = u("Vesk - Resultado do Processamento - CNAB");
    Page.Orientation = QPageLayout::Landscape;
    // The debtor is a provider for TipoCliente "0", else a client; the occurrence is the account's bank's.
    const QString devedor = QStringLiteral(
        "case when t.TipoCliente = '0' then p.Nome else c.Nome end as NomeSacado from ");
    // d.tabela is placed between these two pieces, giving "… from <table> t left outer join …".
    // The left joins keep rows whose debtor is in neither table, with an empty name.
    const QString juncoes = QStringLiteral(
        " t left outer join CLIENTES c on c.CodCli = t.CodCli left outer join PRESTADO p on p.CodPrestadora = t.CodCli");
    // A return also joins its bank's occurrence text and follows CodInt. A remittance instead
    // shows net value, installment, invoice and emission date, ordered by CodDoctoInt.
    if (d.retorno) {
        TbCNAB.SQL << QStringLiteral("select t.Carteira, t.NossoNumero, t.DtaVencimento, t.VlrDocto, t.CodDocto, "
                                     "t.DtaEfetiva, o.Descricao as DscOcorrencia, ") +
                          devedor + d.tabela + juncoes +
                          QStringLiteral(" left outer join AROCORRE o on o.CodBanco = :BANCO and o.CodOcorrencia = "
                                         "t.CodOcorrencia order by t.CodInt");
        // Trimmed because a bank code with surrounding spaces would match no AROCORRE row and
        // leave every occurrence blank.
        TbCNAB.ParamByName(QStringLiteral("BANCO")) = d.bancoCodigo.trimmed();
    } else {
        TbCNAB.SQL << QStringLiteral("select t.Carteira, t.NossoNumero, t.DtaVencimento, t.VlrLiquido, t.CodDocto, "
                                     "t.Parcela, t.CodNF, t.DtaEmissao, ") +
                          devedor + d.tabela + juncoes + QStringLiteral(" order by t.CodDoctoInt");
    }
    TbCNAB.Open();
    DataSet = &TbCNAB;

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 25.4);
    auto& logo = cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(1.6, 1.1, 55.6, 23.3));
    // The logo is loaded only when the provider table is open and has a row; otherwise the picture
    // stays empty.
    if (sessao.TbPrestadoraP.Active() && !sessao.TbPrestadoraP.IsEmpty())
        logo.Image = QImage::fromData(sessao.TbPrestadoraP[QStringLiteral("Logo2")].AsBytes());
    QRLbCNAB = &textoProtocolo(cab, QStringLiteral("QRLbCNAB"), 95.3, 7.7, 120, 12,
                               u("Transferência Eletrônica de Dados  - CNAB"), true);
    // Records the mode on the label: 1 for a return, 0 for a remittance.
    QRLbCNAB->Tag = d.retorno ? 1 : 0;
    QRLbSubTitulo = &textoProtocolo(cab, QStringLiteral("QRLbSubTitulo"), 90.0, 12.4, 130, 11,
                                    d.retorno ? u("Resultado do Processamento - Arquivo de Retorno")
                                              : u("Resultado do Processamento - Arquivo de Remessa"),
                                    true);
    auto& agora = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(247.7, 2.1, 29, 4),
                                           report::SysData::DateTime);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(266.7, 20.9, 10, 4),
                                            report::SysData::PageNumber);
    agora.Font.pointSize = pagina.Font.pointSize = 8;
    cab.Add<report::Shape>(QStringLiteral("QRShapeCab"), QRectF(0, 25.1, kLarguraProtocolo, 0.3),
                           report::Shape::HorizontalLine);

    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 24.6);
    textoProtocolo(titulo, QStringLiteral("QRLbConta"), 3.7, 8.2, 16, 14, u("Conta:"));
    textoProtocolo(titulo, QStringLiteral("QRLbDscConta"), 19.6, 8.2, 178, 14, d.conta);
    textoProtocolo(titulo, QStringLiteral("QRLbNomeArq"), 200.6, 5.3, 30, 10, u("Nome do Arquivo:"));
    textoProtocolo(titulo, QStringLiteral("QRLbNomeArquivo"), 230.7, 5.3, 46, 10, d.nomeArquivo, true);
    textoProtocolo(titulo, QStringLiteral("QRLbDta"), 200.6, 11.6, 30, 10,
                   d.retorno ? u("Data do Arquivo:") : u("Data da Remessa:"));
    textoProtocolo(titulo, QStringLiteral("QRLbData"), 230.7, 11.6, 46, 10, d.data, true);
    // Each column has one position and width with a heading per mode. The first six headings are
    // the same in both; the last two switch between invoice and emission date and receipt date and
    // occurrence.
    struct Coluna {
        double esquerda;
        double largura;
        const char* remessa;
        const char* retorno;
    };
    const Coluna colunas[] = {{1.6, 19, "Cart.", "Cart."},
                              {21.2, 24, "Nosso Número", "Nosso Número"},
                              {45.8, 79, "Nome do Sacado", "Nome do Sacado"},
                              {125.9, 23, "Dt.Vencimento", "Dt.Vencimento"},
                              {149.8, 19, "Valor", "Valor"},
                              {169.3, 16.5, "Título / P", "Título / P"},
                              {186.3, 17.5, "Nota Fiscal", "Dt.Receb"},
                              {204.3, 72, "Dt. Emissão", "Ocorrência Bancária"}};
    // The array of pointers is copied into the detail hook by value, so it outlives this
    // constructor's locals.
    report::Label* celulas[8] = {};
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 4.8);
    // Heading and cell are made in the same pass, so each cell shares its heading's left and
    // width.
    for (int i = 0; i < 8; ++i) {
        const Coluna& c = colunas[i];
        textoProtocolo(titulo, QStringLiteral("QRLbCol%1").arg(i + 1), c.esquerda, 20.6, c.largura, 8,
                       u(d.retorno ? c.retorno : c.remessa));
        celulas[i] = &textoProtocolo(det, QStringLiteral("QRLbDet%1").arg(i + 1), c.esquerda, 0, c.largura, 8);
    }
    celulas[4]->Alignment = Qt::AlignRight;
    titulo.Add<report::Shape>(QStringLiteral("QRShapeTitulo"), QRectF(0, 24.3, kLarguraProtocolo, 0.3),
                              report::Shape::HorizontalLine);
    det.Add<report::Shape>(QStringLiteral("QRShapeDet"), QRectF(0, 4.5, kLarguraProtocolo, 0.3),
                           report::Shape::HorizontalLine);
    const bool retorno = d.retorno;
    // With no rows the band is suppressed, so no empty line prints.
    det.BeforePrint = [this, celulas, retorno](report::Band&, bool& imprime) {
        if (TbCNAB.IsEmpty()) {
            imprime = false;
            return;
        }
        celulas[0]->Caption = TbCNAB[QStringLiteral("Carteira")].AsString();
        celulas[1]->Caption = TbCNAB[QStringLiteral("NossoNumero")].AsString();
        celulas[2]->Caption = TbCNAB[QStringLiteral("NomeSacado")].AsString();
        celulas[3]->Caption = dataProtocolo(TbCNAB[QStringLiteral("DtaVencimento")]);
        if (retorno) {
            const db::Currency valor = TbCNAB[QStringLiteral("VlrDocto")].AsCurrency();
            // A return's total and count grow as each row prints, and the summary reads them.
            totalRetorno_ += valor;
            ++linhasRetorno_;
            celulas[4]->Caption = common::FormataMoeda(valor);
            celulas[5]->Caption = TbCNAB[QStringLiteral("CodDocto")].AsString();
            celulas[6]->Caption = dataProtocolo(TbCNAB[QStringLiteral("DtaEfetiva")]);
            celulas[7]->Caption = TbCNAB[QStringLiteral("DscOcorrencia")].AsString();
        } else {
            celulas[4]->Caption = common::FormataMoeda(TbCNAB[QStringLiteral("VlrLiquido")].AsCurrency());
            const QString parcela = TbCNAB[QStringLiteral("Parcela")].AsString().trimmed();
            // The title column joins CodDocto and a non-blank installment with "/". For example,
            // "1234" and " 2" give "1234/2", while an empty installment gives "1234".
            celulas[5]->Caption = TbCNAB[QStringLiteral("CodDocto")].AsString() +
                                  (parcela.isEmpty() ? QString() : QLatin1Char('/') + parcela);
            celulas[6]->Caption = TbCNAB[QStringLiteral("CodNF")].AsString();
            celulas[7]->Caption = dataProtocolo(TbCNAB[QStringLiteral("DtaEmissao")]);
        }
    };

    auto& resumo = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 17.7);
    QRLbQtde = &textoProtocolo(resumo, QStringLiteral("QRLbQtde"), 182.0, 3.7, 45, 10, QString(), true);
    QRLbTotal = &textoProtocolo(resumo, QStringLiteral("QRLbTotal"), 228.6, 3.7, 48, 10, QString(), true);
    // A remittance's summary is fixed here from d and its hook leaves it unchanged.
    if (!retorno) {
        // A remittance's count and total are the wizard's labels.
        QRLbQtde->Caption = u("Qtde. Títulos:") + QLatin1Char(' ') + QString::number(d.qtde);
        QRLbTotal->Caption = u("Valor Total:") + QLatin1Char(' ') + common::FormataMoeda(d.total);
    }
    resumo.BeforePrint = [this, retorno](report::Band&, bool&) {
        if (!retorno)
            return;
        QRLbQtde->Caption = u("Qtde. Títulos:") + QLatin1Char(' ') + QString::number(linhasRetorno_);
        QRLbTotal->Caption = u("Valor Total:") + QLatin1Char(' ') + common::FormataMoeda(totalRetorno_);
    };
    // Reset at each print start so a reprint of a return does not add to the previous sums.
    BeforePrint = [this](report::Report&) {
        totalRetorno_ = db::Currency();
        linhasRetorno_ = 0;
    };
    // Adds the letterhead footer across the full 277 width.
    common::AdicionaRodapeTimbrado(*this, kLarguraProtocolo);
}

}  // namespace finance
