/*
 * Bank 320 CNAB 400 remittance and return, with the payee code taken from the cedente7 helpers
 * instead of from the agency and account. GerarRemessa refuses other layouts and hands over to
 * GerarRemessaCNAB400. That method writes a header from the first título, one detail per título
 * after the bancos checks, and a trailer. LerRetorno checks the size and calls LerRetornoCNAB400,
 * which checks the header against code 320 and reads its name, date and file number. It then fills
 * each título through cedente7::LerDetalheComum plus the campo320 fields. VeriOcorrencia and
 * VeriRejeicao turn the two-digit codes into text from this bank's tables.
 */
#include "banking/cbCob320.h"

#include "banking/BancosCedente7.h"
#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: BicBanco, "Cobrança CNAB 400 - remessa e retorno".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

const QString Codigo320 = QStringLiteral("320");

// The same command codes as bank 291, plus "11" for dispensing interest; ComandoRemessa is given
// this table for every título.
const Par<TTipoOcorrencia, const char*> Comandos320[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
    {toRemessaDispensarJuros, "11"},
};

// A species without a row is written as "00"; edOutros is written as "99".
const Par<TEspecieDocumento, const char*> Especies320[] = {
    {edDuplicataMercantil, "01"}, {edNotaPromissoria, "02"}, {edRecibo, "05"},
    {edLetraCambio, "10"},        {edDuplicataServico, "11"}, {edOutros, "99"},
};

const Par<int, tabela::Texto> TextosOcorrencia320[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {4, u"04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA"},
    {5, u"05-TRANSFERÊNCIA DE CARTEIRA - BAIXA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-EM SER (POSIÇÃO EM ABERTO)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, u"16-DEVOLUÇÃO DO CARTÓRIO"},
    {17, u"17-CONFIRMAÇÃO ENVIO P/ CARTÓRIO"},
    {18, u"18-TÍTULO NÃO PROCESSADO"},
    {19, u"19-BAIXA POR CRÉDITO MANUAL"},
};

// VeriRejeicao looks this table up for the single two-character code at 135-136; any other code,
// blanks included, gets no listed text.
const Par<int, tabela::Texto> TextosRejeicao320[] = {
    {8, u"08-Vencimento não válido"},
    {12, u"12-Ocorrência não cadastrada"},
    {13, u"13-Cep não cadastrado - não atendido"},
    {14, u"14-Agência cobradora não permitida"},
    {15, u"15-Erro digito nosso número"},
    {16, u"16-Título vencido"},
};

namespace campo320 {
// Only the fields this bank reads itself; the rest of each detail is read by
// cedente7::LerDetalheComum.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de gravação", 95, 100};
// Seven characters at 109-115, the same span for which the remittance header writes an N field
// with no value.
constexpr CampoLido NumeroArquivo{u"número do arquivo", 109, 115};
// The return reads the nosso número at 63-70, where the remittance detail writes it.
constexpr CampoLido NossoNumero{u"nosso número", 63, 70};
constexpr CampoLido Rejeicao{u"motivo da rejeição", 135, 136};
constexpr CampoLido Agencia{u"agência cobradora", 169, 172};
constexpr CampoLido DigitoConta{u"dígito", 173, 173};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
}  // namespace campo320

}  // namespace

QString TcbBanco320::GetNomeBanco() { return QStringLiteral("BICBANCO"); }

bool TcbBanco320::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Non-400 layouts return false and leave the lines untouched.
    if (c.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(c, linhas);
}

bool TcbBanco320::GerarRemessaCNAB400(TcbCobranca& c, QStringList& linhas) {
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Header: the payee code from cedente7 goes in 27-36 as Figura::DireitaBrancos; no agency or
    // account is written, and the sequence is fixed at 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 36, Figura::DireitaBrancos, cedente7::CodigoCedente(primeiro, 10)},
        {37, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 94, Figura::X, QStringLiteral("BIC BANCO")},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 105, Figura::Fixo, QStringLiteral("01600")},
        {106, 108, Figura::Fixo, QStringLiteral("BPI")},
        {109, 115, Figura::N, QString()},
        {116, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // The bank, the command and the due date are checked before the detail is built.
        bancos::ExigirBanco(t, Codigo320, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos320, t);
        bancos::ExigirVencimento(t);
        const char* const* especie = tabela::Buscar(Especies320, t.EspecieDocumento);
        const auto& s = t.Sacado;
        // The detail is numbered i + 2, after the header. The payee code repeats at 18-27, and the
        // nosso número is written as a Numero field named "nosso número" at 63-70.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 27, Figura::DireitaBrancos, cedente7::CodigoCedente(t, 10)},
            {28, 37, Figura::X, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 70, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            {71, 107, Figura::X, QString()},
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
            {157, 158, Figura::Fixo, QStringLiteral("00")},
            {159, 160, Figura::Fixo, QStringLiteral("00")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, Ddmmyy(t.DataDesconto)},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 391, Figura::X, QString()},
            {392, 393, Figura::Fixo, QStringLiteral("00")},
            {394, 394, Figura::Fixo, QStringLiteral("9")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // Trailer sequence Count + 2: with two títulos the details are 2 and 3 and the trailer is 4.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

bool TcbBanco320::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // The size is checked here and again inside LerRetornoCNAB400, which has its own check for
    // when it is called directly.
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    return LerRetornoCNAB400(c, linhas, erros);
}

bool TcbBanco320::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    // The header is the first line, and it is checked against code 320 before any field is read.
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo320, GetNomeBanco());

    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo320::NomeCedente, campo320::DataArquivo, campo320::NumeroArquivo);

    bancos::LerDetalhes(c, linhas, erros, Codigo320, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        // Runs first, so the lines after it overwrite any of the same fields it sets. The
        // description reads OcorrenciaOriginal, which this lambda never reads from the record
        // itself.
        cedente7::LerDetalheComum(d, t);
        t.DescricaoOcorrenciaOriginal = VeriOcorrencia(t.OcorrenciaOriginal);
        t.ValorIOF = d.Valor(campo320::IOF);
        t.ValorOutrosCreditos = d.ValorAparado(campo320::OutrosCreditos);
        t.NossoNumero = d.Texto(campo320::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo320::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo320::DigitoConta);
        // Only one two-character rejection code, unlike the five groups that bank 291 reads.
        const QString rejeicao = d.Codigos2(campo320::Rejeicao);
        t.MotivoRejeicaoComando = VeriRejeicao(rejeicao);
    });
    return true;
}

// Empty for a code that the table does not list.
QString TcbBanco320::VeriOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia320, codigo);
}

QString TcbBanco320::VeriRejeicao(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosRejeicao320, codigo);
}

}  // namespace banking
