/*
 * Implements bank 341's slip fields and its CNAB 400 remittance and return. Lookup tables map the
 * program's occurrence and species enumerations to the bank's two-digit codes and back, and the
 * campo341 positions drive the return reader. Slip and file code share four small formatters that
 * fix the widths: agency 4, account 5, portfolio 3 and nosso número 8. Each of them goes through
 * NumeroDoTitulo with the título and a field name. GerarRemessa writes a header, one detail per
 * título and a trailer, numbered 1 to count+2. LerRetorno checks the file size, then
 * LerRetornoCNAB400 checks the header before filling one título per detail through
 * bancos::LerDetalhes.
 */
#include "banking/cbCob341.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Itaú, "Cobrança CNAB 400 - remessa e retorno".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// The bank's code. It is written at 77-79 of the remittance header and at 140-142 of each detail.
// It is compared with positions 77-79 of a return header and passed to the shared bank checks and
// to the detail reader.
const QString Codigo341 = QStringLiteral("341");

// The remittance command for each occurrence type, found by bancos::ComandoRemessa and written at
// 109-110 of each detail. A type missing from this table gets no code from it.
const Par<TTipoOcorrencia, const char*> Comandos341[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "18"}, {toRemessaDispensarJuros, "47"},
};

// Species to the code written at 148-149 of a detail. Each pair of variants shares one code: both
// duplicata mercantil entries "01", both promissory notes "02" and both service duplicatas "08". A
// species not listed here is written as "99".
const Par<TEspecieDocumento, const char*> Especies341[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
    {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"}, {edNotaDebito, "13"},
};

// The reverse map used when reading a return, with one species per code. A detail sent as "01" for
// the indication variant therefore reads back as edDuplicataMercantil, and a code not listed, such
// as 99, reads as edOutros.
const Par<int, TEspecieDocumento> EspeciesLidas[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro}, {4, edMensalidadeEscolar},
    {5, edRecibo},             {6, edContrato},        {7, edCosseguros}, {8, edDuplicataServico},
    {9, edLetraCambio},        {13, edNotaDebito},
};

// Return code to occurrence type, looked up by its numeric value. Several codes share one type,
// such as 6 and 8 for liquidation and 34 and 45 for protest expenses. Codes that have a text in
// TextosOcorrencia341 but are absent here, such as 4 or 57, become toRetornoOutrasOcorrencias in
// the reader.
const Par<int, TTipoOcorrencia> Ocorrencias341[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {8, toRetornoLiquidado}, {9, toRetornoBaixado}, {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado},
    {16, toRetornoComandoRecusado}, {17, toRetornoComandoRecusado}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoProtestado}, {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto}, {46, toRetornoDespesasSustacaoProtesto},
    {26, toRetornoDebitoTarifas}, {27, toRetornoDebitoTarifas}, {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas}, {30, toRetornoDebitoTarifas}, {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas}, {37, toRetornoDebitoTarifas}, {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas}, {40, toRetornoDebitoTarifas}, {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas}, {43, toRetornoDebitoTarifas}, {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas}, {51, toRetornoDebitoTarifas}, {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas}, {54, toRetornoDebitoTarifas}, {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
};

