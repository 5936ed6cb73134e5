/*
 * Implements the título's field copy and its three bank-dependent outputs: the nosso número check
 * digit, the barcode and the slip texts. Each output asks the registry for a new handler of the
 * payee account's bank. The check digit and the barcode require one, and Exigir raises Erro when
 * the bank or operation is missing; slip formatting is optional and otherwise keeps the texts
 * built here. TextosDoBoleto calls CalcularDigitoNossoNumero, so a bank without that operation
 * yields no slip texts at all.
 */
#include "banking/Titulo.h"

#include "banking/Centavos.h"
#include "banking/CodigoBarra.h"
#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/Registro.h"

namespace banking {

void TcbTitulo::Assign(const TcbTitulo& o) {
    OcorrenciaOriginal = o.OcorrenciaOriginal;
    DescricaoOcorrenciaOriginal = o.DescricaoOcorrenciaOriginal;
    TipoOcorrencia = o.TipoOcorrencia;
    MotivoRejeicaoComando = o.MotivoRejeicaoComando;
    DescricaoMotivoRejeicaoComando = o.DescricaoMotivoRejeicaoComando;
    Cedente.Assign(o.Cedente);
    Sacado.Assign(o.Sacado);
    LocalPagamento = o.LocalPagamento;
    SeuNumero = o.SeuNumero;
    NossoNumero = o.NossoNumero;
    NumeroDocumento = o.NumeroDocumento;
    Carteira = o.Carteira;
    AceiteDocumento = o.AceiteDocumento;
    EspecieDocumento = o.EspecieDocumento;
    DataProcessamento = o.DataProcessamento;
    DataDocumento = o.DataDocumento;
    DataVencimento = o.DataVencimento;
    DataOcorrencia = o.DataOcorrencia;
    DataCredito = o.DataCredito;
    DataAbatimento = o.DataAbatimento;
    DataDesconto = o.DataDesconto;
    DataMoraJuros = o.DataMoraJuros;
    DataProtesto = o.DataProtesto;
    DataBaixa = o.DataBaixa;
    ValorDocumento = o.ValorDocumento;
    ValorDespesaCobranca = o.ValorDespesaCobranca;
    ValorAbatimento = o.ValorAbatimento;
    ValorDesconto = o.ValorDesconto;
    ValorMoraJuros = o.ValorMoraJuros;
    ValorIOF = o.ValorIOF;
    ValorOutrasDespesas = o.ValorOutrasDespesas;
    ValorOutrosCreditos = o.ValorOutrosCreditos;
    ValorPago = o.ValorPago;
    // Copied through SetInstrucoes, so whatever that setter applies to a new value applies to the
    // copy too.
    SetInstrucoes(o.Instrucoes);
    EmissaoBoleto = o.EmissaoBoleto;
}

QString TcbTitulo::CalcularDigitoNossoNumero() const {
    const auto manipulador = Registro::Sistema().Exigir(
        Cedente.ContaBancaria.Banco.Codigo(), Operacao::CalcularDigitoNossoNumero,
        u"Os boletos para o banco %s não estão disponíveis",
        u"O cálculo do dígito do nosso número para o banco %s não está disponível");
    return manipulador->CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TcbCobCodBar> TcbTitulo::GetCodigoBarra() const {
    const QString banco = FormatarCampo(Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    // Both the bank code and the due-date factor are zero-filled on the left to their fixed
    // widths.
    const QString fator = FormatarCampo(FatorVencimento(DataVencimento), 4, false, u'0');
    // The amount as 10 digits of cents; the field name is the one CentavosTexto reports on
    // failure.
    const QString valor = CentavosTexto(ValorDocumento, 10, QStringLiteral("ValorDocumento"));
    const auto manipulador = Registro::Sistema().Exigir(
        banco, Operacao::GetCampoLivreCodigoBarra, u"Os boletos para o banco %s não estão disponíveis",
        u"A geração de código de barras para títulos do banco %s não está disponível");
    // Per the handler's contract, 25 characters for barcode positions 20-44.
    const QString livre = manipulador->GetCampoLivreCodigoBarra(*this);

    // The barcode without its check digit: bank (3) + the fixed "9" + factor (4) + amount (10) +
    // free field (25) = 43 characters.
    const QString sem = banco + QStringLiteral("9") + fator + valor + livre;
    QString dv = Modulo11(sem, 9, false);
    // A modulo 11 result of "0" is written as "1".
    if (dv == QStringLiteral("0"))
        dv = QStringLiteral("1");
    auto codigo = std::make_unique<TcbCobCodBar>();
    // The digit goes in as the fifth character, after bank code and the "9", giving 44 characters.
    codigo->CodigoBarra = sem.left(4) + dv + sem.mid(4);
    return codigo;
}

TextosBoleto TcbTitulo::TextosDoBoleto() const {
    TextosBoleto t;
    // Defaults are "agência/código cedente" and "nosso número-dígito"; the espécie text is left as
    // TextosBoleto starts it.
    t.AgenciaCodigoCedente = Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") + Cedente.CodigoCedente;
    t.NossoNumero = NossoNumero + QStringLiteral("-") + CalcularDigitoNossoNumero();
    t.Carteira = Carteira;
    // Procurar gives no handler when the bank or FormatarBoleto is missing, and the default texts
    // are then returned unchanged.
    if (auto manipulador = Registro::Sistema().Procurar(Cedente.ContaBancaria.Banco.Codigo(), Operacao::FormatarBoleto))
        manipulador->FormatarBoleto(*this, t.AgenciaCodigoCedente, t.NossoNumero, t.Carteira, t.EspecieDocumento);
    return t;
}

}  // namespace banking
