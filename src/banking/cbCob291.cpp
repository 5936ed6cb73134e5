/*
 * Bank 291 handling: the slip's printed fields and barcode free field, a CNAB 400 remittance, and
 * the reading of its CNAB 400 return. GerarRemessa writes a header from the first título, one
 * detail per título after the bancos checks, and a trailer, numbering the records 1, 2, … up to
 * Count+2. LerRetorno checks the size and the header and reads the header's name, date and file
 * number. It then fills one título per detail record from the campo291 positions, inside the
 * lambda given to bancos::LerDetalhes. Occurrence codes are mapped both to a type, through the
 * shared CNAB 400 table, and to text through this bank's tables; rejection groups are mapped to
 * text by MotivoRejeicao.
 */
#include "banking/cbCob291.h"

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

// The bank's CNAB 400 remittance and return.
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

const QString Codigo291 = QStringLiteral("291");

// The remittance's commands; a command the bank has no code for is refused, never sent as "00".
const Par<TTipoOcorrencia, const char*> Comandos291[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
};

// A species without a row here is written as "00" in the remittance detail.
const Par<TEspecieDocumento, const char*> Especies291[] = {{edDuplicataMercantil, "01"}, {edOutros, "07"}};

// The occurrence type comes from this shared CNAB 400 table, while only the description uses this
// bank's own texts; a code missing from the shared table becomes toRetornoOutrasOcorrencias.
const auto& Ocorrencias291 = tabela::OcorrenciasRetorno400;

// DescricaoOcorrencia looks this table up by the two-character code; codes such as 04, 05 or 07
// have no row and so get no text.
const Par<int, tabela::Texto> TextosOcorrencia291[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação Normal"},
    {8, u"08-Liquidação em Cartório"},
    {9, u"09-Baixado Automaticamente (Condição de cadastro)"},
    {10, u"10-Baixado conf. Instrução"},
    {11, u"11-Títulos em Ser (posição mensal da carteira)"},
    {12, u"12-Abatimento concedido"},
    {13, u"13-Abatimento cancelado"},
    {14, u"14-Vencimento alterado"},
    {15, u"15-Protesto confirmado"},
    {20, u"20-Sustação de protesto confirmada"},
    {28, u"28-Debito de Custas Cartorárias"},
    {30, u"30-Alteração de outros dados rejeitados"},
    {33, u"33-Confirmação de Pedido de Alteração de  outros dados"},
    {52, u"52-Pedido de baixa rejeitado"},
    {54, u"54-Instrução de abatimento rejeitada"},
    {55, u"55-Cancelamento de abatimento rejeitado"},
    {56, u"56-Alteração de vencimento rejeitada"},
    {59, u"59-Protesto rejeitado"},
    {68, u"68-Sustação de protesto rejeitado"},
    {69, u"69-Instrução em processamento"},
    {90, u"90-Transferência de Carteira"},
    {91, u"91-Título Protestado"},
};

