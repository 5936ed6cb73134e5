/*
 * Implements Bradesco (code 237) collection: the nosso número check digit, the barcode free field,
 * the slip texts, writing CNAB 400 remittance files and reading CNAB 400 return files. A
 * remittance is one header, then for each título a detail record and an optional message record,
 * then a trailer, all numbered in sequence at positions 395-400. A return file has its layout
 * chosen by header length, then the shared helpers check the header and hand each detail record to
 * a lambda that reads fields by the campo237 positions. Occurrence and rejection codes are turned
 * into types and texts through the tables here. CNAB 240 is refused in both directions.
 */
#include "banking/cbCob237.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Bradesco, "Cobrança - arquivo remessa/retorno CNAB 400".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// Sent at header positions 77-79, required of each título and passed to the shared helpers.
const QString Codigo237 = QStringLiteral("237");

// The message record holds four lines of 80 characters between its type and the carteira at 367.
constexpr int LinhasDeMensagem = 4;

// A code missing here reads as toRetornoOutrasOcorrencias; several codes share one type, so 3, 24
// and 99 all read as a refused registration.
const Par<int, TTipoOcorrencia> Ocorrencias237[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {24, toRetornoRegistroRecusado},
    {99, toRetornoRegistroRecusado}, {6, toRetornoLiquidado}, {9, toRetornoBaixado}, {10, toRetornoBaixado},
    {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado}, {15, toRetornoLiquidadoEmCartorio}, {17, toRetornoLiquidadoSemRegistro},
    {18, toRetornoAcertoDepositaria}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {21, toRetornoDadosAlterados},
    {23, toRetornoEncaminhadoACartorio}, {27, toRetornoComandoRecusado}, {30, toRetornoComandoRecusado},
    {32, toRetornoComandoRecusado}, {28, toRetornoDebitoTarifas}, {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
};

// Looked up by DescricaoOcorrencia from the occurrence code read at positions 109-110 of a detail
// record.
const Par<int, tabela::Texto> TextosOcorrencia237[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação  normal"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {10, u"10-Baixado conforme instruções da Agência"},
    {11, u"11-Em Ser - Arquivo de Títulos pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Liquidação em Cartório"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {18, u"18-Acerto de Depositária"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, u"21-Acerto do Controle do Participante"},
    {23, u"22-Entrada do Título em Cartório"},
    {24, u"23-Entrada rejeitada por CEP Irregular"},
    {27, u"27-Baixa Rejeitada"},
    {28, u"28-Débito de tarifas/custas"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação Pedido Alteração Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção Carteira"},
    {35, u"35-Desagendamento do débito automático"},
    {68, u"68-Acerto dos dados do rateio de Crédito"},
    {69, u"69-Cancelamento dos dados do rateio"},
};

// Used by MotivoRejeicao only for two-digit numeric codes; any other code, or one not listed, is
// reported with "Outros motivos".
const Par<int, tabela::Texto> TextosRejeicao237[] = {
    {0, u"00 - Ocorrencia aceita"},
    {17, u"17 - Data de vencimento anterior a data de emissão"},
    {21, u"21 - Espécie do Título inválido"},
    {24, u"24 - Data da emissão inválida"},
    {38, u"38 - Prazo para protesto inválido"},
    {39, u"39 - Pedido para protesto não permitido para título"},
    {43, u"43 - Prazo para baixa e devolução inválido"},
    {45, u"45 - Nome do Sacado inválido"},
    {46, u"46 - Tipo/num. de inscrição do Sacado inválidos"},
    {47, u"47 - Endereço do Sacado não informado"},
    {48, u"48 - CEP irregular"},
    {50, u"50 - CEP referente a Banco correspondente"},
    {53, u"53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
    {54, u"54 - Sacador/avalista não informado"},
    {67, u"67 - Débito automático agendado"},
    {68, u"68 - Débito não agendado - erro nos dados de remessa"},
    {69, u"69 - Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, u"70 - Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, u"71 - Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, u"72 - Débito não agendado - Código de moeda diferente de R$"},
    {73, u"73 - Débito não agendado -  Data de vencimento inválida"},
    {75, u"75 - Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, u"86 - Seu número do documento inválido"},
};

namespace campo237 {
// Start and end positions, counted from 1 and both inclusive, in a 400-character return record;
// NomeCedente, DataArquivo, NumeroArquivo and CodigoEmpresa are read from the header, the rest
// from each detail.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do aviso bancário", 109, 113};
// The header's 27-46, the span where GerarRemessa writes the cedente code followed by its digit.
constexpr CampoLido CodigoEmpresa{u"código da empresa", 27, 46};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Carteira{u"carteira", 22, 24};
constexpr CampoLido Agencia{u"agência", 25, 29};
constexpr CampoLido Conta{u"conta corrente", 30, 36};
constexpr CampoLido DigitoConta{u"dígito da conta", 37, 37};
constexpr CampoLido SeuNumero{u"número de controle do participante", 38, 62};
constexpr CampoLido NossoNumero{u"identificação do título no banco", 71, 81};
constexpr CampoLido Ocorrencia{u"identificação de ocorrência", 109, 110};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido NumeroDocumento{u"número do documento", 117, 126};
constexpr CampoLido Vencimento{u"data de vencimento", 147, 152};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido OutrasDespesas{u"outras despesas", 189, 201};
constexpr CampoLido IOF{u"IOF devido", 215, 227};
constexpr CampoLido Abatimento{u"abatimento concedido", 228, 240};
constexpr CampoLido Desconto{u"desconto concedido", 241, 253};
constexpr CampoLido ValorPago{u"valor pago", 254, 266};
constexpr CampoLido Juros{u"juros de mora", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido DataCredito{u"data do crédito", 296, 301};
constexpr CampoLido Rejeicao{u"motivo da rejeição", 319, 320};
}  // namespace campo237

// Reorders the arguments of NumeroDoTitulo so the helpers below read as value, width and the field
// name it is given.
QString N237(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString agencia237(const TcbTitulo& t, int n) { return N237(t, t.Cedente.ContaBancaria.CodigoAgencia, n, QStringLiteral("agência")); }
QString conta7_237(const TcbTitulo& t) { return N237(t, t.Cedente.ContaBancaria.NumeroConta, 7, QStringLiteral("conta")); }
// Width 2 goes into the check digit and the barcode, width 3 onto the slip and the records.
QString carteira(const TcbTitulo& t, int n) { return N237(t, t.Carteira, n, QStringLiteral("carteira")); }
QString nossoNumero237(const TcbTitulo& t, int n) { return N237(t, t.NossoNumero, n, QStringLiteral("nosso número")); }

}  // namespace

QStringList TcbBanco237::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco237::GetNomeBanco() { return QStringLiteral("BRADESCO"); }

QString TcbBanco237::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    // The input is the 2-digit carteira followed by the 11-digit nosso número, 13 digits in all.
    const int resto = Modulo11(carteira(t, 2) + nossoNumero237(t, 11), 7, true).toInt();
    // A remainder of 1 would give 10, which is not one digit, so it becomes "P"; 0 gives "0"; any
    // other remainder r gives 11 - r, so 4 gives "7".
    if (resto == 1)
        return QStringLiteral("P");
    if (resto == 0)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

// Positions 7-17 carry the nosso número as registered (9(11)), so the code names the título the remittance
// sent and does not change with the year it is printed in.
QString TcbBanco237::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // Agency 4, carteira 2, nosso número 11, account 7 and a closing "0" make 25 characters when
    // each part comes back at its width.
    return agencia237(t, 4) + carteira(t, 2) + nossoNumero237(t, 11) + conta7_237(t) + QStringLiteral("0");
}

void TcbBanco237::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumeroTexto,
                                 QString& carteiraTexto, QString& especieDocumento) {
    const auto& conta = t.Cedente.ContaBancaria;
    // Agency, its digit, then account and its digit, e.g. "1234-5/1234567-0".
    agenciaCodigoCedente = agencia237(t, 4) + QStringLiteral("-") + conta.DigitoAgencia + QStringLiteral("/") + conta7_237(t) +
                           QStringLiteral("-") + conta.DigitoConta;
    // Carteira at 3, agency, the nosso número at 7 and the título's check digit, e.g.
    // "109/1234/1234567-P".
    nossoNumeroTexto = carteira(t, 3) + QStringLiteral("/") + agencia237(t, 4) + QStringLiteral("/") + nossoNumero237(t, 7) +
                       QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteiraTexto = carteira(t, 3);
    // No species is shown on this bank's slip; clearing it keeps a value from an earlier call from
    // staying in the output.
    especieDocumento.clear();
}

bool TcbBanco237::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // CNAB 240 gets its own message; any layout other than CNAB 400 is refused before a line is
    // written.
    if (c.LayoutArquivo == laCNAB240)
        throw Erro(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240")
                       .arg(GetNomeBanco()));
    if (c.LayoutArquivo != laCNAB400)
        throw Erro(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    // Emptied so the list holds only this file's records.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header takes the cedente code and name from the first título.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Each record takes the next number; with two títulos, the first carrying a message, the
    // header is 1, the details 2 and 4, the message 3 and the trailer 5.
    int sequencia = 1;
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 46, Figura::Numero, primeiro.Cedente.CodigoCedente.trimmed() + primeiro.Cedente.DigitoCodigoCedente.trimmed(),
         QStringLiteral("código do cedente")},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, Codigo237},
        {80, 94, Figura::X, nomeBanco},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 108, Figura::X, QString()},
        {109, 110, Figura::Fixo, QStringLiteral("MX")},
        {111, 117, Figura::N, QString::number(c.NumeroArquivo)},
        {118, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(sequencia++)},
    }, &primeiro));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo237, nomeBanco);
        // The detail carries the fixed command "01": anything else would reach the bank as a new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            bancos::OcorrenciaInvalida(t);
        bancos::ExigirVencimento(t);
        QString emissao, emissaoMensagem;
        // Positions 71-94 take 24 characters either way: 22 zeros and "1S" when the bank emits, or
        // the 11-digit nosso número, its digit, 10 zeros and "2S" when the client emits.
        // emissaoMensagem keeps 12 characters, zeros or the nosso número with its digit, for
        // positions 383-394 of the message record.
        switch (t.EmissaoBoleto) {
        case ebBancoEmite:
            emissao = QString(22, u'0') + QStringLiteral("1S");
            emissaoMensagem = QString(12, u'0');
            break;
        case ebClienteEmite:
            emissaoMensagem = nossoNumero237(t, 11) + CalcularDigitoNossoNumero(t);
            emissao = emissaoMensagem + QString(10, u'0') + QStringLiteral("2S");
            break;
        default:
            // Any other emission choice is refused for this título with RecusarTitulo.
            RecusarTitulo(t, QStringLiteral("o banco %1 não tem código para a reemissão do boleto pelo banco").arg(Codigo237));
        }
        // The join only tests for text: instructions that are all blank write no message record
        // and are not held to the four-line limit.
        const QString mensagem = t.Instrucoes.join(QStringLiteral("\r\n"));
        const bool comMensagem = !mensagem.trimmed().isEmpty();
        if (comMensagem && t.Instrucoes.size() > LinhasDeMensagem)
            RecusarTitulo(t, QStringLiteral("o registro de mensagem leva no máximo %1 linhas de instrução; o título tem %2")
                                 .arg(LinhasDeMensagem)
                                 .arg(t.Instrucoes.size()));
        const auto& s = t.Sacado;
        const auto& e = s.Endereco;
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 20, Figura::N, QString()},
            {21, 21, Figura::Fixo, QStringLiteral("0")},
            {22, 24, Figura::Fixo, carteira(t, 3)},
            {25, 29, Figura::Fixo, agencia237(t, 5)},
            {30, 36, Figura::Fixo, conta7_237(t)},
            {37, 37, Figura::X, t.Cedente.ContaBancaria.DigitoConta},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 65, Figura::Fixo, QStringLiteral("000")},
            {66, 70, Figura::Fixo, QStringLiteral("00000")},
            {71, 94, Figura::Fixo, emissao},
            {95, 105, Figura::X, QString()},
            {106, 106, Figura::Fixo, QStringLiteral("0")},
            {107, 108, Figura::X, QString()},
            {109, 110, Figura::Fixo, QStringLiteral("01")},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, QStringLiteral("01")},
            {150, 150, Figura::Fixo, QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
            {161, 173, Figura::N, QString()},
            {174, 179, Figura::Fixo, QStringLiteral("000000")},
            {180, 192, Figura::N, QString()},
            {193, 205, Figura::N, QString()},
            {206, 218, Figura::N, QString()},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            // Street with number and complement, as every other writer sends it, then district, city and state:
            // the bank prints this on the slip it mails, and a street without its number does not arrive.
            {275, 314, Figura::X, bancos::EnderecoSacado(t).trimmed() + QStringLiteral(" ") + e.Bairro + QStringLiteral(" ") + e.Cidade + QStringLiteral(" ") + e.Estado},
            {315, 326, Figura::X, QString()},
            {327, 334, Figura::EsquerdaZeros, e.CEP},
            {335, 394, Figura::X, QString()},
            {395, 400, Figura::N, QString::number(sequencia++)},
        }, &t));
        if (!comMensagem)
            continue;
        // Record type 2 carries the instructions for the detail just written.
        std::vector<Campo> campos{{1, 1, Figura::Fixo, QStringLiteral("2")}};
        int pos = 2;
        // Each instruction takes 80 characters from position 2; two lines fill 2-81 and 82-161,
        // leaving pos at 162, so the blank filler runs 162-366.
        for (const QString& linha : t.Instrucoes) {
            campos.push_back({pos, pos + 79, Figura::X, linha});
            pos += 80;
        }
        campos.push_back({pos, 366, Figura::X, QString()});
        // Carteira, agency, account and its digit repeat the detail's values, then the 12
        // characters kept from the emission choice follow.
        campos.push_back({367, 369, Figura::Fixo, carteira(t, 3)});
        campos.push_back({370, 374, Figura::Fixo, agencia237(t, 5)});
        campos.push_back({375, 381, Figura::Fixo, conta7_237(t)});
        campos.push_back({382, 382, Figura::X, t.Cedente.ContaBancaria.DigitoConta});
        campos.push_back({383, 394, Figura::Fixo, emissaoMensagem});
        campos.push_back({395, 400, Figura::N, QString::number(sequencia++)});
        linhas.append(MontarRegistro(400, campos, &t));
    }
    // The trailer uses the sequence without increment, so it equals the count of records written,
    // trailer included.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(sequencia)},
    }));
    return true;
}

