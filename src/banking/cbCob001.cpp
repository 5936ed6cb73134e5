/*
 * Banco do Brasil's bank handler: the code tables it writes and reads, the nosso número check
 * digit, the barcode's free field, the slip's bank-specific texts, and the CNAB 400 remittance and
 * return. A remittance is a header built from the first título, one detail per título and a
 * trailer, each laid out by MontarRegistro from position ranges. Reading a return checks line
 * sizes and the header, then hands each detail line to a lambda that copies its fields, at the
 * positions in campo001, into a título. Numeric fields of the título go through N001. The text
 * fields that identify it go through inteiro, which refuses a value too long for its field rather
 * than cutting it.
 */
#include "banking/cbCob001.h"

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

// Layout: Banco do Brasil, "Cobrança - CNAB 400" (remittance and return).
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// Compared with each título's bank and with the return header, and written at 77-79 of the
// remittance header and at 140-142 of each detail.
const QString Codigo001 = QStringLiteral("001");

// Command codes by the título's TipoOcorrencia, looked up by bancos::ComandoRemessa for 109-110 of
// each detail.
const Par<TTipoOcorrencia, const char*> Comandos001[] = {
    {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaDebitarEmConta, "03"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarNumeroControle, "07"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "11"}, {toRemessaAlterarNomeEnderecoSacado, "12"},
};

// Species codes for 148-149 of a detail. A species not in the table is written as "00".
const Par<TEspecieDocumento, const char*> Especies001[] = {
    {edDuplicataMercantil, "01"}, {edNotaPromissoria, "02"}, {edNotaSeguro, "03"}, {edRecibo, "05"},
    {edLetraCambio, "08"}, {edWarrant, "09"}, {edCheque, "10"}, {edDuplicataServico, "12"}, {edNotaDebito, "13"},
    {edApoliceSeguro, "15"}, {edDividaAtivaUniao, "25"}, {edDividaAtivaEstado, "26"},
    {edDividaAtivaMunicipio, "27"}, {edOutros, "99"},
};

