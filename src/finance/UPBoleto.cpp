/*
 * Builds the printed form of one bank slip for a receivable. The constructor reads the receivable
 * with its payer's name, document and addresses, and the bank's payment place and instructions. It
 * then lays out one detail band of named labels on a custom page. Before the band prints,
 * DetailBand1BeforePrint fills each label from those two queries. SemEndereco reports what the
 * payer's address lacks, using the same address the slip prints, so a check made before printing
 * and the printed slip agree.
 */
#include "finance/UPBoleto.h"

#include "common/PrincCalculos.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace finance {

namespace {

using common::u;

// Reads a money field by name as currency, keeping the net-value call below short.
db::Currency moedaBoleto(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsCurrency(); }

}  // namespace

// The receivable is read on the second connection and the bank parameters on the first.
TFrmPBoleto::TFrmPBoleto(common::Sessao& sessao, const QString& bancoCodigo, int codDoctoInt)
    : common::FormRelatorio(sessao), TbBoleto(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      TbBancoParAux(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = u("Vesk - Boleto Bancário");
    Page.PaperSize = report::Paper::Custom;
    // The page is a custom 193.9 by 102.0 slip, with zero margins except 10 at the top.
    Page.CustomSizeMm = QSizeF(193.9, 102.0);
    Page.LeftMargin = Page.RightMargin = Page.BottomMargin = 0;
    Page.TopMargin = 10.0;
    // The payer: a client company with its billing address (else its invoicing one), or a provider debtor from its
    // own row.
    common::AbreSQL(
        TbBoleto,
        QStringLiteral(
            "select r.CodDoctoInt, r.CodDocto, r.Parcela, r.CodCli, r.DtaVencimento, r.DtaEmissao, r.VlrTotal, "
            "r.VlrContrib, r.VlrISS, r.VlrIR, r.VlrDesconto, r.VlrTxBanco, r.VlrJuros, "
            "case when r.TipoCliente = '1' then c.Nome else p.Nome end as RazaoSocial, "
            "case when r.TipoCliente = '1' then c.NroDocto else p.NroDocto end as NroDocto, r.TipoCliente, "
            "a.Endereco_C, a.Bairro_C, a.Cidade_C, a.Cep_C, a.UF_C, c.Endereco_F, c.Bairro_F, c.Cidade_F, c.Cep_F, "
            "c.UF_F, p.Endereco, p.Bairro, p.Cidade, p.Cep, p.UF "
            "from CTAREC r left join CLIENTES c on c.CodCli = r.CodCli left join CliAdAdm a on a.CodCli = r.CodCli "
            "left join PRESTADO p on p.CodPrestadora = r.CodCli where r.CodDoctoInt = :COD"),
        {{QStringLiteral("COD"), codDoctoInt}});
    // With no Bancopar row for the bank code, the print step leaves the payment place and
    // instructions blank.
    common::AbreSQL(TbBancoParAux,
                    QStringLiteral("select LocalPagamento, Instrucao1, Instrucao2, Instrucao3 from Bancopar "
                                   "where BancoCodigo = :BANCO"),
                    {{QStringLiteral("BANCO"), bancoCodigo}});
    DataSet = &TbBoleto;
    // A code with no receivable prints nothing rather than an empty slip.
    PrintIfEmpty = false;

    report::Band& detalhe = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 97.4);
    // Adds an 8-point label of height 4 and default width 55 with an empty caption. Captions are
    // set by name at print time, so these names must match those used in DetailBand1BeforePrint.
    const auto rotulo = [&detalhe](const char* nome, double esquerda, double topo, double largura = 55.0) -> report::Label& {
        auto& l = detalhe.AddLabel(QString::fromLatin1(nome), QRectF(esquerda, topo, largura, 4.0), QString());
        l.Font.pointSize = 8;
        return l;
    };
    rotulo("QRLbLocalPagamento", 6.6, 8.2, 125.0);
    rotulo("QRLbDtaVencimento", 137.6, 8.2);
    rotulo("QRLbDtaEmissao", 6.6, 20.6, 30.0);
    rotulo("QRLbNroDocto", 38.4, 20.6, 40.0);
    // The document value stands out at 10 points and height 5.
    auto& valor = rotulo("QRLbVlrDocto", 137.6, 27.0);
    valor.Font.pointSize = 10;
    valor.Box.setHeight(5.0);
    rotulo("QRLbVlrDesconto", 137.6, 33.1);
    auto& instrucoes = detalhe.Add<report::Memo>(QStringLiteral("QRMemoInstrucoes"), QRectF(6.6, 34.4, 118.5, 17.7));
    instrucoes.Font.pointSize = 8;
    instrucoes.WordWrap = true;
    rotulo("QRLbVlrCobrado", 137.6, 58.2);
    rotulo("QRLbRazaoSocial", 6.9, 63.8, 100.0);
    rotulo("QRLbCNPJ", 108.2, 63.8);
    rotulo("QRLbEndereco", 6.9, 68.0, 120.0);
    rotulo("QRLbCidade", 6.9, 72.0, 42.0);
    rotulo("QRLbCep", 49.2, 72.0, 18.0);
    rotulo("QRLbUF", 68.3, 72.0, 22.0);
    rotulo("QRLbBairro", 91.5, 72.0, 60.0);
    // The fill step runs each time before the detail band prints.
    detalhe.BeforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };
}

