/*
 * Builds the BMC (394) CNAB 400 remittance, reads its return and names its occurrence codes. The
 * cedente code and the common detail fields come from the shared cedente7 helpers, and this file
 * adds the columns where this bank differs. The remittance writes a header from the first título,
 * one detail per título with a command from Comandos394, and a trailer. That trailer holds the
 * count, a cents total summed from the details, and the file number. The return reads each detail
 * through LerDetalheComum, then overwrites the nosso número, agency, account digit, IOF, other
 * credits and rejection text with this bank's columns.
 */
#include "banking/cbCob394.h"

#include "banking/BancosCedente7.h"
#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Centavos.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: BMC, "Cobrança CNAB 400 - remessa e retorno".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// Bank code that each remittance título, and the return's header and details, are checked against.
const QString Codigo394 = QStringLiteral("394");

// Maps each remittance occurrence to the command written at 109-110, picked through
// bancos::ComandoRemessa; the discount grant and cancellation use 18 and 19.
const Par<TTipoOcorrencia, const char*> Comandos394[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaConcederDesconto, "18"},   {toRemessaCancelarDesconto, "19"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
};

// Only these two species have codes; any other species is written as "00".
const Par<TEspecieDocumento, const char*> Especies394[] = {{edDuplicataMercantil, "01"}, {edOutros, "07"}};

// Codes 49 to 99 carry the bank's own numbering of their texts, "47-" to "59-".
const Par<int, tabela::Texto> TextosOcorrencia394[] = {
    {2, u"02-Entrada confirmada"},
    {3, u"03-Transação rejeitada"},
    {4, u"04-Transf. de carteira (entrada)"},
    {5, u"05-Transf. de carteira (Baixa)"},
    {6, u"06-Liquidação normal"},
    {7, u"07-Liquidação por conta"},
    {8, u"08-Liquidação por saldo"},
    {9, u"09-Baixa automática"},
    {10, u"10-Baixa por instrução"},
    {11, u"11-Em ser"},
    {12, u"12-Abatimento concedido"},
    {13, u"13-Abatimento cancelado"},
    {14, u"14-Vencimento alterado"},
    {15, u"15-Liquidação em cartório"},
    {16, u"16-Liquidação por compensação"},
    {17, u"17-Outras liquidações"},
    {18, u"18-Juros dispensados"},
    {19, u"19-Tarifas bancárias"},
    {20, u"20-Outras baixas"},
    {21, u"21-Liquidação - baixado / devolvido"},
    {22, u"22-Entrada por transferência"},
    {23, u"23-Campo especial alterado"},
    {24, u"24-Confirmação recebimento instrução não protestar"},
    {25, u"25-Enviado para cartório"},
    {26, u"26-Protesto sustado"},
    {27, u"27-Protesto não sustado"},
    {28, u"28-Protesto devolvido para cartório"},
    {29, u"29-Débito custas cartoriais"},
    {30, u"30-Baixa por transferência"},
    {31, u"31-Entrada de sustação de protesto"},
    {32, u"32-Instrução de protesto acatada"},
    {33, u"33-Entrada de pedido de protesto"},
    {34, u"34-Emissão de carta de protesto"},
    {35, u"35-Cancelamento de protesto"},
    {36, u"36-Confirmação de recebimento de instrução protestar"},
    {37, u"37-Confirmação de recebimento de instrução sustar protesto e baixar o título"},
    {38, u"38-Confirmação de recebimento de instrução sustar protesto"},
    {39, u"39-Desconto concedido"},
    {40, u"40-Desconto cancelado"},
    {41, u"41-Protesto efetivado"},
    {42, u"42-Liquidação parcial"},
    {43, u"43-Outras tarifas"},
    {44, u"44-Pagamento de título protestado"},
    {45, u"45-Baixa por liquidação"},
    {46, u"46-Baixa por ter sido protestado"},
    {49, u"47-Pedido de baixa acatado"},
    {50, u"48-Pedido de baixa rejeitado"},
    {51, u"49-Pedido de alteração rejeitado"},
    {52, u"50-Pedido de alteração acatada"},
    {53, u"51-Prazo de devolução alterado"},
    {54, u"52-Alteração com reemissão de bloquete confirmada"},
    {55, u"53-Alteração da opção de protesto para devolução confirmada"},
    {56, u"54-Alteração da opção de devolução para protesto confirmada"},
    {86, u"55-Pagamento"},
    {87, u"56-Cobrança parcial"},
    {88, u"57-Pagamento após a baixa"},
    {98, u"58-Amortizações"},
    {99, u"59-Outros"},
};

