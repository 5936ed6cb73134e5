/*
 * Gives bank 353 its slip fields and reads its CNAB 400 return, while the remittance is refused.
 * Occurrence types come from the shared tabela::OcorrenciasRetorno400, and descriptions come from
 * a local table. LerRetornoCNAB400 checks the header through bancos::ConferirCabecalho, then
 * bancos::LerDetalhes calls its lambda for each detail, using the campo353 positions. The slip
 * uses formatters with fixed widths: agency 4, account 8 and nosso número 7.
 */
#include "banking/cbCob353.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/OcorrenciasRetorno400.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// The bank's CNAB 400 return.
namespace banking {

using remessa::NumeroDoTitulo;
using tabela::Par;

namespace {

const QString Codigo353 = QStringLiteral("353");

// A reference, not a copy, so a change to the shared table changes the types this reader assigns.
const auto& Ocorrencias353 = tabela::OcorrenciasRetorno400;

// The description for each code, found by VerificaOcorrenciaOriginal from the two characters read.
const Par<int, tabela::Texto> TextosOcorrencia353[] = {
    {1, u"01-TÍTULO NÃO EXISTE"},
    {2, u"02-ENTRADA TÍT. CONFIRMADA"},
    {3, u"03-ENTRADA TÍT. REJEITADA"},
    {6, u"06-LIQUIDAÇÃO"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXA AUTOMÁTICA"},
    {10, u"10-TÍT. BAIX. CONF. INSTRUÇÃO"},
    {11, u"11-EM SER"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-PRORROGAÇÃO DE VENCIMENTO"},
    {15, u"15-CONFIRMAÇÃO DE PROTESTO"},
    {16, u"16-TÍT. JÁ BAIXADO/LIQUIDADO"},
    {17, u"17-LIQUIDADO EM CARTÓRIO"},
};

// The return's fields, by the bank's positions.
namespace campo353 {
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
// The file number sits at 392-394, near the end of the header.
constexpr CampoLido NumeroArquivo{u"número do arquivo", 392, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
constexpr CampoLido NossoNumero{u"nosso número", 63, 70};
// The portfolio is a single character at 108.
constexpr CampoLido Carteira{u"carteira", 108, 108};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
// Only agency and DAC are read, so the return reader sets no account number.
constexpr CampoLido Agencia{u"agência", 169, 172};
constexpr CampoLido DigitoConta{u"dígito da conta", 173, 173};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"juros de mora", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
}  // namespace campo353

QString N353(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString nossoNumero7_353(const TcbTitulo& t) { return N353(t, t.NossoNumero, 7, QStringLiteral("nosso número")); }
QString agencia4_353(const TcbTitulo& t) { return N353(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }
QString conta8(const TcbTitulo& t) { return N353(t, t.Cedente.ContaBancaria.NumeroConta, 8, QStringLiteral("conta")); }

}  // namespace

QStringList TcbBanco353::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco353::GetNomeBanco() { return QStringLiteral("Banco Santander"); }

// Runs Modulo11 over the seven-digit nosso número alone, without agency or account.
QString TcbBanco353::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero7_353(t), 9); }

// Agency 9(4), account 9(8), nosso número 9(7), its digit, "00000".
QString TcbBanco353::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // The total is 4 + 8 + 7 characters, plus the digit, plus 5 zeros.
    return agencia4_353(t) + conta8(t) + nossoNumero7_353(t) + t.CalcularDigitoNossoNumero() + QStringLiteral("00000");
}

void TcbBanco353::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Printed as agency "/" account "-" DAC.
    agenciaCodigoCedente = agencia4_353(t) + QStringLiteral("/") + conta8(t) + QStringLiteral("-") +
                           t.Cedente.ContaBancaria.DigitoConta;
    nossoNumero = nossoNumero7_353(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    // The portfolio is formatted to width 3, with a blank passed as the fill character.
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    especieDocumento.clear();
}

bool TcbBanco353::GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) {
    // A non-400 layout returns false, while CNAB 400 reaches the throwing writer.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, linhas);
}

// The bank's detail (391 characters) and trailer (404, its total in whole reais) are not known to fit the
// 400 of the layout, so no file is written rather than one the bank would misread.
bool TcbBanco353::GerarRemessaCNAB400(TcbCobranca&, QStringList&) {
    throw Erro(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(Codigo353, GetNomeBanco()));
}

bool TcbBanco353::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    return LerRetornoCNAB400(c, linhas, erros);
}

bool TcbBanco353::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    // Checks the header for this bank's code and name in one shared call.
    bancos::ConferirCabecalho(c, cabecalho, Codigo353, GetNomeBanco());

    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo353::NomeCedente, campo353::DataArquivo, campo353::NumeroArquivo);

    // Called once per detail record, with the título being filled.
    bancos::LerDetalhes(c, linhas, erros, Codigo353, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo353::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo353::Inscricao);
        t.SeuNumero = d.Texto(campo353::SeuNumero);
        t.NumeroDocumento = d.Texto(campo353::NumeroDocumento);
        t.DataOcorrencia = d.Data(campo353::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo353::ValorTitulo);
        t.ValorIOF = d.Valor(campo353::IOF);
        t.ValorAbatimento = d.Valor(campo353::Abatimento);
        t.ValorDesconto = d.Valor(campo353::Desconto);
        // The amount received, which the settlement records.
        t.ValorPago = d.ValorAparado(campo353::ValorPago);
        t.ValorMoraJuros = d.Valor(campo353::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo353::OutrosCreditos);
        t.NossoNumero = d.Texto(campo353::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo353::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo353::DigitoConta);
        t.OcorrenciaOriginal = d.Texto(campo353::Ocorrencia);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        // The numeric value of the same field picks the type. Codes missing from the shared table
        // become toRetornoOutrasOcorrencias.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias353, int(d.Numero(campo353::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        t.Carteira = d.Texto(campo353::Carteira);
        t.ValorDespesaCobranca = d.Valor(campo353::Tarifa);
        // campo353 has no credit-date field, so the occurrence date at 111-116 is stored as the
        // credit date as well.
        t.DataCredito = d.Data(campo353::DataOcorrencia);
    });
    return true;
}

QString TcbBanco353::VerificaOcorrenciaOriginal(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia353, codigo);
}

}  // namespace banking
