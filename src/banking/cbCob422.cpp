/*
 * Serves bank 422, Banco Safra. It builds the slip data (nosso número check digit, barcode free
 * field, printed fields) and writes and reads its CNAB 400 files. The slip methods and the
 * remittance share the helpers here: an 8-digit nosso número, and numeroComoTexto, which writes
 * numbers as left-aligned text. GerarRemessa writes a header, one detail per título and a trailer,
 * adding each detail's cents into the trailer's total as it goes. LerRetorno checks the file and
 * reads the header. It then fills each título from its detail and turns the occurrence code into a
 * type, and the rejection code into a text, through the static tables.
 */
#include "banking/cbCob422.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Banco Safra, CNAB 400 remittance and return.
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// The bank code that each título and the return header are checked against.
const QString Codigo422 = QStringLiteral("422");

// The commands the detail can carry; any other would reach the bank as "00".
const Par<TTipoOcorrencia, const char*> Comandos422[] = {
    {toRemessaRegistrar, "01"}, {toRemessaConcederAbatimento, "04"}, {toRemessaProtestar, "09"}};

// Maps the return's numeric occurrence code to a TTipoOcorrencia. Several codes share one type: 2,
// 23 and 24 all become toRetornoBaixado, and 6 to 12 and 30 all become toRetornoDadosAlterados. A
// code not listed becomes toRetornoOutrasOcorrencias in LerRetorno.
const Par<int, TTipoOcorrencia> Ocorrencias422[] = {
    {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {23, toRetornoBaixado}, {24, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido}, {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados}, {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados}, {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados}, {30, toRetornoDadosAlterados}, {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado}, {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado},
};

// Texts for the two-character occurrence code, found through TextoDoCodigo2 from the code as read.
const Par<int, tabela::Texto> TextosOcorrencia422[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {4, u"04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, u"05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO PARCIAL"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, u"16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {19, u"19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, u"21-TRANSFERÊNCIA DE CEDENTE"},
    {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, u"40-BAIXA DE TÍTULO PROTESTADO"},
    {41, u"41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, u"42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, u"43-DESPESA DE CARTÓRIO"},
    {51, u"51-VALOR DO TÍTULO ALTERADO"},
};

// Texts for the three-character rejection code at 105-107. MotivoRejeicao looks them up by number,
// so "011" finds entry 11.
const Par<int, tabela::Texto> TextosRejeicao422[] = {
    {1, u"001-MOEDA INVÁLIDA"},
    {2, u"002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {3, u"003-CARTEIRA 3 INVÁLIDA PARA TIPO DE MOEDA"},
    {4, u"004-TIPO DE IOF. INVÁLIDO PARA COBRANÇA DE SEGUROS"},
    {5, u"005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)"},
    {6, u"006-VALOR DE IOF INVÁLIDO (SEGUROS)"},
    {7, u"007-CEP NÃO CORRESPONDE UF"},
    {8, u"008-VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {9, u"009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANCA EXPRESS"},
    {10, u"010-SEU NUMERO - NÃO NUMÉRICO PARA CHEQUE"},
    {11, u"011-NOSSO NÚMERO FORA DA FAIXA"},
    {12, u"012-CEP DE CIDADE INEXISTENTE"},
    {13, u"013-CEP FORA DE FAIXA DA CIDADE"},
    {14, u"014-UF INVALIDO PARA CEP DA CIDADE"},
    {15, u"015-CEP ZERADO"},
    {16, u"016-CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, u"017-CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
    {18, u"018-DADOS DO CHEQUE NÃO NÚMERICO"},
    {19, u"019-PROTESTO IMPRATICÁVEL"},
    {20, u"020-PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA"},
    {21, u"021-SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {22, u"022-SEGUNDA INSTR. ( 10 ) E TERCEIRA INSTR. INVALIDA"},
    {23, u"023-TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {24, u"024-DIGITO VERIFICADOR  C1 INVÁLIDO"},
    {25, u"025-DIGITO VERIFICADOR  C2 INVÁLIDO"},
    {26, u"026-CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
    {27, u"027-OPERAÇÃO INVÁLIDA PARA O CLIENTE"},
    {28, u"028-NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, u"029-NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {30, u"030-VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO"},
    {31, u"031-SEU NÚMERO EM BRANCO"},
    {32, u"032-CÓDIGO DA CARTEIRA INVÁLIDO"},
    {33, u"033-DIGITO VERIFICADOR C3 INVÁLIDO"},
    {34, u"034-CÓDIGO DO TÍTULO INVÁLIDO"},
    {35, u"035-DATA DE MOVIMENTO INVÁLIDA"},
    {36, u"036-DATA DE EMISSÃO INVÁLIDA"},
    {37, u"037-DATA DE VENCIMENTO INVÁLIDA"},
    {38, u"038-DEPOSITÁRIA INVÁLIDA"},
    {39, u"039-DEPOSITÁRIA INVÁLIDA PARA O CLIENTE"},
    {40, u"040-DEPOSITÁRIA NÃO CADASTRADA NO BANCO"},
    {41, u"041-CÓDIGO DE ACEITE INVÁLIDO"},
    {42, u"042-ESPÉCIE DE TÍTULO INVÁLIDO"},
    {43, u"043-INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {44, u"044-VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
    {45, u"045-DATA  DE OPERAÇÃO INVALIDA"},
    {46, u"046-VALOR DE JUROS NÃO NUMÉRICO OU ZERADO"},
    {47, u"047-DATA LIMITE PARA DESCONTO INVÁLIDA"},
    {48, u"048-VALOR DO DESCONTO INVÁLIDO"},
    {49, u"049-VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)"},
    {50, u"050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
    {51, u"051-CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {52, u"052-CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {53, u"053-NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO"},
    {54, u"054-NOME DO SACADO EM BRANCO"},
    {55, u"055-ENDEREÇO DO SACADO EM BRANCO"},
    {56, u"056-CLIENTE NAO RECADASTRADO"},
    {57, u"057-CLIENTE BLOQUEADO"},
    {58, u"058-PROCESSO DE CARTÓRIO INVÁLIDO"},
    {59, u"059-ESTADO DO SACADO INVÁLIDO"},
    {60, u"060-CEP / ENDEREÇO DIVERGEM DO CORREIO"},
    {61, u"061-INSTRUÇÃO AGENDADA PARA AGÊNCIA"},
    {62, u"062-OPERAÇÃO INVÁLIDA PARA A CARTEIRA"},
    {63, u"063-CÓDIGO NÃO PREVISTO"},
    {64, u"064-TÍTULO INEXISTENTE (TFC)"},
    {65, u"065-OPERAÇÃO JÁ EXISTENTE PARA O TÍTULO"},
    {66, u"066-TÍTULO JÁ EXISTE       (TFC)"},
    {67, u"067-DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO"},
    {68, u"068-CEP DO SACADO NÃO CONSTA NA TABELA"},
    {69, u"069-PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO"},
    {70, u"070-AGÊNCIA INVÁLIDA"},
    {71, u"071-CLIENTE NÃO CADASTRADO"},
    {72, u"072-TÍTULO JÁ EXISTE (COB)"},
    {73, u"073-TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA  (VENDOR)"},
    {74, u"074-TÍTULO FORA DE SEQÜÊNCIA"},
    {75, u"075-TAXA DE OPERAÇÃO ZERADA   (VENDOR)"},
    {76, u"076-EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA  (VENDOR)"},
    {77, u"077-TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA  (VENDOR)"},
    {78, u"078-TÍTULO INEXISTENTE (COB)"},
    {79, u"079-OPERAÇÃO NÃO CONCLUIDA"},
    {80, u"080-TÍTULO JÁ CADASTRADO"},
    {81, u"081-TÍTULO NÃO DESCONTADO"},
    {82, u"082-CÓDIGO NÃO PREVISTO"},
    {83, u"083-PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA"},
    {84, u"084-MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB"},
    {85, u"085-CÓDIGO OPERAÇÃO COM PCB INVÁLIDO  ( OPERAÇÃO INVÁLIDA P/ CARTEIRA )"},
    {86, u"086-ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
    {87, u"087-ALTERAÇÃO DE CARTÓRIO INVÁLIDA"},
    {88, u"088-CÓDIGO NÃO PREVISTO"},
    {89, u"089-ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA"},
    {90, u"090-MODALIDADE DE VENDOR INVALIDO"},
    {91, u"091-PCB CTO INVALIDA"},
    {92, u"092-DATA DE OPERAÇÃO CTO INVÁLIDA"},
    {93, u"093-BAIXA DE TÍTULO DE OUTRA AGÊNCIA"},
    {94, u"094-ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
    {95, u"095-BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
    {96, u"096-VALOR DO TÍTULO INVÁLIDO"},
    {97, u"097-MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE"},
    {98, u"098-PCB DO TFC DIVERGEM DA PCB DO COB"},
    {99, u"099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
};

namespace campo422 {
// Positions are 1-based and inclusive; the header fields match where GerarRemessa's header writes
// the name, date and file number.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número sequencial do arquivo", 392, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
// Nine characters from 63, the width the remittance gives the nosso número.
constexpr CampoLido NossoNumero{u"nosso número", 63, 71};
constexpr CampoLido Rejeicao{u"motivo da rejeição", 105, 107};
constexpr CampoLido Carteira{u"carteira", 108, 108};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
// LerRetorno uses this one date for both DataOcorrencia and DataCredito.
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
// Monetary fields are 13 characters wide, the same width the remittance gives its amounts.
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Agencia{u"agência", 169, 172};
constexpr CampoLido DigitoConta{u"dígito", 173, 173};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
}  // namespace campo422

// The 8-digit nosso número behind the check digit, the barcode free field and the printed slip;
// all three use this same value.
QString nossoNumero8_422(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 8, QStringLiteral("nosso número"), t); }

// A number the layout writes as text, left-aligned: as typed when it fits, else its digits without the
// leading zeros; a non-digit, or more significant digits than `largura`, refuses the título.
QString numeroComoTexto(const TcbTitulo& t, const QString& valor, int largura, int significativos, const QString& nome) {
    // The digits are computed even when the typed text is used, so a non-digit or an over-long
    // number still refuses the título.
    const QString digitos = NumeroDoTitulo(valor, significativos, nome, t);
    const QString texto = valor.trimmed();
    // With "0123" and largura 9, the trimmed text fits and is written as typed, keeping its
    // leading zero.
    return texto.size() <= largura ? texto : digitos.right(largura);
}

// Width and significant digits are both 14, so any code of up to 14 characters is written as
// typed.
QString codigoCedente422(const TcbTitulo& t) {
    return numeroComoTexto(t, t.Cedente.CodigoCedente, 14, 14, QStringLiteral("código do cedente"));
}

}  // namespace

QStringList TcbBanco422::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco422::GetNomeBanco() { return QStringLiteral("Banco Safra"); }

// The check digit is taken over the same 8 digits that FormatarBoleto shows zero-filled to 9.
QString TcbBanco422::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero8_422(t), 9, false); }

// 1 + 4 + 10 + 9 + 1 characters: 25 in all. The cedente code and its digit are trimmed and joined
// before being checked as 10 digits.
QString TcbBanco422::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    return QStringLiteral("7") + NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"), t) +
           NumeroDoTitulo(t.Cedente.CodigoCedente.trimmed() + t.Cedente.DigitoCodigoCedente.trimmed(), 10,
                          QStringLiteral("código do cedente"), t) +
           nossoNumero8_422(t).rightJustified(9, u'0') + QStringLiteral("2");
}

void TcbBanco422::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    agenciaCodigoCedente = t.Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") + t.Cedente.CodigoCedente;
    // Shown as 9 digits, a dash and the check digit: nosso número 12345678 prints as "012345678-"
    // followed by its digit.
    nossoNumero = nossoNumero8_422(t).rightJustified(9, u'0') + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    // The carteira must be a single digit; anything else refuses the título.
    carteira = NumeroDoTitulo(t.Carteira, 1, QStringLiteral("carteira"), t);
    especieDocumento.clear();
}

// Like the other CNAB 400 writers, it reads the first título without checking, so at least one
// título is needed.
bool TcbBanco422::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Returns before linhas is cleared, leaving the caller's list untouched for any other layout.
    if (c.LayoutArquivo != laCNAB400)
        return false;
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // One text for positions 392-394 of the header, of every detail and of the trailer.
    const QString numeroArquivo = QString::number(c.NumeroArquivo);
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Positions 27-40 carry the cedente code as left-aligned text through numeroComoTexto; the
    // header is always sequence 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 19, Figura::Fixo, QStringLiteral("COBRANCA")},
        {20, 26, Figura::X, QString()},
        {27, 40, Figura::X, codigoCedente422(primeiro)},
        {41, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 90, Figura::Fixo, QStringLiteral("BANCO SAFRA")},
        {91, 94, Figura::X, QString()},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 391, Figura::X, QString()},
        {392, 394, Figura::N, numeroArquivo},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // The trailer adds up the cents as the details carry them, so the bank's check of the file agrees.
    qint64 totalCentavos = 0;
    // For each título, bank, command and due date are checked before its detail is built.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo422, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos422, t);
        bancos::ExigirVencimento(t);
        // Computed once, so the detail's 127-139 and the trailer's total come from the same
        // string.
        const QString valor = Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento"));
        // Only duplicata mercantil ("01") and outros ("07") have codes; every other species writes
        // "00".
        const QString especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("01")
                                : t.EspecieDocumento == edOutros           ? QStringLiteral("07")
                                                                           : QStringLiteral("00");
        const auto& s = t.Sacado;
        const auto& conta = t.Cedente.ContaBancaria;
        // The sequence is i + 2, after the header at 1.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 31, Figura::X, codigoCedente422(t)},
            {32, 37, Figura::X, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 71, Figura::X, numeroComoTexto(t, t.NossoNumero, 9, 8, QStringLiteral("nosso número"))},
            {72, 101, Figura::X, QString()},
            {102, 107, Figura::Fixo, QStringLiteral("000 00")},
            {108, 108, Figura::Numero, t.Carteira, QStringLiteral("carteira")},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, valor, QStringLiteral("valor do título")},
            {140, 142, Figura::N, conta.Banco.Codigo()},
            {143, 146, Figura::X, numeroComoTexto(t, conta.CodigoAgencia, 4, 4, QStringLiteral("agência"))},
            {147, 147, Figura::X, conta.DigitoAgencia},
            {148, 149, Figura::Fixo, especie},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::X, t.DataDesconto.isValid() ? Ddmmyy(t.DataDesconto) : QString()},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("valor do desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("valor do IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("valor do abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 324, Figura::X, s.Endereco.Bairro},
            {325, 326, Figura::Fixo, QStringLiteral("  ")},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 388, Figura::X, QString()},
            {389, 391, Figura::N, conta.Banco.Codigo()},
            {392, 394, Figura::N, numeroArquivo},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
        // Adds the cents string exactly as written: details carrying 1050 and 200 give 1250 in the
        // trailer.
        totalCentavos += valor.toLongLong();
    }
    // The trailer counts only títulos at 369-376, with no header or trailer. Its sequence is count
    // + 2, one past the last detail.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 368, Figura::X, QString()},
        {369, 376, Figura::N, QString::number(c.Titulos.Count())},
        {377, 391, Figura::Numero, QString::number(totalCentavos), QStringLiteral("valor total")},
        {392, 394, Figura::N, numeroArquivo},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

// Checks the size first, then the header, and only then reads.
bool TcbBanco422::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    // first() needs a non-empty list, and it runs only after the size check.
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo422, GetNomeBanco());

    // The company name read here is passed to LerDetalhes with each detail.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo422::NomeCedente, campo422::DataArquivo, campo422::NumeroArquivo);

    // Runs once for each detail and fills the título entirely from this bank's positions.
    bancos::LerDetalhes(c, linhas, erros, Codigo422, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo422::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo422::Inscricao);
        t.SeuNumero = d.Texto(campo422::SeuNumero);
        t.NumeroDocumento = d.Texto(campo422::NumeroDocumento);
        t.DataOcorrencia = d.Data(campo422::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo422::ValorTitulo);
        t.ValorIOF = d.Valor(campo422::IOF);
        t.ValorAbatimento = d.Valor(campo422::Abatimento);
        t.ValorDesconto = d.Valor(campo422::Desconto);
        t.ValorMoraJuros = d.Valor(campo422::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo422::OutrosCreditos);
        // The amount paid, where the bank's CNAB 400 returns carry it: a settlement records what was received.
        t.ValorPago = d.ValorAparado(campo422::ValorPago);
        t.NossoNumero = d.Texto(campo422::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo422::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo422::DigitoConta);
        // The raw code is kept for DescricaoOcorrencia; the type comes from its number just below.
        t.OcorrenciaOriginal = d.Texto(campo422::Ocorrencia);
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        // The occurrence code is read as a number, so "02" looks up key 2; a code not in
        // Ocorrencias422 becomes toRetornoOutrasOcorrencias.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias422, int(d.Numero(campo422::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        // A blank field gives an empty motive. Any other value is looked up as a number, so "008"
        // gives entry 8's text.
        t.MotivoRejeicaoComando = d.Aparado(campo422::Rejeicao).isEmpty() ? QString() : MotivoRejeicao(int(d.Numero(campo422::Rejeicao)));
        t.Carteira = d.Texto(campo422::Carteira);
        t.ValorDespesaCobranca = d.Valor(campo422::Tarifa);
        // The credit date repeats the occurrence date; the detail reads no separate credit date.
        t.DataCredito = d.Data(campo422::DataOcorrencia);
    });
    return true;
}

QString TcbBanco422::DescricaoOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia422, codigo);
}

// Takes a number, not text, unlike the occurrence lookup: LerRetorno converts the three-character
// code before calling.
QString TcbBanco422::MotivoRejeicao(int codigo) { return tabela::TextoDe(TextosRejeicao422, codigo); }

}  // namespace banking