bool TcbBanco237::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    // The header line's length decides the layout.
    const QString& cabecalho = linhas.first();
    if (cabecalho.size() == 240)
        throw Erro(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240")
                       .arg(GetNomeBanco()));
    // The layout is set to laOutro before the exception, so the collection records it even when
    // reading fails.
    if (cabecalho.size() != 400) {
        c.LayoutArquivo = laOutro;
        throw Erro(QStringLiteral("Tamanho de registro inválido: %1").arg(cabecalho.size()));
    }
    c.LayoutArquivo = laCNAB400;
    // The header is checked against this bank's code and name before any of its fields are read.
    bancos::ConferirCabecalho(c, cabecalho, Codigo237, GetNomeBanco(), false);

    // The cedente name read at header 47-76 is handed to LerDetalhes with the bank code.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo237::NomeCedente, campo237::DataArquivo, campo237::NumeroArquivo);

    // Fills one título per detail record.
    bancos::LerDetalhes(c, linhas, erros, Codigo237, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo237::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo237::Inscricao);
        t.Carteira = d.Texto(campo237::Carteira);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo237::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo237::Conta);
        t.Cedente.ContaBancaria.DigitoConta = d.Texto(campo237::DigitoConta);
        t.SeuNumero = d.Texto(campo237::SeuNumero);
        t.NossoNumero = d.Texto(campo237::NossoNumero);
        // The occurrence is kept as its text code with a description, and also read as a number
        // and mapped to a type.
        t.OcorrenciaOriginal = d.Texto(campo237::Ocorrencia);
        t.DescricaoOcorrenciaOriginal = DescricaoOcorrencia(t.OcorrenciaOriginal);
        const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias237, int(d.Numero(campo237::Ocorrencia)));
        t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
        // The reason at 319-320 is read only for a refused registration or command; other títulos
        // leave MotivoRejeicaoComando untouched.
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
            t.MotivoRejeicaoComando = MotivoRejeicao(d.Texto(campo237::Rejeicao));
        t.DataOcorrencia = d.Data(campo237::DataOcorrencia);
        t.NumeroDocumento = d.Texto(campo237::NumeroDocumento);
        t.DataVencimento = d.Data(campo237::Vencimento);
        t.ValorDocumento = d.Valor(campo237::ValorTitulo);
        t.ValorDespesaCobranca = d.Valor(campo237::Tarifa);
        t.ValorOutrasDespesas = d.Valor(campo237::OutrasDespesas);
        t.ValorIOF = d.Valor(campo237::IOF);
        t.ValorAbatimento = d.Valor(campo237::Abatimento);
        t.ValorDesconto = d.Valor(campo237::Desconto);
        t.ValorPago = d.ValorAparado(campo237::ValorPago);
        t.ValorMoraJuros = d.Valor(campo237::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo237::OutrosCreditos);
        t.DataCredito = d.Data(campo237::DataCredito);
    });
    return true;
}

void TcbBanco237::LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) {
    // Only a CNAB 400 header is read; for any other layout the cedente is left unchanged.
    if (layout != laCNAB400)
        return;
    ErrosRetorno erros;  // a text field of a header already checked whole: nothing to record
    // Positions 27-46 hold the company code.
    cedente.CodigoCedente = LeitorRegistro(cabecalho, 1, erros).Texto(campo237::CodigoEmpresa);
}

QString TcbBanco237::DescricaoOcorrencia(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia237, codigo);
}

QString TcbBanco237::MotivoRejeicao(const QString& codigo) {
    // "48" gives "48 - CEP irregular", "00" gives the accepted text, and "99", "7A" or a
    // one-character code give the code followed by " - Outros motivos".
    const QString texto = codigo.size() == 2 && SoDigitos(codigo) ? tabela::TextoDe(TextosRejeicao237, codigo.toInt()) : QString();
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

}  // namespace banking
