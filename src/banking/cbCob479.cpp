/*
 * Implements bank 479's handler: the nosso número check digit, the barcode free field, the slip
 * texts and reading the CNAB 400 return, while remittance is refused. Reading a return checks the
 * header and takes the company code, name, date and file number from it. It then hands each detail
 * record to a lambda through bancos::LerDetalhes, which fills a título from the fixed positions in
 * campo479. The occurrence code is mapped through Ocorrencias479 to an occurrence type. The digit,
 * the barcode and the slip text all take the nosso número from nossoNumero479 at width 8.
 */
#include "banking/cbCob479.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: BankBoston, CNAB 400 return.
namespace banking {

using remessa::NumeroDoTitulo;
using tabela::Par;

namespace {

// The bank code is checked against the return header and passed to the detail reader.
const QString Codigo479 = QStringLiteral("479");

// Maps the return's numeric occurrence code to an occurrence type, and several codes share one: 9
// and 90 are both baixado, and eleven codes mean a refused command. tabela::Buscar returns null
// for a code not listed here.
const Par<int, TTipoOcorrencia> Ocorrencias479[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {9, toRetornoBaixado}, {90, toRetornoBaixado}, {10, toRetornoComandoRecusado}, {14, toRetornoComandoRecusado},
    {16, toRetornoComandoRecusado}, {18, toRetornoComandoRecusado}, {20, toRetornoComandoRecusado},
    {21, toRetornoComandoRecusado}, {23, toRetornoComandoRecusado}, {26, toRetornoComandoRecusado},
    {28, toRetornoComandoRecusado}, {30, toRetornoComandoRecusado}, {32, toRetornoComandoRecusado},
    {11, toRetornoTituloEmSer}, {13, toRetornoVencimentoAlterado}, {15, toRetornoProtestado},
    {17, toRetornoAbatimentoConcedido}, {19, toRetornoProtestoSustado}, {22, toRetornoAbatimentoCancelado},
    {24, toRetornoLiquidadoEmCartorio}, {25, toRetornoDadosAlterados}, {29, toRetornoLiquidadoParcialmente},
    {31, toRetornoJurosDispensados}, {33, toRetornoEncaminhadoACartorio}, {36, toRetornoDespesasProtesto},
    {91, toRetornoBaixaSolicitada}, {92, toRetornoBaixaPorProtesto},
};

namespace campo479 {
// Each field has its first and last position, both counted, so 95 to 100 holds a six-character
// date. The header fields come first; the fields from TipoInscricao down are read from detail
// records.
constexpr CampoLido CodigoCedente{u"código da empresa", 30, 37};
constexpr CampoLido NomeCedente{u"nome da empresa", 38, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 391, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
constexpr CampoLido NossoNumero{u"nosso número", 63, 71};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Desconto{u"valor do desconto", 228, 240};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido DataCredito{u"data do crédito", 286, 291};
constexpr CampoLido NomeSacado{u"nome do sacado", 292, 331};
}  // namespace campo479

// Each use passes width 8 here, so the digit, barcode and slip all work from the same value.
QString nossoNumero479(const TcbTitulo& t, int largura) {
    return NumeroDoTitulo(t.NossoNumero, largura, QStringLiteral("nosso número"), t);
}

}  // namespace

QStringList TcbBanco479::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco479::GetNomeBanco() { return QStringLiteral("Bank Boston"); }

// The digit is computed over the same eight-character nosso número the barcode and slip use.
QString TcbBanco479::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero479(t, 8), 9, false); }

// The nine-character company code, then the nosso número zero-padded to 15, then a fixed "9": 9 +
// 15 + 1 = 25 characters. For example, nosso número 12345678 contributes 000000012345678.
QString TcbBanco479::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    return NumeroDoTitulo(t.Cedente.CodigoCedente, 9, QStringLiteral("código do cedente"), t) +
           nossoNumero479(t, 8).rightJustified(15, u'0') + QStringLiteral("9");
}

void TcbBanco479::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumeroTexto,
                                 QString& carteira, QString& especieDocumento) {
    // For example, agency "0001", code "1234567" and digit "8" give "0001/1234567-8".
    agenciaCodigoCedente = t.Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") + t.Cedente.CodigoCedente +
                           QStringLiteral("-") + t.Cedente.DigitoCodigoCedente;
    // The eight characters are zero-padded to 14 before the dash, so "12345678" prints as
    // "00000012345678-" followed by the título's own digit.
    nossoNumeroTexto = nossoNumero479(t, 8).rightJustified(14, u'0') + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    // Carteira is fitted to three characters with blank fill.
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    // This bank prints no document species on the slip.
    especieDocumento.clear();
}

// The bank's detail record adds up to 384 characters in a 400-character file and says nothing of the rest:
// a file the bank may read shifted is not written at all.
bool TcbBanco479::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo479, GetNomeBanco()); }

// The return must start with the header line. LeitorRegistro then reads its fixed positions, with
// problems collected in erros.
bool TcbBanco479::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo479, GetNomeBanco(), false);

    const LeitorRegistro h(cabecalho, 1, erros);
    const QString codigoCedente = h.Texto(campo479::CodigoCedente);
    const QString nomeCedente = h.Aparado(campo479::NomeCedente);
    // The file date has no time of day, so it is stored at midnight.
    c.DataArquivo = QDateTime(h.Data(campo479::DataArquivo), QTime(0, 0));
    // The file number is read trimmed and narrowed to qint32.
    c.NumeroArquivo = qint32(h.NumeroAparado(campo479::NumeroArquivo));

    // The detail records carry no company code, so the lambda captures the header's code by
    // reference and stamps it on every título. The header's trimmed name is passed to LerDetalhes.
    bancos::LerDetalhes(c, linhas, erros, Codigo479, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo479::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo479::Inscricao);
        t.Cedente.CodigoCedente = codigoCedente;
        t.SeuNumero = d.Texto(campo479::SeuNumero);
        // Only the type is kept from the bank's code; the code itself stays empty.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias479, int(d.Numero(campo479::Ocorrencia)));
        // A code missing from Ocorrencias479 becomes toRetornoOutrasOcorrencias rather than being
        // dropped.
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        t.DataOcorrencia = d.Data(campo479::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo479::ValorTitulo);
        t.ValorIOF = d.Valor(campo479::IOF);
        t.ValorDesconto = d.Valor(campo479::Desconto);
        t.ValorMoraJuros = d.Valor(campo479::Juros);
        // The nosso número is kept as the raw nine-character text from positions 63 to 71.
        t.NossoNumero = d.Texto(campo479::NossoNumero);
        t.DataCredito = d.Data(campo479::DataCredito);
        t.Sacado.Nome = d.Texto(campo479::NomeSacado);
    });
    return true;
}

}  // namespace banking