void TFrmPBoleto::DetailBand1BeforePrint() {
    const db::DataSet& b = TbBoleto;
    const auto texto = [&b](const char* campo) { return b[QString::fromLatin1(campo)].AsString().trimmed(); };
    const auto poe = [this](const char* nome, const QString& valor) {
        control<report::Label>(QString::fromLatin1(nome)).Caption = valor;
    };
    poe("QRLbLocalPagamento", TbBancoParAux.IsEmpty() ? QString() : TbBancoParAux[QStringLiteral("LocalPagamento")].AsString());
    poe("QRLbDtaVencimento", b[QStringLiteral("DtaVencimento")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe("QRLbDtaEmissao", b[QStringLiteral("DtaEmissao")].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QString parcela = texto("Parcela");
    // Code alone, or code and instalment: code 123 with instalment 2 gives "123/2".
    poe("QRLbNroDocto", parcela.isEmpty() ? texto("CodDocto") : texto("CodDocto") + QLatin1Char('/') + parcela);
    // Shows the net receivable that ValorLiquidoReceber derives from total, bank fee, interest,
    // retentions and discount.
    poe("QRLbVlrDocto",
        common::FormataMoeda(common::ValorLiquidoReceber(
            moedaBoleto(b, "VlrTotal"), moedaBoleto(b, "VlrTxBanco"), moedaBoleto(b, "VlrJuros"), moedaBoleto(b, "VlrContrib"),
            moedaBoleto(b, "VlrISS"), moedaBoleto(b, "VlrIR"), moedaBoleto(b, "VlrDesconto"))));
    // Discount and charged value are left blank for filling in by hand.
    poe("QRLbVlrDesconto", QString());
    poe("QRLbVlrCobrado", QString());
    QStringList instrucoes;
    if (!TbBancoParAux.IsEmpty())
        for (const char* campo : {"Instrucao1", "Instrucao2", "Instrucao3"}) {
            const QString linha = TbBancoParAux[QString::fromLatin1(campo)].AsString();
            if (!linha.trimmed().isEmpty())
                instrucoes << linha;
        }
    control<report::Memo>(QStringLiteral("QRMemoInstrucoes")).Lines = instrucoes.join(QLatin1Char('\n'));
    poe("QRLbRazaoSocial", texto("RazaoSocial"));
    // The document number is shown in the 14-digit CNPJ pattern.
    poe("QRLbCNPJ", db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), texto("NroDocto")));
    // Uses the same address choice that SemEndereco checks.
    const EnderecoPagador endereco = enderecoDoBoleto();
    poe("QRLbEndereco", endereco.Rua.trimmed());
    poe("QRLbCidade", endereco.Cidade.trimmed());
    poe("QRLbCep", db::formatMaskText(QStringLiteral("99999-999;0; "), endereco.Cep.trimmed()));
    poe("QRLbUF", endereco.UF.trimmed());
    poe("QRLbBairro", endereco.Bairro.trimmed());
}

// Any TipoCliente other than "1" counts as a provider debtor, matching the query's choice of
// PRESTADO's name and document.
bool TFrmPBoleto::devedorPrestadora() const { return TbBoleto[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1"); }

// The receivable row carries both the client and provider address columns, so one dataset serves
// as both sources.
EnderecoPagador TFrmPBoleto::enderecoDoBoleto() const { return EnderecoDoPagador(TbBoleto, TbBoleto, devedorPrestadora()); }

// Empty when there is no receivable row or nothing is missing. Otherwise it returns the message
// naming the title, debtor kind, code, name and what is missing.
QString TFrmPBoleto::SemEndereco() const {
    if (TbBoleto.IsEmpty())
        return {};
    const QString falta = FaltaNoEndereco(enderecoDoBoleto());
    if (falta.isEmpty())
        return {};
    return PagadorSemEndereco(NomeDoTitulo(TbBoleto[QStringLiteral("CodDocto")].AsString(),
                                           TbBoleto[QStringLiteral("Parcela")].AsString()),
                              devedorPrestadora(), TbBoleto[QStringLiteral("CodCli")].AsInteger(),
                              TbBoleto[QStringLiteral("RazaoSocial")].AsString(), falta);
}

}  // namespace finance
