/*
 * Slip, assignor-code and return-reading rules shared by several banks, with TcbBancoCedente7
 * passing its slip overrides to the free functions here. NossoNumero14 is the one place the nosso
 * número is fitted to 14 digits or refused, so the digit, the free field and the slip text cannot
 * disagree. Return details are read from fixed column ranges into a título, and the occurrence
 * code is looked up in a table with a fallback.
 */
#include "banking/BancosCedente7.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

namespace banking {

QStringList TcbBancoCedente7::Operacoes() const { return bancos::TodasAsOperacoes(); }

}  // namespace banking

namespace banking::cedente7 {

namespace {

// Several codes can share one occurrence; codes not listed, such as 13 to 19, become
// toRetornoOutrasOcorrencias in OcorrenciaDeRetorno.
const tabela::Par<int, TTipoOcorrencia> Ocorrencias[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},  {23, toRetornoBaixado}, {24, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados}, {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados}, {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados}, {30, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado}, {22, toRetornoLiquidado},
    {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado}, {29, toRetornoProtestoOuSustacaoEstornado},
    {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

namespace campo {
// Each field pairs a description with its first and last column in the detail record; Carteira
// starts and ends on the same column.
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição da empresa", 4, 17};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
constexpr CampoLido Carteira{u"carteira", 108, 108};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido Abatimento{u"abatimento concedido", 228, 240};
constexpr CampoLido Desconto{u"desconto concedido", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"juros de mora", 267, 279};
}  // namespace campo

QString NossoNumero14(const TcbTitulo& t) {
    return remessa::NumeroDoTitulo(t.NossoNumero, 14, QStringLiteral("nosso número"), t);
}

}  // namespace

QString DigitoNossoNumero(const TcbTitulo& t) { return Modulo11(NossoNumero14(t), 9, false); }

// The free field is 1 + 7 + 2 + 1 + 14 = 25 characters. The assignor code and its digit are
// trimmed and joined before being fitted to 7.
QString CampoLivre(const TcbTitulo& t) {
    const auto& c = t.Cedente;
    return QStringLiteral("5") +
           remessa::NumeroDoTitulo(c.CodigoCedente.trimmed() + c.DigitoCodigoCedente.trimmed(), 7,
                                   QStringLiteral("código do cedente"), t) +
           QStringLiteral("00") + QStringLiteral("0") + NossoNumero14(t);
}

void FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                    QString& especieDocumento) {
    agenciaCodigoCedente = t.Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") + t.Cedente.CodigoCedente;
    // The leading 0 plus 14 digits makes the 15 the free field also shows. The digit is asked of
    // the título rather than computed here.
    nossoNumero = QStringLiteral("0") + NossoNumero14(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    // No document species is printed, so a value the caller passed in is cleared.
    especieDocumento.clear();
}

QString CodigoCedente(const TcbTitulo& t, int largura) {
    const QString codigo = t.Cedente.CodigoCedente.trimmed();
    // Only the trimmed length counts, so surrounding spaces never refuse a título; the message
    // quotes the code as stored.
    if (codigo.size() > largura)
        remessa::RecusarTitulo(t, QStringLiteral("o campo código do cedente \"%1\" tem mais de %2 caracteres")
                                      .arg(t.Cedente.CodigoCedente)
                                      .arg(largura));
    return codigo;
}

TTipoOcorrencia OcorrenciaDeRetorno(qint64 codigo) {
    // Codes outside 0 to 99 skip the lookup, so converting them to int cannot turn them into a
    // listed code.
    const TTipoOcorrencia* tipo = codigo >= 0 && codigo <= 99 ? tabela::Buscar(Ocorrencias, int(codigo)) : nullptr;
    return tipo ? *tipo : toRetornoOutrasOcorrencias;
}

void LerDetalheComum(const LeitorRegistro& d, TcbTitulo& t) {
    t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo::TipoInscricao));
    t.Cedente.NumeroCPFCGC = d.Texto(campo::Inscricao);
    t.SeuNumero = d.Texto(campo::SeuNumero);
    t.NumeroDocumento = d.Texto(campo::NumeroDocumento);
    t.DataOcorrencia = d.Data(campo::DataOcorrencia);
    // No separate credit date is read; the occurrence date stands for it.
    t.DataCredito = t.DataOcorrencia;
    t.ValorDocumento = d.Valor(campo::ValorTitulo);
    t.ValorAbatimento = d.Valor(campo::Abatimento);
    t.ValorDesconto = d.Valor(campo::Desconto);
    t.ValorPago = d.ValorAparado(campo::ValorPago);
    t.ValorMoraJuros = d.Valor(campo::Juros);
    t.Carteira = d.Texto(campo::Carteira);
    t.ValorDespesaCobranca = d.Valor(campo::Tarifa);
    // The raw code is kept beside its mapped occurrence, so codes that all fall to the fallback
    // can still be told apart.
    t.OcorrenciaOriginal = d.Texto(campo::Ocorrencia);
    t.TipoOcorrencia = OcorrenciaDeRetorno(d.Numero(campo::Ocorrencia));
}

}  // namespace banking::cedente7
