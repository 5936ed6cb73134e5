/*
 * Builds and reads the Unibanco CNAB 400 files for bank 409. GerarRemessa turns the collection
 * into 400-character records through MontarRegistro: a header taken from the first título, one
 * detail per título and a trailer. The sequence field numbers them 1 for the header, i + 2 for
 * each detail and count + 2 for the trailer. LerRetorno checks the file's size and header and
 * reads the header fields. It then fills one título per detail: the shared cedente7 reading comes
 * first, and this bank's positions follow. The static tables turn título enums into the file's
 * codes when writing, and the file's codes into texts when reading.
 */
#include "banking/cbCob409.h"

#include "banking/BancosCedente7.h"
#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Unibanco, "Cobrança CNAB 400 - remessa e retorno".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// The bank code that ExigirBanco, ConferirCabecalho and LerDetalhes compare each título or file
// against.
const QString Codigo409 = QStringLiteral("409");

// Maps the título's occurrence type to the two-character command that ComandoRemessa writes at
// positions 109-110 of each detail.
const Par<TTipoOcorrencia, const char*> Comandos409[] = {
    {toRemessaRegistrar, "01"},         {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
    {toRemessaAlterarVencimento, "06"}, {toRemessaProtestar, "09"},
};

// Species codes for positions 148-149 of the detail; a species not in this table writes "00"
// there.
const Par<TEspecieDocumento, const char*> Especies409[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataServico, "11"}, {edLetraCambio, "10"},
    {edNotaPromissoria, "02"},    {edOutros, "99"},           {edRecibo, "05"},
};