// The bank's description for each occurrence code, found by VerificaOcorrenciaOriginal from the
// two characters read. It also covers codes that the type table leaves generic, so
// DescricaoOcorrenciaOriginal still names what happened.
const Par<int, tabela::Texto> TextosOcorrencia341[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"},
    {4, u"04-ALTERAÇÃO DE DADOS - NOVA ENTRADA"},
    {5, u"05-ALTERAÇÃO DE DADOS - BAIXA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {8, u"08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, u"09-BAIXA SIMPLES"},
    {10, u"10-BAIXA POR TER SIDO LIQUIDADO"},
    {11, u"11-EM SER (SÓ NO RETORNO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-BAIXAS REJEITADAS (NOTA 20 - TABELA 4)"},
    {16, u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"},
    {17, u"17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)"},
    {18, u"18-COBRANÇA CONTRATUAL - ABATIMENTO E BAIXA BLOQUEADOS(NOTA 20 - TABELA 5)"},
    {19, u"19-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO /TARIFA"},
    {21, u"21-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR"},
    {23, u"23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
    {24, u"24-INSTRUÇÃO DE PROTESTO REJEITADA / SUSTADA / PENDENTE (NOTA 20 - TABELA 7)"},
    {25, u"25-ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)"},
    {26, u"26-TARIFA DE AVISO DE COBRANÇA"},
    {27, u"27-TARIFA DE EXTRATO POSIÇÃO (B40X)"},
    {28, u"28-TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES"},
    {29, u"29-TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {30, u"30-DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)"},
    {32, u"32-BAIXA POR TER SIDO PROTESTADO"},
    {33, u"33-CUSTAS DE PROTESTO"},
    {34, u"34-CUSTAS DE SUSTAÇÃO"},
    {35, u"35-CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {36, u"36-CUSTAS DE EDITAL"},
    {37, u"37-TARIFA DE EMISSÃO DE BLOQUETO/TARIFA DE ENVIO DE DUPLICATA"},
    {38, u"38-TARIFA DE INSTRUÇÃO"},
    {39, u"39-TARIFA DE OCORRÊNCIAS"},
    {40, u"40-TARIFA MENSAL DE EMISSÃO DE BLOQUETO/TARIFA MENSAL DE ENVIO DE DUPLICATA"},
    {41, u"41-DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO (B4EP/B4OX)"},
    {42, u"42-DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES"},
    {43, u"43-DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {44, u"44-DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS"},
    {45, u"45-DÉBITO MENSAL DE TARIFAS - PROTESTO"},
    {46, u"46-DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO"},
    {47, u"47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO"},
    {48, u"48-CUSTAS DE SUSTAÇÃO JUDICIAL"},
    {51, u"51-TARIFA MENSAL REF A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA"},
    {52, u"52-TARIFA MENSAL BAIXAS NA CARTEIRA"},
    {53, u"53-TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {54, u"54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"},
    {55, u"55-TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {56, u"56-CUSTAS DE IRREGULARIDADE"},
    {57, u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
};

// Rejection texts keyed by the numeric value of each two-digit group read from positions 378-385.
// VerificaMotivoRejeicaoComando looks them up, and a group not listed here adds no text.
const Par<int, tabela::Texto> TextosRejeicao341[] = {
    {3, u"AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
    {4, u"ESTADO - SIGLA DO ESTADO INVÁLIDA"},
    {5, u"DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, u"VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, u"NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"},
    {9, u"AGÊNCIA/CONTA - AGÊNCIA ENCERRADA"},
    {10, u"LOGRADOURO - NÃO INFORMADO OU DESLOCADO"},
    {11, u"CEP\t- CEP NÃO NUMÉRICO"},
    {12, u"SACADOR / AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, u"ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, u"NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, u"NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, u"DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, u"OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
    {21, u"AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO "
         u"SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU  ENCERRANDO"},
    {22, u"CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {27, u"CGC INAPTO - CGC DO CEDENTE INAPTO"},
    {29, u"CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA"},
    {35, u"VALOR DO IOF - IOF MAIOR QUE 5%"},
    {36, u"QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, u"CGC/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, u"NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA"},
    {52, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE  - COBRANÇA MENSAGEM"},
    {54, u"DATA DE VENCTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, u"DEP/BCO CORRESP - CEP NÃO PERTENCE A DEPOSITÁRIA INFORMADA"},
    {56, u"DT VENCTO/BCO CORRESP - VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, u"DATA DE VENCTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, u"ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO"},
    {61, u"JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, u"DESCONTO - VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {63, u"IMPORTÂNCIA POR DIA DE DESCONTO - NÃO PERMITIDO"},
    {64, u"EMISSÃO DO TÍTULO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA (VENDOR)"},
    {65, u"TAXA FINANCTO - TAXA INVÁLIDA (VENDOR)"},
    {66, u"DATA DE VENCTO - INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, u"VALOR/QTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, u"CARTEIRA - CARTEIRA INVÁLIDA"},
    {98, u"FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, u"FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};

// The return's fields, by the bank's positions.
namespace campo341 {
// These 19 positions hold the "02RETORNO01COBRANCA" prefix that LerRetornoCNAB400 requires at the
// start of the header.
constexpr CampoLido Marca{u"identificação do retorno", 1, 19};
// These are the same characters as cabecalho.mid(76, 3): mid counts from zero, and these positions
// count from one.
constexpr CampoLido Banco{u"código do banco", 77, 79};
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de geração", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 109, 113};
// LerContaCabecalhoRetorno reads these three header fields. They match the remittance header, with
// agency at 27-30, account at 33-37 and positions 31-32 between them skipped.
constexpr CampoLido AgenciaCabecalho{u"agência", 27, 30};
constexpr CampoLido ContaCabecalho{u"conta", 33, 37};
constexpr CampoLido DigitoContaCabecalho{u"dac", 38, 38};
// From here on, the positions belong to the detail records.
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Agencia{u"agência", 18, 21};
// Account and DAC sit at the same detail positions as in the remittance.
constexpr CampoLido Conta{u"conta", 24, 28};
constexpr CampoLido DigitoConta{u"dac", 29, 29};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
constexpr CampoLido NossoNumero{u"nosso número", 63, 70};
constexpr CampoLido Carteira{u"carteira", 83, 85};
// This field is read twice: once as text for the description and once as a number for the type
// lookup.
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data de ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
constexpr CampoLido Vencimento{u"vencimento", 147, 152};
// The monetary fields are 13 characters each. ValorPago and OutrosCreditos are read with
// ValorAparado, and the others with Valor.
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Especie{u"espécie", 174, 175};
constexpr CampoLido Tarifa{u"tarifa de cobrança", 176, 188};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"descontos", 241, 253};
constexpr CampoLido ValorPago{u"valor principal", 254, 266};
constexpr CampoLido Juros{u"juros de mora/multa", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido DataCredito{u"data de crédito", 296, 301};
constexpr CampoLido NomeSacado{u"nome do sacado", 325, 354};
// Eight characters, which VerificaMotivoRejeicaoComando splits into four two-digit groups.
constexpr CampoLido Rejeicao{u"erros/mensagem informativa", 378, 385};
}  // namespace campo341

// Passes the value, its width, a field name for messages and the título itself to NumeroDoTitulo.
// The four wrappers below fix the widths that both the slip and the files use.
QString N341(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString agencia4_341(const TcbTitulo& t) { return N341(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }
QString conta5(const TcbTitulo& t) { return N341(t, t.Cedente.ContaBancaria.NumeroConta, 5, QStringLiteral("conta")); }
QString carteira3(const TcbTitulo& t) { return N341(t, t.Carteira, 3, QStringLiteral("carteira")); }
QString nossoNumero8_341(const TcbTitulo& t) { return N341(t, t.NossoNumero, 8, QStringLiteral("nosso número")); }

}  // namespace

QStringList TcbBanco341::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco341::GetNomeBanco() { return QStringLiteral("Banco Itaú S.A."); }

// Runs Modulo10 over the 20 characters of agency (4), account (5), portfolio (3) and nosso número
// (8), in that order. Changing any of the four changes the digit shown on the slip and placed in
// the free field.
QString TcbBanco341::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    return Modulo10(agencia4_341(t) + conta5(t) + carteira3(t) + nossoNumero8_341(t));
}

// Builds the free field from portfolio, nosso número, its digit, agency and account. A second
// Modulo10 covers agency and account only, and "000" closes the field.
QString TcbBanco341::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    return carteira3(t) + nossoNumero8_341(t) + CalcularDigitoNossoNumero(t) + agencia4_341(t) + conta5(t) +
           Modulo10(agencia4_341(t) + conta5(t)) + QStringLiteral("000");
}

void TcbBanco341::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Printed as agency "/" cedente code (5 digits) "-" cedente digit. For example, agency 1234,
    // code 56789 and digit 0 give 1234/56789-0.
    agenciaCodigoCedente = agencia4_341(t) + QStringLiteral("/") + N341(t, t.Cedente.CodigoCedente, 5, QStringLiteral("código do cedente")) +
                           QStringLiteral("-") + t.Cedente.DigitoCodigoCedente;
    // The digit is taken from the título's own CalcularDigitoNossoNumero rather than from this
    // class's method directly.
    nossoNumero = carteira3(t) + QStringLiteral("/") + nossoNumero8_341(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = carteira3(t);
    // This bank prints no species text on the slip.
    especieDocumento.clear();
}

bool TcbBanco341::GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) {
    // Only CNAB 400 is written. Any other layout returns false and leaves lines untouched.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, linhas);
}

bool TcbBanco341::GerarRemessaCNAB400(TcbCobranca& c, QStringList& linhas) {
    // Cleared first, so the list holds only this file's records.
    linhas.clear();
    // The header takes agency, account, DAC and company name from the first título, while each
    // detail uses its own título.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    const QString nomeBanco = GetNomeBanco();
    // The header record is 400 characters, and its sequence at 395-400 is always 000001.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 30, Figura::Fixo, agencia4_341(primeiro)},
        {31, 32, Figura::Fixo, QStringLiteral("00")},
        {33, 37, Figura::Fixo, conta5(primeiro)},
        {38, 38, Figura::X, primeiro.Cedente.ContaBancaria.DigitoConta},
        {39, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, Codigo341},
        {80, 94, Figura::X, nomeBanco},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }));
    // Detail i gets sequence i+2 because the header holds 1.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // Bank, command and due date are settled before the record is built, in this order.
        bancos::ExigirBanco(t, Codigo341, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos341, t);
        bancos::ExigirVencimento(t);
        // This is null when the species is not in Especies341, and the detail then gets "99".
        const char* const* especie = tabela::Buscar(Especies341, t.EspecieDocumento);
        const auto& s = t.Sacado;
        // Unlike the header and trailer, the detail call also receives the título.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 21, Figura::Fixo, agencia4_341(t)},
            {22, 23, Figura::Fixo, QStringLiteral("00")},
            {24, 28, Figura::Fixo, conta5(t)},
            {29, 29, Figura::X, t.Cedente.ContaBancaria.DigitoConta},
            {30, 37, Figura::X, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 70, Figura::Fixo, nossoNumero8_341(t)},
            {71, 83, Figura::N, QString()},
            {84, 86, Figura::Fixo, carteira3(t)},
            {87, 107, Figura::X, QString()},
            {108, 108, Figura::Fixo, QStringLiteral("I")},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, Codigo341},
            {143, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, QString::fromLatin1(especie ? *especie : "99")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 158, Figura::Fixo, QStringLiteral("94")},
            {159, 160, Figura::Fixo, QStringLiteral("00")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, Ddmmyy(t.DataDesconto)},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 264, Figura::X, s.Nome},
            {265, 274, Figura::X, QString()},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            // The lines joined as the slip shows them; the line breaks become blanks in the field.
            {352, 391, Figura::X, t.Instrucoes.join(QStringLiteral("\r\n"))},
            {392, 393, Figura::Fixo, QStringLiteral("00")},
            {394, 394, Figura::Fixo, QStringLiteral(" ")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer is "9", then blanks, then a sequence of count+2. For example, three títulos give
    // details 2 to 4 and trailer 5.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

bool TcbBanco341::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // Checks the file size, then always goes to the CNAB 400 reader.
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    return LerRetornoCNAB400(c, linhas, erros);
}

bool TcbBanco341::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    // The first line is taken as the header.
    const QString& cabecalho = linhas.first();
    // The prefix is tested before ExigirTamanho400, so a file that is not a return is reported as
    // such rather than by its length.
    if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
        throw Erro(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    bancos::ExigirTamanho400(c, cabecalho);
    // mid(76, 3) is positions 77-79, the campo341::Banco range.
    if (cabecalho.mid(76, 3) != Codigo341)
        throw Erro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo341, GetNomeBanco()));
    // The layout is set only after both header checks pass.
    c.LayoutArquivo = laCNAB400;

    // The company name read here is handed to LerDetalhes along with the bank code.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo341::NomeCedente, campo341::DataArquivo, campo341::NumeroArquivo);

    // LerDetalhes calls this lambda with each detail record and the título it fills.
    bancos::LerDetalhes(c, linhas, erros, Codigo341, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo341::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo341::Inscricao);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo341::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo341::Conta);
        // The return has no separate cedente code, so the account and its DAC are copied into the
        // cedente code and digit that FormatarBoleto prints.
        t.Cedente.CodigoCedente = t.Cedente.ContaBancaria.NumeroConta;
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo341::DigitoConta);
        t.Cedente.DigitoCodigoCedente = t.Cedente.ContaBancaria.DigitoConta;
        t.SeuNumero = d.Texto(campo341::SeuNumero);
        t.NossoNumero = d.Texto(campo341::NossoNumero);
        t.Carteira = d.Texto(campo341::Carteira);
        t.OcorrenciaOriginal = d.Texto(campo341::Ocorrencia);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        // Uses the numeric value of the same field. For example, "08" gives 8 and
        // toRetornoLiquidado, while "04" is not in Ocorrencias341 and falls to
        // toRetornoOutrasOcorrencias but keeps its text.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias341, int(d.Numero(campo341::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        // The eight characters at 378-385 go to VerificaMotivoRejeicaoComando, which keeps the
        // text of the last known group.
        const QString rejeicao = d.Codigos2(campo341::Rejeicao);
        t.MotivoRejeicaoComando = VerificaMotivoRejeicaoComando(rejeicao);
        t.DataOcorrencia = d.Data(campo341::DataOcorrencia);
        t.NumeroDocumento = d.Texto(campo341::NumeroDocumento);
        t.DataVencimento = d.Data(campo341::Vencimento);
        t.ValorDocumento = d.Valor(campo341::ValorTitulo);
        const QString especie = d.Aparado(campo341::Especie);
        // A blank species skips the lookup and gives edOutros. Otherwise, "08" gives
        // edDuplicataServico, and an unlisted "99" gives edOutros.
        const TEspecieDocumento* lida = especie.isEmpty() ? nullptr : tabela::Buscar(EspeciesLidas, int(d.NumeroAparado(campo341::Especie)));
        t.EspecieDocumento = lida ? *lida : edOutros;
        t.ValorDespesaCobranca = d.Valor(campo341::Tarifa);
        t.ValorIOF = d.Valor(campo341::IOF);
        t.ValorAbatimento = d.Valor(campo341::Abatimento);
        t.ValorDesconto = d.Valor(campo341::Desconto);
        t.ValorPago = d.ValorAparado(campo341::ValorPago);
        t.ValorMoraJuros = d.Valor(campo341::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo341::OutrosCreditos);
        t.DataCredito = d.Data(campo341::DataCredito);
        // The return carries no payer inscription, so its type is set to tiOutro and only the name
        // is read.
        t.Sacado.TipoInscricao = tiOutro;
        t.Sacado.Nome = d.Texto(campo341::NomeSacado);
    });
    return true;
}

void TcbBanco341::LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) {
    // Any layout other than CNAB 400 leaves cedente unchanged.
    if (layout != laCNAB400)
        return;
    ErrosRetorno erros;  // text fields of a header already checked whole: nothing to record
    // The header is read as record 1.
    const LeitorRegistro h(cabecalho, 1, erros);
    cedente.ContaBancaria.CodigoAgencia = h.Texto(campo341::AgenciaCabecalho);
    cedente.ContaBancaria.NumeroConta = h.Texto(campo341::ContaCabecalho);
    cedente.ContaBancaria.DigitoConta = h.Texto(campo341::DigitoContaCabecalho);
}

QString TcbBanco341::VerificaOcorrenciaOriginal(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia341, codigo);
}

QString TcbBanco341::VerificaMotivoRejeicaoComando(const QString& codigos) {
    QString texto;
    // Stops at four groups or when fewer than two characters remain. A five-character input, for
    // example, yields groups at 0 and 2 only.
    for (qsizetype g = 0; g + 2 <= codigos.size() && g < 8; g += 2) {
        const QString grupo = codigos.mid(g, 2);
        // Two blanks or any non-digit character skip the group.
        if (grupo == QStringLiteral("  ") || !SoDigitos(grupo))
            continue;
        const QString conhecido = tabela::TextoDe(TextosRejeicao341, grupo.toInt());
        // A later known group overwrites an earlier one. For example, "0314  07" returns the text
        // for 7, and "0301" keeps the text for 3 because 1 is not listed.
        if (!conhecido.isEmpty())
            texto = conhecido;
    }
    return texto;
}

}  // namespace banking
