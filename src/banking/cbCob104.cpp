/*
 * Caixa slips and the bank's CNAB 400 files. The barcode free field and the printed fields are
 * built from agency, assignor code and nosso número, fitted to 4, 11 and 10 digits. A remittance
 * is a header, one detail per título and a trailer. A return's first-line length picks the CNAB
 * 240 or CNAB 400 reader. Lookup tables turn species into abbreviations, and the return's
 * occurrence and rejection codes into the shared occurrence types and texts. GerarRemessa and
 * LerRetorno dispatch to the layout methods, and the CNAB 240 ones are in cbCob104Cnab240.cpp.
 */
#include "banking/cbCob104.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Caixa, "Cobrança bancária - CNAB 400".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

const QString Codigo104 = QStringLiteral("104");

// Species abbreviation printed on the slip. A species missing from this table prints an empty
// field.
const Par<TEspecieDocumento, tabela::Texto> SiglasEspecie104[] = {
    {edApoliceSeguro, u"AP"}, {edCheque, u"CH"}, {edDuplicataMercantil, u"DM"}, {edDuplicataMercantialIndicacao, u"DMI"},
    {edDuplicataRural, u"DR"}, {edDuplicataServico, u"DS"}, {edDuplicataServicoIndicacao, u"DSI"}, {edFatura, u"FAT"},
    {edLetraCambio, u"LC"}, {edMensalidadeEscolar, u"ME"}, {edNotaCreditoComercial, u"NCC"},
    {edNotaCreditoExportacao, u"NCE"}, {edNotaCreditoIndustrial, u"NCI"}, {edNotaCreditoRural, u"NCR"},
    {edNotaDebito, u"ND"}, {edNotaPromissoria, u"NP"}, {edNotaPromissoriaRural, u"NPR"}, {edNotaSeguro, u"NS"},
    {edParcelaConsorcio, u"PC"}, {edRecibo, u"RC"}, {edTriplicataMercantil, u"TM"}, {edTriplicataServico, u"TS"},
};