// Occurrence texts keyed by the number of the two-character code read from the return, so the
// file's "02" finds entry 2.
const Par<int, tabela::Texto> TextosOcorrencia409[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÃO"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {16, u"16-SEU NUMERO ALTERADO"},
    {18, u"18-DESPESA DE PROTESTO EFETIVADO"},
    {19, u"19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
    {20, u"20-DESPESA COM ENTRADA EM CARTÓRIO"},
    {21, u"21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
    {22, u"22-ENTRADA POR TRANSFERÊNCIA"},
    {23, u"23-EMISSÇO DE CARTA DE PROTESTO"},
    {30, u"30-BAIXA POR TRANSFERÉNCIA"},
    {31, u"31-SUSTAÇÃO EFETIVADA"},
    {33, u"33-PEDIDO DE PROTESTO CONFIRMADO"},
    {34, u"34-INÍCIO DO PROCESSO DE PROTESTO"},
    {35, u"35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
    {36, u"36-TARIFA DE PROTESTO"},
    {37, u"37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
    {38, u"38-TARIFA DE REAPRESENTAÇÃO"},
    {39, u"39-TARIFA DE GARANTIA DE CRÉDITO"},
    {41, u"41-ENTRADA EM CARTÓRIO CONFIRMADA"},
    {45, u"45-DÉBITO DE TARIFA ACUMULADA"},
    {77, u"77-INSTRUÇÃO REJEITADA"},
    {86, u"86-PAGAMENTO INFORMATIVO"},
    {87, u"87-PAGAMENTO PARCIAL INFORMATIVO"},
    {88, u"88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
    {89, u"89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
    {98, u"98-PAGAMENTO APÓS BAIXA"},
    {99, u"99-PAGAMENTO EM CARTÓRIO"},
};

// Rejection texts for the two-character code that campo409::Rejeicao reads from positions 380-381.
const Par<int, tabela::Texto> TextosRejeicao409[] = {
    {5, u"05-Tipo de transação / código do movimento inválido"},
    {7, u"07-Agência / conta e dígito inválido"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {11, u"11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
    {12, u"12-Tipo de documento inválido"},
    {13, u"13-Identificação de emissão de bloqueto inválido"},
    {15, u"15-Características cobrança incompatível"},
    {16, u"16-Data de vencimento inválida"},
    {18, u"18-Vencimento fora do prazo de operação"},
};

namespace campo409 {
// Field positions are 1-based and inclusive, the same numbering MontarRegistro takes; the company
// name sits at 47-76, where GerarRemessa's header writes it.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 392, 394};
// Spans 18-21, so the read covers the three-digit agency and the agency digit that the remittance
// detail writes at 21.
constexpr CampoLido Agencia{u"agência", 18, 21};
// Reads the six positions where the detail writes the zero-filled account, so leading zeros come
// back with it.
constexpr CampoLido Conta{u"conta", 22, 27};
constexpr CampoLido DigitoConta{u"dígito da conta", 28, 28};
// Ten characters from 63.
constexpr CampoLido NossoNumero{u"nosso número", 63, 72};
constexpr CampoLido NomeSacado{u"nome do sacado", 347, 376};
constexpr CampoLido Rejeicao{u"motivo da rejeição", 380, 381};
}  // namespace campo409

// Passes the título along to NumeroDoTitulo so that any refusal of the value can name the título
// it came from.
QString N409(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// Header and detail both take the agency and account from these helpers, so the two records carry
// them at the same widths: 3 and 6 digits.
QString agencia3_409(const TcbTitulo& t) { return N409(t, t.Cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência")); }
QString conta6_409(const TcbTitulo& t) { return N409(t, t.Cedente.ContaBancaria.NumeroConta, 6, QStringLiteral("conta")); }

}  // namespace

QString TcbBanco409::GetNomeBanco() { return QStringLiteral("UNIBANCO"); }

// The header reads the first título without checking, so the collection needs at least one título.
bool TcbBanco409::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Returns before linhas is cleared, so with another layout the caller's list stays as it was.
    if (c.LayoutArquivo != laCNAB400)
        return false;
    // Cleared first so the list holds only this file: header, details, trailer.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    const auto& contaPrimeiro = primeiro.Cedente.ContaBancaria;
    // The header's agency, account, company name and processing date all come from the first
    // título; it is always sequence 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 19, Figura::X, QStringLiteral("COBRANCA")},
        {20, 26, Figura::X, QString()},
        {27, 29, Figura::Fixo, agencia3_409(primeiro)},
        {30, 30, Figura::N, contaPrimeiro.DigitoAgencia},
        {31, 36, Figura::Fixo, conta6_409(primeiro)},
        {37, 37, Figura::X, contaPrimeiro.DigitoConta},
        {38, 46, Figura::N, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, contaPrimeiro.Banco.Codigo()},
        {80, 87, Figura::X, nomeBanco},
        {88, 94, Figura::X, QString()},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 105, Figura::Fixo, QStringLiteral("01600")},
        {106, 108, Figura::Fixo, QStringLiteral("BPI")},
        {109, 394, Figura::N, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // Each título has its bank, command and due date checked before its detail is built, in that
    // order.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo409, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos409, t);
        bancos::ExigirVencimento(t);
        // A null pointer means the species is not in Especies409; the detail then writes "00".
        const char* const* especie = tabela::Buscar(Especies409, t.EspecieDocumento);
        const auto& s = t.Sacado;
        // The sequence is i + 2 because the header holds 1: the first título is record 2.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 20, Figura::Fixo, agencia3_409(t)},
            {21, 21, Figura::N, t.Cedente.ContaBancaria.DigitoAgencia},
            // The account as the header writes it, zero-filled on the left: filled on the right it would
            // name another account.
            {22, 27, Figura::Fixo, conta6_409(t)},
            {28, 28, Figura::X, t.Cedente.ContaBancaria.DigitoConta},
            {29, 37, Figura::N, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 73, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            // The instruction lines joined (their line breaks become blanks); the field keeps the last 30
            // characters, right-aligned.
            {74, 103, Figura::DireitaBrancos, t.Instrucoes.join(QStringLiteral("\r\n"))},
            {104, 107, Figura::Fixo, QStringLiteral("R$14")},
            {108, 108, Figura::X, t.Carteira},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, t.Cedente.ContaBancaria.Banco.Codigo()},
            {143, 147, Figura::Fixo, QStringLiteral("00000")},
            {148, 149, Figura::Fixo, QString::fromLatin1(especie ? *especie : "00")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0100")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, Ddmmyy(t.DataDesconto)},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 264, Figura::X, s.Nome},
            {265, 274, Figura::N, QString()},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 381, Figura::X, QString()},
            {382, 391, Figura::N, QString()},
            {392, 394, Figura::Fixo, QStringLiteral("000")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer's sequence follows the last detail: with 3 títulos the details are 2 to 4 and
    // the trailer is 5. The file number goes to 392-394.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 391, Figura::N, QString()},
        {392, 394, Figura::N, QString::number(c.NumeroArquivo)},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

bool TcbBanco409::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    // first() needs a non-empty list, and it is called only after the size check.
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo409, GetNomeBanco());

    // The company name read here is handed to LerDetalhes together with each detail.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo409::NomeCedente, campo409::DataArquivo, campo409::NumeroArquivo);

    // Runs once for each detail. LerDetalheComum goes first, and the assignments after it set this
    // bank's own positions over whatever it filled.
    bancos::LerDetalhes(c, linhas, erros, Codigo409, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        cedente7::LerDetalheComum(d, t);
        // This depends on OcorrenciaOriginal, which LerDetalheComum has already set, so it must
        // stay after that call.
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        t.NossoNumero = d.Texto(campo409::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo409::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo409::Conta);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo409::DigitoConta);
        // The two-character code from 380-381; MotivoRejeicao gives empty for blanks or a code not
        // listed.
        const QString rejeicao = d.Codigos2(campo409::Rejeicao);
        t.MotivoRejeicaoComando = MotivoRejeicao(rejeicao);
        t.Sacado.Nome = d.Texto(campo409::NomeSacado);
    });
    return true;
}

QString TcbBanco409::DescricaoOcorrencia(const QString& codigo) { return tabela::TextoDoCodigo2(TextosOcorrencia409, codigo); }

QString TcbBanco409::MotivoRejeicao(const QString& codigo) { return tabela::TextoDoCodigo2(TextosRejeicao409, codigo); }

}  // namespace banking