// As the bank prints them: the rows of 10 and 48 also carry the wording of 11 and 49, which have no row.
const Par<int, tabela::Texto> TextosRejeicao291[] = {
    {1, u"01-Código do banco inválido"},
    {2, u"02-Código do registro detalhe inválido"},
    {3, u"03-Data da remessa inválida"},
    {4, u"04-Agência/conta/dígito inválido"},
    {5, u"05-Código da carteira inválido"},
    {6, u"06-Nosso número inválido"},
    {7, u"07-Data de vencimento inválido"},
    {8, u"08-Valor do título inválido"},
    {9, u"09-Espécie de título inválido"},
    {10, u"10-Data de emissão inválida 11 Código de aceite inválido"},
    {12, u"12-Valor do desconto inválido"},
    {13, u"13-Data de desconto inválida"},
    {14, u"14-CEP inválido"},
    {15, u"15-Instrução 1 inválida"},
    {16, u"16-Instrução 2 inválida"},
    {17, u"17-Taxa de juro inválida"},
    {18, u"18-Valor da mora inválido"},
    {19, u"19-Nome do sacado inválido"},
    {20, u"20-Endereço do sacado inválido"},
    {21, u"21-Cidade do sacado inválido"},
    {22, u"22-Bairro do sacado inválido"},
    {23, u"23-Estado do sacado inválido"},
    {24, u"24-Tipo de inscrição do sacado inválido"},
    {25, u"25-Tipo de fita remessa inválida"},
    {26, u"26-Tipo de moeda inválida"},
    {27, u"27-Valor do IOF inválido"},
    {28, u"28-Agência cobradora inválida"},
    {29, u"29-Razão controle inválido"},
    {30, u"30-Responsabilidade inválida"},
    {31, u"31-Inscrição do Cedente inválido"},
    {32, u"32-CGC do Cedente inválido"},
    {33, u"33-Controle da empresa inválido"},
    {34, u"34-Praça cobradora inválida"},
    {35, u"35-Valor do abatimento inválido"},
    {36, u"36-Sequência do registro inválido"},
    {37, u"37-Data do vencimento inválido"},
    {38, u"38-Espécie de título inválido para cheque"},
    {39, u"39-Custódia/Caução de cheque bloqueado"},
    {40, u"40-Cheque com tipo de cobrança inválido"},
    {42, u"42-Instrução especial inválida"},
    {43, u"43-Taxa de juro inválido p/ Banco. Correspondente"},
    {44, u"44-Mora inválido p/ Banco. Correspondente"},
    {45, u"45-Sacador/avalista invalido para Banco Correspondente"},
    {46, u"46-Instrução especial inválida para Banco Correspondente"},
    {47, u"47-Espécie de título inválido para Banco Correspondente"},
    {48, u"48-CEP não cadastrado 49 Cedente - Conta Garantida - ECC"},
    {50, u"50-Número de Título Inválido para Cliente Pré-impresso"},
    {51, u"51-Registro de entrada em duplicidade"},
    {52, u"52-Moeda não identificada"},
    {53, u"53-CPF/CGC do sacado sem correspondente no BCNPag"},
    {54, u"54-Registro com caracter minúsculo - Reg. Aceito"},
    {55, u"55-Seu número  com caracter não EBCDIC - Reg. Aceito"},
    {56, u"56-Nome do Sacado com caracter não EBCDIC - Reg. Aceito"},
    {57, u"57-Endereço do sacado com caracter não EBCDIC - Reg. Aceito"},
    {58, u"58-Cidade do sacado com caracter não EBCDIC - Reg. Aceito"},
    {59, u"59-Bairro do sacado com caracter não EBCDIC - Reg. Aceito"},
    {60, u"60-Estado do sacado com caracter não EBCDIC - Reg. Aceito"},
    {61, u"61-Nome avalista com caracter não EBCDIC - Reg. Aceito"},
    {62, u"62-CGC/CPF do sacado inválido - Reg. Aceito"},
    {63, u"63-CGC/CPF do sacado dígito inválido - Reg. Aceito"},
    {64, u"64-CGC/CPF do sacado inválido - Reg. Rejeitado"},
    {65, u"65-CGC/CPF do sacado digito inválido - Reg. Rejeitado"},
    {67, u"67-CEP não cadastrado para praça BCN"},
    {68, u"68-Praça do CEP não cumpre cartório"},
    {69, u"69-Digito do nosso numero não confere"},
    {70, u"70-IOF maior que valor do título"},
    {71, u"71-Instrução de título bloqueada"},
    {72, u"72-Registro sem  correspondente"},
    {73, u"73-Instrução inválida para código de registro 003"},
    {74, u"74-Inválido para vendor eletrônico"},
    {75, u"75-Inválido envio de títulos com mensagem para Banco correspondente"},
    {76, u"76-Número do CMC7 inválido"},
    {77, u"77-Banco/Agência/Conta de Débito Inv. Ou não cadastrado"},
    {78, u"78-Cobrança caução não aceita alteração Valor menor que o cadastrado"},
    {79, u"79-Protesto inválido para espécie de título"},
    {80, u"80-Protesto inválido - CGC do sacado inválido"},
    {81, u"81-Data emissão maior que data do vencimento"},
    {82, u"82-Banco/Ag. Cobradora não disponível p/ cob. Dólar"},
    {83, u"83-Título não acolhido"},
    {85, u"85-Numero bancário do Banco  Correspondente - Dígito inválido"},
    {86, u"86-Título não possui praça no Bradesco"},
    {87, u"87-Título Vendor - Praça não atendida por BCN/Bradesco"},
    {88, u"88-Sufixo do Cep inválido - Registro aceito"},
};