namespace campo394 {
// Start and end columns of the return header's fields. From NossoNumero on, each is a detail
// column that overwrites or adds to what LerDetalheComum reads.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 109, 114};
// Fourteen columns, the same 63-76 into which the remittance writes the nosso número.
constexpr CampoLido NossoNumero{u"nosso número", 63, 76};
constexpr CampoLido Agencia{u"agência cobradora", 169, 172};
constexpr CampoLido DigitoConta{u"dígito", 173, 173};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
// Fifty columns copied as text into MotivoRejeicaoComando.
constexpr CampoLido Rejeicao{u"motivo da rejeição", 302, 351};
}  // namespace campo394

}  // namespace

// The name written at header columns 80-94, and the one ExigirBanco and ConferirCabecalho compare.
QString TcbBanco394::GetNomeBanco() { return QStringLiteral("BMC"); }

bool TcbBanco394::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // A layout other than CNAB 400 returns false before the lines are cleared, so the caller's
    // lines stay as they were.
    if (c.LayoutArquivo != laCNAB400)
        return false;
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header's cedente code, company name and date come from the first título. The date is its
    // DataProcessamento, not the collection's file date.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Header: a 20-character cedente code from cedente7, the fixed texts 01600 and BPI, the file
    // number at 109-114, and sequence 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 46, Figura::X, cedente7::CodigoCedente(primeiro, 20)},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 94, Figura::X, nomeBanco},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 105, Figura::Fixo, QStringLiteral("01600")},
        {106, 108, Figura::Fixo, QStringLiteral("BPI")},
        {109, 114, Figura::N, QString::number(c.NumeroArquivo)},
        {115, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // The trailer's total is the sum of the cents written in the details, so the two always agree.
    qint64 totalCentavos = 0;
    // Details follow collection order with sequence i + 2. Each título is checked for bank,
    // command and due date before its line is built.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo394, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos394, t);
        bancos::ExigirVencimento(t);
        const char* const* especie = tabela::Buscar(Especies394, t.EspecieDocumento);
        const QString valor = Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento"));
        const auto& s = t.Sacado;
        // Species missing from Especies394 go out as 00. The discount date at 174-179 is always
        // taken from DataDesconto, and column 394 carries 9.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 37, Figura::X, cedente7::CodigoCedente(t, 20)},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 76, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            {77, 107, Figura::X, QString()},
            {108, 108, Figura::X, t.Carteira},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, valor, QStringLiteral("valor do título")},
            {140, 142, Figura::N, t.Cedente.ContaBancaria.Banco.Codigo()},
            {143, 147, Figura::Fixo, QStringLiteral("00000")},
            {148, 149, Figura::Fixo, QString::fromLatin1(especie ? *especie : "00")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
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
            {352, 393, Figura::X, QString()},
            {394, 394, Figura::Fixo, QStringLiteral("9")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
        // Example: two títulos whose cents strings are 10000 and 2550 give a trailer total of
        // 12550.
        totalCentavos += valor.toLongLong();
    }
    // Trailer: 91, the título count, the cents total, the file number in three columns, and
    // sequence count + 2. With two títulos, the details are 2 and 3 and the trailer is 4.
    linhas.append(MontarRegistro(400, {
        {1, 2, Figura::Fixo, QStringLiteral("91")},
        {3, 10, Figura::N, QString::number(c.Titulos.Count())},
        {11, 23, Figura::Numero, QString::number(totalCentavos), QStringLiteral("valor total dos títulos")},
        {24, 391, Figura::X, QString()},
        {392, 394, Figura::N, QString::number(c.NumeroArquivo)},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    // There is no false path once the layout is CNAB 400.
    return true;
}

bool TcbBanco394::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // Line lengths go through ConferirTamanho before the first line is taken as the header.
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    const QString& cabecalho = linhas.first();
    // Called with the trailing arguments left at their defaults, where the 356 and 389 returns
    // pass false.
    bancos::ConferirCabecalho(c, cabecalho, Codigo394, GetNomeBanco());

    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo394::NomeCedente, campo394::DataArquivo, campo394::NumeroArquivo);

    bancos::LerDetalhes(c, linhas, erros, Codigo394, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        // LerDetalheComum runs first, and the lines after it overwrite any of the same fields it
        // fills, so they must stay below it.
        cedente7::LerDetalheComum(d, t);
        // Uses the occurrence code the título holds after LerDetalheComum; code 6, for instance,
        // gives 06-Liquidação normal.
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        t.ValorIOF = d.Valor(campo394::IOF);
        t.ValorOutrosCreditos = d.ValorAparado(campo394::OutrosCreditos);
        t.NossoNumero = d.Texto(campo394::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo394::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo394::DigitoConta);
        // The rejection text is kept on the título as one string, whatever the occurrence.
        t.MotivoRejeicaoComando = d.Texto(campo394::Rejeicao);
    });
    return true;
}

// Looks the code up in TextosOcorrencia394 through TextoDoCodigo2; for 86 the text found is
// 55-Pagamento.
QString TcbBanco394::DescricaoOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia394, codigo);
}

}  // namespace banking