// Texts of the return's occurrence codes, keyed by number, given by DescricaoOcorrencia.
const Par<int, tabela::Texto> TextosOcorrencia001[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

// The kind of occurrence by the bank's own numbering, which is not that of the texts above (02 is an entry
// confirmation by its text and a write-off here). Kept as the bank gives it; the return processing goes by
// the occurrence code itself.
const auto& Ocorrencias001 = tabela::OcorrenciasRetorno400;

// Texts of the rejection reasons read at 81-82, given by MotivoRejeicao.
const Par<int, tabela::Texto> TextosRejeicao001[] = {
    {1, u"01-Identificação inválida"},
    {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"},
    {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"},
    {6, u"06-Espécie de valor variável inválido"},
    {7, u"07-Prefixo da agência usuária inválido"},
    {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"},
    {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"},
    {12, u"12-O Banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"},
    {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra orgão do Poder Público"},
    {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"},
    {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"},
    {20, u"20-Nome/endereco do cliente não informado /ECT/"},
    {21, u"21-Carteira inválida"},
    {22, u"22Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"},
    {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"},
    {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido ou não informado"},
    {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereco não informado"},
    {30, u"30-Registro de título já liquidado"},
    {31, u"31-Numero do bordero inválido"},
    {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"},
    {34, u"34-Numero da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"},
    {36, u"36-Dias para fichamento de protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior a data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"},
    {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"},
    {42, u"42-CEP do sacado inválido /ECT/"},
    {43, u"43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, u"44-Dados para debito ao sacado inválidos"},
    {45, u"45-Carteira"},
    {46, u"46-Convenio encerrado"},
    {47, u"47-Título tem valor diverso do informado"},
    {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"},
    {50, u"50-Comando incompativel com a carteira"},
    {51, u"51-Codigo do convenente inválido"},
    {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra situação pretendida"},
    {54, u"54-Título fora do prazo admitido para a conta 1"},
    {55, u"55-Novo vencimento fora dos limites da carteira"},
    {56, u"56-Título não pertence ao convenente"},
    {57, u"57-Variação incompativel com a carteira"},
    {58, u"58-Impossivel a transferencia para a carteira indicada"},
    {59, u"59-Título vencido em transferencia para a carteira 51"},
    {60, u"60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, u"61-Título já foi fichado para protesto"},
    {62, u"62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, u"63-DV do nosso número inválido"},
    {64, u"64-Título não passivel de debito/baixa - situação anormal"},
    {65, u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, u"66-Título/carne rejeitado"},
    {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"},
    {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"},
    {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};

namespace campo001 {
// Return positions count columns from 1, both ends included. The nosso número at 63-73 is 11
// characters, where the remittance writes it, and the seu número at 38-62 is the 25 written there.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
// The header's six-character date, at the place where the remittance writes Ddmmyy of the
// processing date.
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número sequencial do arquivo", 101, 107};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição da empresa", 4, 17};
constexpr CampoLido Agencia{u"agência", 18, 21};
constexpr CampoLido DigitoConta{u"dígito da conta", 22, 22};
constexpr CampoLido SeuNumero{u"número de controle do participante", 38, 62};
constexpr CampoLido NossoNumero{u"nosso número", 63, 73};
// Two characters. The detail lambda checks them as a number unless they are blank.
constexpr CampoLido Rejeicao{u"motivo da rejeição", 81, 82};
constexpr CampoLido Carteira{u"carteira", 107, 108};
// Read twice: as text for OcorrenciaOriginal and its description, and as a number for the
// TipoOcorrencia lookup.
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
// Also taken as DataCredito.
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
// The amount fields here are 13 characters, the width of the remittance's amounts in cents.
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"despesas de cobrança", 189, 201};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido NomeSacado{u"nome do sacado", 347, 376};
}  // namespace campo001

// Every numeric field of the título goes through this one call with its width and name. The
// barcode, the slip and the remittance therefore format the nosso número, agency and assignor code
// alike.
QString N001(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// Eleven positions of nosso número and four of agency, shared by the barcode, the slip, the
// remittance and the check digit.
QString nossoNumero11_001(const TcbTitulo& t) { return N001(t, t.NossoNumero, 11, QStringLiteral("nosso número")); }
QString agencia4_001(const TcbTitulo& t) { return N001(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }

// A text field X(n) that names the título or the payee (assignor code, seu número) is never cut: a longer
// text refuses the título.
QString inteiro(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    if (valor.trimmed().size() > largura)
        RecusarTitulo(t, QStringLiteral("o campo %1 \"%2\" tem mais de %3 caracteres").arg(nome, valor).arg(largura));
    return valor;
}

}  // namespace

QStringList TcbBanco001::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco001::GetNomeBanco() { return QStringLiteral("BANCO DO BRASIL"); }

// Modulo 11 in remainder mode over the nosso número 9(11): a remainder of 10 is "X", any other is itself.
QString TcbBanco001::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    // Modulo11 gives the remainder as text, so the test is on the string "10".
    const QString resto = Modulo11(nossoNumero11_001(t), 9, true);
    return resto == QStringLiteral("10") ? QStringLiteral("X") : resto;
}

// Nosso número 9(11), agency 9(4), assignor code 9(8), carteira X(2); the check digit is not part of it. A
// carteira that does not give two digits ("7" would leave "7 ") makes no valid code: the slip is refused.
QString TcbBanco001::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // Padded to two with blanks, so a one-character carteira brings a blank that the digit check
    // below catches.
    const QString carteira = FormatarCampo(t.Carteira, 2, true, u' ');
    const QString campo001 = nossoNumero11_001(t) + agencia4_001(t) +
                          N001(t, t.Cedente.CodigoCedente, 8, QStringLiteral("código do cedente")) + carteira;
    // The free field is 11 + 4 + 8 + 2 = 25 characters. All three checks must hold: a trimmed
    // carteira of exactly two characters, 25 in total, and digits only. A carteira "1A" passes the
    // first two and fails the last. Every failure names the carteira.
    if (t.Carteira.trimmed().size() != 2 || campo001.size() != 25 || !SoDigitos(campo001))
        RecusarTitulo(t, QStringLiteral("a carteira \"%1\" não dá os dois algarismos do campo livre do código de barras")
                             .arg(t.Carteira));
    return campo001;
}

void TcbBanco001::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Agency, assignor code at 11 positions and its check digit, joined by dots. The barcode uses
    // the same code at 8 positions.
    agenciaCodigoCedente = agencia4_001(t) + QStringLiteral(".") +
                           N001(t, t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente")) + QStringLiteral(".") +
                           t.Cedente.DigitoCodigoCedente;
    // The nosso número, a dot, and the check digit, which may be "X".
    nossoNumero = nossoNumero11_001(t) + QStringLiteral(".") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 2, true, u' ');
    // Cleared, so the slip prints no species for this bank.
    especieDocumento.clear();
}

// Any layout other than CNAB 240 or 400 returns false and leaves linhas untouched.
bool TcbBanco001::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    if (c.LayoutArquivo == laCNAB240)
        return GerarRemessaCNAB240(c, linhas);
    if (c.LayoutArquivo == laCNAB400)
        return GerarRemessaCNAB400(c, linhas);
    return false;
}

// Record sequence numbers run from the header's 000001, with detail i at i + 2 and the trailer at
// count + 2. With three títulos the details are 2, 3 and 4 and the trailer is 5.
bool TcbBanco001::GerarRemessaCNAB400(TcbCobranca& c, QStringList& linhas) {
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header's agency, assignor code, name and date all come from the first título.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    const auto& cp = primeiro.Cedente;
    const QString codigoCedente = QStringLiteral("código do cedente");
    // c.NumeroArquivo is written as it stands; nothing here changes it.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 30, Figura::DireitaBrancos, cp.ContaBancaria.CodigoAgencia},
        {31, 31, Figura::DireitaBrancos, cp.ContaBancaria.DigitoAgencia},
        {32, 46, Figura::X, inteiro(primeiro, cp.CodigoCedente, 15, codigoCedente)},
        {47, 76, Figura::X, cp.Nome},
        {77, 79, Figura::N, Codigo001},
        {80, 94, Figura::X, nomeBanco},
        // The bank dates the file by the títulos' processing day, not by when the file was written.
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 107, Figura::N, QString::number(c.NumeroArquivo)},
        {108, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // Details follow the títulos' order. Bank, command and due date are checked for each título
    // before its record is assembled.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo001, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos001, t);
        bancos::ExigirVencimento(t);
        // Null when the species is not in Especies001, in which case the record takes "00".
        const char* const* especie = tabela::Buscar(Especies001, t.EspecieDocumento);
        const auto& s = t.Sacado;
        // The same 11-position nosso número as the barcode goes at 63-73. Amounts pass through
        // Centavos into 13 digits, and dates through Ddmmyy.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 21, Figura::Fixo, agencia4_001(t)},
            {22, 22, Figura::N, t.Cedente.ContaBancaria.DigitoAgencia},
            {23, 37, Figura::X, inteiro(t, t.Cedente.CodigoCedente, 15, codigoCedente)},
            // The participant's control, echoed by the return at the same place: the seu número the return
            // processing finds the receivable by.
            {38, 62, Figura::X, inteiro(t, t.SeuNumero, 25, QStringLiteral("seu número"))},
            // The nosso número as the barcode and the return give it, 9(11), then the rest of the field.
            {63, 73, Figura::Fixo, nossoNumero11_001(t)},
            {74, 78, Figura::Fixo, QStringLiteral("00000")},
            {79, 82, Figura::X, QString()},
            {83, 85, Figura::Fixo, QStringLiteral("AI ")},
            {86, 88, Figura::Fixo, QStringLiteral("019")},
            {89, 89, Figura::Fixo, QStringLiteral("0")},
            {90, 94, Figura::Fixo, QStringLiteral("00000")},
            {95, 95, Figura::Fixo, QStringLiteral("0")},
            {96, 101, Figura::Fixo, QStringLiteral("000000")},
            {102, 106, Figura::X, QString()},
            {107, 108, Figura::X, t.Carteira},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, Codigo001},
            {143, 146, Figura::Fixo, QStringLiteral("0000")},
            {147, 147, Figura::Fixo, QStringLiteral("0")},
            {148, 149, Figura::Fixo, QString::fromLatin1(especie ? *especie : "00")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, Ddmmyy(t.DataDesconto)},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("valor do desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("valor do IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("valor do abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 271, Figura::X, s.Nome},
            {272, 274, Figura::X, QString()},
            {275, 311, Figura::X, bancos::EnderecoSacado(t)},
            {312, 326, Figura::X, QString()},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 394, Figura::X, QString()},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // Trailer: a 9, blanks, then the sequence number after the last detail.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    // Reaching here means every título passed its checks and has its detail.
    return true;
}

// Line sizes are checked before anything is read. Only CNAB 400 is read, whatever c.LayoutArquivo
// holds.
bool TcbBanco001::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    return LerRetornoCNAB400(c, linhas, erros);
}

bool TcbBanco001::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo001, GetNomeBanco());

    // The header is read as record 1, and its read errors go into erros.
    const LeitorRegistro h(cabecalho, 1, erros);
    const QString nomeCedente = h.Aparado(campo001::NomeCedente);
    const QDate data = h.Data(campo001::DataArquivo);
    // The file date is taken at midnight, and a date that is not valid gives a null QDateTime.
    c.DataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
    // Narrowed to 32 bits; seven columns of digits reach at most 9999999, which fits.
    c.NumeroArquivo = qint32(h.NumeroAparado(campo001::NumeroArquivo));

    // Called once per detail line with its reader and the título to fill, which gets only the
    // fields read below.
    bancos::LerDetalhes(c, linhas, erros, Codigo001, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo001::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo001::Inscricao);
        t.SeuNumero = d.Texto(campo001::SeuNumero);
        t.NumeroDocumento = d.Texto(campo001::NumeroDocumento);
        t.DataOcorrencia = d.Data(campo001::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo001::ValorTitulo);
        t.ValorIOF = d.Valor(campo001::IOF);
        t.ValorAbatimento = d.Valor(campo001::Abatimento);
        t.ValorDesconto = d.Valor(campo001::Desconto);
        // The amount received: the return processing settles the receivable with it.
        t.ValorPago = d.ValorAparado(campo001::ValorPago);
        t.ValorMoraJuros = d.Valor(campo001::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo001::OutrosCreditos);
        t.NossoNumero = d.Texto(campo001::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo001::Agencia);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo001::DigitoConta);
        t.OcorrenciaOriginal = d.Texto(campo001::Ocorrencia);
        // The description comes from the two-character text and the kind from its number, so both
        // come from the same code.
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        // A code missing from the shared CNAB 400 table becomes toRetornoOutrasOcorrencias.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias001, int(d.Numero(campo001::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        // Replaced by its text on every detail; blanks are no rejection, anything else must be a number.
        const QString rejeicao = d.Texto(campo001::Rejeicao);
        if (!rejeicao.trimmed().isEmpty())
            d.Numero(campo001::Rejeicao);
        // MotivoRejeicao gets the raw text, blanks included.
        t.MotivoRejeicaoComando = MotivoRejeicao(rejeicao);
        t.Carteira = d.Texto(campo001::Carteira);
        t.ValorDespesaCobranca = d.Valor(campo001::Tarifa);
        // The same column as DataOcorrencia, so the two dates always match.
        t.DataCredito = d.Data(campo001::DataOcorrencia);
        t.Sacado.Nome = d.Texto(campo001::NomeSacado);
    });
    return true;
}

// Looks the code up in TextosOcorrencia001 through TextoDoCodigo2.
QString TcbBanco001::DescricaoOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia001, codigo);
}

// Looks the code up in TextosRejeicao001 through TextoDoCodigo2.
QString TcbBanco001::MotivoRejeicao(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosRejeicao001, codigo);
}

}  // namespace banking