// The return's fields, by the bank's positions.
namespace campo291 {
// Positions are 1-based and inclusive, the same convention as the remittance's MontarRegistro
// fields: 47-76 here is the 30-character name that the remittance header writes at 47-76.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 389, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
// The seu número is read back from 38-62, the same positions the remittance detail writes it to.
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
constexpr CampoLido Carteira{u"carteira", 108, 108};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
// Eight characters are read here, while the remittance writes the nosso número at 75-82.
constexpr CampoLido NossoNumero{u"nosso número", 139, 146};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
// The agency comes back from 169-172 and only the account's digit is read; no account number is
// taken from the return.
constexpr CampoLido Agencia{u"agência", 169, 172};
constexpr CampoLido DigitoConta{u"dígito da conta", 173, 173};
constexpr CampoLido Tarifa{u"despesas de cobrança", 202, 214};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"juros de mora", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
// Ten characters: the five two-digit groups that MotivoRejeicao scans.
constexpr CampoLido Rejeicao{u"motivos da rejeição", 299, 308};
}  // namespace campo291

// Only reorders the arguments of NumeroDoTitulo so that the título comes first.
QString N291(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString nossoNumero7_291(const TcbTitulo& t) { return N291(t, t.NossoNumero, 7, QStringLiteral("nosso número")); }
QString agencia291(const TcbTitulo& t, int n) { return N291(t, t.Cedente.ContaBancaria.CodigoAgencia, n, QStringLiteral("agência")); }
QString codigoCedente291(const TcbTitulo& t, int n) { return N291(t, t.Cedente.CodigoCedente, n, QStringLiteral("código do cedente")); }

// The nosso número as the remittance's X(8) carries it: as the título holds it, left-aligned; leading zeros
// give way when it is longer than the field (its digits were checked against the seven the bank numbers).
QString nossoNumeroRemessa(const TcbTitulo& t) {
    // Called only for the checks on the seven-digit nosso número; its result is discarded, and the
    // record carries the título's own text instead.
    nossoNumero7_291(t);
    QString texto = t.NossoNumero.trimmed();
    // Example: "000001234" (9 characters) loses one zero and becomes "00001234"; "1234" stays as
    // it is. Stripping stops once eight characters remain or the first character is not a zero.
    while (texto.size() > 8 && texto.startsWith(u'0'))
        texto.remove(0, 1);
    return texto;
}

}  // namespace

QStringList TcbBanco291::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco291::GetNomeBanco() { return QStringLiteral("BCN"); }

// The check digit is taken over the seven-digit nosso número, the same value the slip shows before
// its dash.
QString TcbBanco291::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero7_291(t), 9); }

// Agency 9(3), assignor code 9(7), nosso número 9(13) without its digit, then "1" and "7".
QString TcbBanco291::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // 3 + 7 + 13 + 2 = 25 positions; N291 widens the seven-digit nosso número again, to 13.
    return agencia291(t, 3) + codigoCedente291(t, 7) + N291(t, nossoNumero7_291(t), 13, QStringLiteral("nosso número")) +
           QStringLiteral("17");
}

void TcbBanco291::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Printed as agency(3)/code(6)-digit, while the barcode takes seven positions of the same
    // payee code.
    agenciaCodigoCedente = agencia291(t, 3) + QStringLiteral("/") + codigoCedente291(t, 6) + QStringLiteral("-") +
                           t.Cedente.DigitoCodigoCedente;
    nossoNumero = nossoNumero7_291(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    // The carteira is padded to three; the species stays empty for this bank, even though the
    // remittance codes it.
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    especieDocumento.clear();
}