// Occurrence code read from detail positions 109-110, mapped to its type. Codes 6 to 12 and 30 all
// count as data altered, and LerRetornoCNAB400 turns any code not listed into
// toRetornoOutrasOcorrencias.
const Par<int, TTipoOcorrencia> Ocorrencias104[] = {
    {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado}, {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados}, {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados}, {12, toRetornoDadosAlterados},
    {30, toRetornoDadosAlterados}, {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio}, {23, toRetornoBaixadoPorDevolucao}, {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto}, {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado}, {29, toRetornoProtestoOuSustacaoEstornado},
    {31, toRetornoManutencaoTituloVencido}, {32, toRetornoDebitoTarifas}, {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

// Texts looked up by the code's numeric value, so the three-character code "012" finds entry 12.
const Par<int, tabela::Texto> TextosRejeicao104[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

namespace campo104 {
// Positions counted from 1 with both ends included, as in the remittance's MontarRegistro fields:
// the company name at 47-76 spans 30 characters. The first three fields are read from the header,
// the rest from each detail.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de geração", 95, 100};
constexpr CampoLido NumeroArquivo{u"número sequencial do arquivo", 390, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Agencia{u"agência", 18, 21};
constexpr CampoLido Conta{u"conta", 22, 32};
constexpr CampoLido DigitoConta{u"dígito da conta", 33, 33};
constexpr CampoLido NumeroDocumento{u"uso da empresa", 38, 62};
constexpr CampoLido NossoNumero{u"nosso número", 63, 72};
// Three characters, read only when the occurrence is a refusal and handed to
// MotivoRejeicaoCNAB400.
constexpr CampoLido Rejeicao{u"código do motivo de rejeição", 80, 82};
constexpr CampoLido Carteira{u"carteira", 107, 108};
constexpr CampoLido Ocorrencia{u"código de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"valor da tarifa", 176, 188};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido DataCredito{u"data do crédito", 294, 299};
}  // namespace campo104

// Passes the título along so NumeroDoTitulo has the field name and its título for each number it
// fits.
QString N104(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// Widths shared by slip, free field and remittance, so the check digit and the barcode see the
// same form of each number.
QString agencia4_104(const TcbTitulo& t) { return N104(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }
QString codigoCedente11(const TcbTitulo& t) { return N104(t, t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente")); }
QString nossoNumero10_104(const TcbTitulo& t) { return N104(t, t.NossoNumero, 10, QStringLiteral("nosso número")); }

}  // namespace

QStringList TcbBanco104::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco104::GetNomeBanco() { return QStringLiteral("Caixa Econ. Federal"); }

// Modulo 11 over the 10-digit nosso número. The remittance detail writes this digit at position
// 73, right after that number.
QString TcbBanco104::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero10_104(t), 9, false); }

// Free field of 10 + 4 + 11 = 25 digits: nosso número, agency and assignor code, with no check
// digit of its own.
QString TcbBanco104::GetCampoLivreCodigoBarra(const TcbTitulo& t) { return nossoNumero10_104(t) + agencia4_104(t) + codigoCedente11(t); }

void TcbBanco104::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Printed as agency.code.digit, with the code digit taken as entered and not fitted.
    agenciaCodigoCedente = agencia4_104(t) + QStringLiteral(".") + codigoCedente11(t) + QStringLiteral(".") +
                           t.Cedente.DigitoCodigoCedente;
    nossoNumero = nossoNumero10_104(t) + QStringLiteral(".") + t.CalcularDigitoNossoNumero();
    // Padded with blanks to two. QString::leftJustified does not truncate by default, so a longer
    // carteira is kept whole.
    carteira = t.Carteira.leftJustified(2, u' ');
    const tabela::Texto* sigla = tabela::Buscar(SiglasEspecie104, t.EspecieDocumento);
    // A species with no abbreviation in SiglasEspecie104 leaves the field empty.
    especieDocumento = sigla ? tabela::Q(*sigla) : QString();
}

// CNAB 240 and CNAB 400 go to their writers. Any other layout returns false with the lines
// untouched.
bool TcbBanco104::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    if (c.LayoutArquivo == laCNAB240)
        return GerarRemessaCNAB240(c, linhas);
    if (c.LayoutArquivo == laCNAB400)
        return GerarRemessaCNAB400(c, linhas);
    return false;
}

bool TcbBanco104::GerarRemessaCNAB400(TcbCobranca& c, QStringList& linhas) {
    // The output is rebuilt from scratch, so lines a caller left in the list are dropped.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header takes agency, account and name from the first título alone. Each detail then
    // carries its own título's account.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Each record is 400 characters, and the header's sequence number is fixed at 000001.
    // MontarRegistro is also given the first título, which it receives for the header as each
    // título for its detail.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 30, Figura::Fixo, agencia4_104(primeiro)},
        {31, 41, Figura::Numero, primeiro.Cedente.ContaBancaria.NumeroConta, QStringLiteral("conta")},
        {42, 42, Figura::X, primeiro.Cedente.ContaBancaria.DigitoConta},
        {43, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, Codigo104},
        {80, 94, Figura::X, QStringLiteral("C ECON FEDERAL")},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 389, Figura::X, QString()},
        {390, 394, Figura::N, QString::number(c.NumeroArquivo)},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // Detail sequence numbers follow the header: título i gets i + 2, so three títulos are
    // numbered 2, 3 and 4, and the trailer 5.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // Each título is checked for bank 104, for the registration command and for its due date
        // before its record is built.
        bancos::ExigirBanco(t, Codigo104, nomeBanco);
        // The detail carries the fixed command "01": anything else would reach the bank as a new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            bancos::OcorrenciaInvalida(t);
        bancos::ExigirVencimento(t);
        const auto& s = t.Sacado;
        // The seu número is written twice, in the 25-character field 38-62 and again cut to the 10
        // places 111-120. Positions 148-149 "09" and 150 "N" are the same for every título.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 21, Figura::Fixo, agencia4_104(t)},
            {22, 32, Figura::Numero, t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("conta")},
            {33, 33, Figura::X, t.Cedente.ContaBancaria.DigitoConta},
            {34, 35, Figura::X, QString()},
            {36, 37, Figura::Fixo, QStringLiteral("00")},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 72, Figura::Fixo, nossoNumero10_104(t)},
            {73, 73, Figura::Fixo, CalcularDigitoNossoNumero(t)},
            {74, 76, Figura::X, QString()},
            {77, 106, Figura::X, t.Instrucoes.join(QStringLiteral("\r\n"))},
            {107, 108, Figura::Numero, t.Carteira, QStringLiteral("carteira")},
            {109, 110, Figura::Fixo, QStringLiteral("01")},
            {111, 120, Figura::X, t.SeuNumero},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, Codigo104},
            {143, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, QStringLiteral("09")},
            {150, 150, Figura::Fixo, QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::X, QString()},
            {161, 218, Figura::N, QString()},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 367, Figura::N, QString()},
            {368, 389, Figura::X, QString()},
            {390, 393, Figura::Fixo, QStringLiteral("0000")},
            {394, 394, Figura::Fixo, QStringLiteral("1")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer holds only its type "9" and the sequence after the last detail, Count() + 2.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

bool TcbBanco104::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    // The first line's length picks the reader: 240 characters for CNAB 240, 400 for CNAB 400. Any
    // other length marks the layout laOutro and throws, so a 402-character first line reports
    // "Tamanho de registro inválido: 402".
    const qsizetype tamanho = linhas.first().size();
    if (tamanho == 240) {
        c.LayoutArquivo = laCNAB240;
        return LerRetornoCNAB240(c, linhas, erros);
    }
    if (tamanho == 400) {
        c.LayoutArquivo = laCNAB400;
        return LerRetornoCNAB400(c, linhas, erros);
    }
    c.LayoutArquivo = laOutro;
    throw Erro(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

bool TcbBanco104::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // Cleared before the size check, so a refused file leaves the collection empty.
    c.Titulos.Clear();
    // Fewer than three lines cannot hold a header, a detail and a trailer, so the file is refused
    // before any título is read.
    if (linhas.size() < 3)
        throw Erro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& cabecalho = linhas.first();
    bancos::ExigirTamanho400(c, cabecalho);
    bancos::ConferirCabecalho(c, cabecalho, Codigo104, GetNomeBanco());

    // Header fields are read with line number 1, and the reader reports into erros.
    const LeitorRegistro h(cabecalho, 1, erros);
    // The header's company name goes to LerDetalhes with every detail.
    const QString nomeCedente = h.Aparado(campo104::NomeCedente);
    const QDate data = h.Data(campo104::DataArquivo);
    // An unreadable date leaves a null QDateTime rather than a time on an invalid day.
    c.DataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
    c.NumeroArquivo = qint32(h.Numero(campo104::NumeroArquivo));

    // LerDetalhes walks the detail lines and calls this once per título to fill it from its
    // record.
    bancos::LerDetalhes(c, linhas, erros, Codigo104, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        // The detail repeats the assignor's inscription and account, so each título takes these
        // from its own line, not from the header.
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo104::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo104::Inscricao);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo104::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo104::Conta);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo104::DigitoConta);
        t.NumeroDocumento = d.Texto(campo104::NumeroDocumento);
        t.NossoNumero = d.Texto(campo104::NossoNumero);
        t.Carteira = d.Texto(campo104::Carteira);
        t.OcorrenciaOriginal = d.Texto(campo104::Ocorrencia);
        // Looked up by numeric value, while the raw text stays in OcorrenciaOriginal. For example,
        // "21" gives toRetornoLiquidado, and "13", absent from the table, gives
        // toRetornoOutrasOcorrencias.
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias104, int(d.Numero(campo104::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        // Only code 99 maps to a refusal in Ocorrencias104, so only those lines get a rejection
        // text.
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
            t.MotivoRejeicaoComando = MotivoRejeicaoCNAB400(d.Texto(campo104::Rejeicao));
        t.DataOcorrencia = d.Data(campo104::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo104::ValorTitulo);
        t.ValorDespesaCobranca = d.Valor(campo104::Tarifa);
        t.ValorIOF = d.Valor(campo104::IOF);
        t.ValorAbatimento = d.Valor(campo104::Abatimento);
        t.ValorDesconto = d.Valor(campo104::Desconto);
        // The amount paid, where the bank's CNAB 400 return carries it: the return processing settles with it.
        t.ValorPago = d.ValorAparado(campo104::ValorPago);
        t.ValorMoraJuros = d.Valor(campo104::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo104::OutrosCreditos);
        t.DataCredito = d.Data(campo104::DataCredito);
    });
    return true;
}

QString TcbBanco104::MotivoRejeicaoCNAB400(const QString& codigo) {
    // A three-digit code is looked up numerically, so "012" gives "12 - Movimento  Duplicado". A
    // code of another length, with a non-digit, or whose lookup gives an empty text becomes the
    // code plus " - Outros motivos", as in "003 - Outros motivos".
    const QString texto = codigo.size() == 3 && SoDigitos(codigo) ? tabela::TextoDe(TextosRejeicao104, codigo.toInt()) : QString();
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

}  // namespace banking