bool TcbBanco291::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Any layout other than CNAB 400 returns false before the lines are touched, so the caller's
    // list keeps its contents.
    if (c.LayoutArquivo != laCNAB400)
        return false;
    // Cleared so that the output holds only this file: header, details and trailer.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header's agency, account, name and processing date all come from the first título only.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    const auto& contaPrimeiro = primeiro.Cedente.ContaBancaria;
    // Header record: the fixed 01REMESSA01 and COBRANCA, then the first título's account split
    // into agency at 37-38, its digit, the account at 40-45 and its digit. It ends with the file
    // number at 389-394 and sequence 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 36, Figura::X, QString()},
        {37, 38, Figura::Numero, contaPrimeiro.CodigoAgencia, QStringLiteral("agência")},
        {39, 39, Figura::N, contaPrimeiro.DigitoAgencia},
        {40, 45, Figura::Numero, contaPrimeiro.NumeroConta, QStringLiteral("conta")},
        {46, 46, Figura::X, contaPrimeiro.DigitoConta},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, contaPrimeiro.Banco.Codigo()},
        {80, 94, Figura::X, QStringLiteral("BCN")},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 105, Figura::Fixo, QStringLiteral("01600")},
        {106, 108, Figura::Fixo, QStringLiteral("BPI")},
        {109, 388, Figura::X, QString()},
        {389, 394, Figura::N, QString::number(c.NumeroArquivo)},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // The bank, the command and the due date are checked for each título before its record is
        // built.
        bancos::ExigirBanco(t, Codigo291, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos291, t);
        bancos::ExigirVencimento(t);
        // Null when the species has no row; the detail then carries "00".
        const char* const* especie = tabela::Buscar(Especies291, t.EspecieDocumento);
        const auto& conta = t.Cedente.ContaBancaria;
        const auto& s = t.Sacado;
        // Detail record: the sequence at 395-400 is i + 2 because the header is record 1, so with
        // three títulos the details are 2, 3 and 4. The aceite is "A" only for adSim; every other
        // value writes "N".
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 27, Figura::X, QString()},
            {28, 29, Figura::Numero, conta.CodigoAgencia, QStringLiteral("agência")},
            {30, 30, Figura::N, conta.DigitoAgencia},
            {31, 36, Figura::Numero, conta.NumeroConta, QStringLiteral("conta")},
            {37, 37, Figura::X, conta.DigitoConta},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 74, Figura::X, QString()},
            {75, 82, Figura::X, nossoNumeroRemessa(t)},
            {83, 107, Figura::X, QString()},
            {108, 108, Figura::X, t.Carteira},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, conta.Banco.Codigo()},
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
            {352, 394, Figura::X, QString()},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // Trailer numbered Count + 2, one past the last detail: five for three títulos.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

bool TcbBanco291::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // The size and the header are checked before anything is read; the header is the first line.
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo291, GetNomeBanco());

    // The payee name read from the header is passed to LerDetalhes along with every detail.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo291::NomeCedente, campo291::DataArquivo, campo291::NumeroArquivo);

    // LerDetalhes calls this for each detail record, with the record's reader and the título to
    // fill.
    bancos::LerDetalhes(c, linhas, erros, Codigo291, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo291::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo291::Inscricao);
        t.SeuNumero = d.Texto(campo291::SeuNumero);
        t.NumeroDocumento = d.Texto(campo291::NumeroDocumento);
        t.DataOcorrencia = d.Data(campo291::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo291::ValorTitulo);
        t.ValorIOF = d.Valor(campo291::IOF);
        t.ValorAbatimento = d.Valor(campo291::Abatimento);
        t.ValorDesconto = d.Valor(campo291::Desconto);
        // The amount received, which the settlement records.
        t.ValorPago = d.ValorAparado(campo291::ValorPago);
        t.ValorMoraJuros = d.Valor(campo291::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo291::OutrosCreditos);
        t.NossoNumero = d.Texto(campo291::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo291::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo291::DigitoConta);
        t.OcorrenciaOriginal = d.Texto(campo291::Ocorrencia);
        // The text is looked up from the raw two characters, while the type below uses the numeric
        // value. An unlisted code gets empty text and the type toRetornoOutrasOcorrencias.
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias291, int(d.Numero(campo291::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        const QString rejeicao = d.Codigos2(campo291::Rejeicao);
        t.MotivoRejeicaoComando = MotivoRejeicao(rejeicao);
        t.Carteira = d.Texto(campo291::Carteira);
        t.ValorDespesaCobranca = d.Valor(campo291::Tarifa);
        // The credit date is the occurrence date: no separate field is read for it.
        t.DataCredito = d.Data(campo291::DataOcorrencia);
    });
    return true;
}

QString TcbBanco291::DescricaoOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia291, codigo);
}

QString TcbBanco291::MotivoRejeicao(const QString& codigos) {
    QString texto;
    // At most five groups are read, at g = 0, 2, 4, 6 and 8, and a trailing single character is
    // never read. For "0614  " the groups are "06", "14" and "  ".
    for (qsizetype g = 0; g + 2 <= codigos.size() && g < 10; g += 2) {
        const QString grupo = codigos.mid(g, 2);
        // Blank or non-digit groups are skipped without clearing the text found so far.
        if (!SoDigitos(grupo))
            continue;
        const QString conhecido = tabela::TextoDe(TextosRejeicao291, grupo.toInt());
        // A later listed code overwrites an earlier one, and an unlisted code keeps the previous
        // text. For "0614  " the result is "14-CEP inválido"; for "0611" it is the row of 06,
        // since 11 has no row.
        if (!conhecido.isEmpty())
            texto = conhecido;
    }
    // Empty when no group is a listed code, which includes an empty or all-blank field.
    return texto;
}

}  // namespace banking
