/*
 * Caixa's CNAB 240 files. The remittance goes through the shared cnab240 writer, given Caixa's
 * layout places, species codes and account check digit. A return is read as a file header, a batch
 * header, detail segments T and U paired into títulos, and two closing lines. The assignor is read
 * once from the file header and copied into each título a T opens; the U right after it completes
 * the título and adds it to the collection. Lookup tables turn species into two-digit codes, and
 * movement and rejection codes into the shared occurrence types and texts.
 */
#include "banking/cbCob104.h"

#include <memory>

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cnab240Remessa.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Caixa, "Cobrança bancária - CNAB 240" (FEBRABAN 240, file version 030, batch version 020).
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

const QString Codigo104Cnab240 = QStringLiteral("104");

// Two-digit species codes, handed to the shared writer as the layout's last member.
const cnab240::Especie Especies104Cnab240[] = {
    {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
    {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
    {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"}, {edApoliceSeguro, "20"},
    {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"},
};

// Movement code from segment T positions 16-17, mapped to its type. Codes 3 and 30 both mean a
// refused entry, and 6 and 17 both a settlement. Any other code becomes
// toRetornoOutrasOcorrencias.
const Par<int, TTipoOcorrencia> Ocorrencias104Cnab240[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

// Rejection texts by numeric value, read from segment T positions 214-215 for refused movements
// only.
const Par<int, tabela::Texto> TextosRejeicao104Cnab240[] = {
    {1, u"01 - Codigo do banco invalido"},
    {2, u"02 - Código do registro invalido"},
    {3, u"03 - Código do segmento invalido"},
    {5, u"05 - Código de movimento invalido"},
    {6, u"06 - Tipo/numero de inscricao do cedente invalidos"},
    {7, u"07 - Agência/Conta/DV invalido"},
    {8, u"08 - Nosso numero invalido"},
    {9, u"09 - Nosso numero duplicado"},
    {10, u"10 - Carteira invalida"},
    {11, u"11 - Forma de cadastramento do titulo invalido"},
    {12, u"12 - Tipo de documento invalido"},
    {13, u"13 - Identificacao da emissao do bloqueto invalida"},
    {14, u"14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15 - Caracteristicas da cobrança incompativeis"},
    {16, u"16 - Data de vencimento invalida"},
    {20, u"20 - Valor do titulo invalido"},
    {21, u"21 - Especie do titulo invalida"},
    {23, u"23 - Aceite invalido"},
    {24, u"24 - Data da emissao invalida"},
    {26, u"26 - Codigo de juros de mora invalido"},
    {27, u"27 - Valor/Taxa de juros de mora invalido"},
    {28, u"28 - Codigo do desconto invalido"},
    {29, u"29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, u"30 - Desconto a conceder nao confere"},
    {32, u"32 - Valor do IOF invalido"},
    {33, u"33 - Valor do abatimento invalido"},
    {37, u"37 - Codigo para protesto invalido"},
    {38, u"38 - Prazo para protesto invalido"},
    {40, u"40 - Titulo com ordem de protesto emitida"},
    {42, u"42 - Codigo para baixa/devolucao invalido"},
    {43, u"43 - Prazo para baixa/devolucao invalido"},
    {44, u"44 - Codigo da moeda invalido"},
    {45, u"45 - Nome do sacado nao informado"},
    {46, u"46 - Tipo/numero de inscricao do sacado invalidos"},
    {47, u"47 - Endereco do sacado não informado"},
    {48, u"48 - CEP invalido"},
    {49, u"49 - CEP sem praca de cobranca (nao localizado)"},
    {52, u"52 - Unidade da federacao invalida"},
    {53, u"53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
    {57, u"57 - Codigo da multa invalido"},
    {58, u"58 - Data da multa invalida"},
    {59, u"59 - Valor/Percentual da multa invalido"},
    {60, u"60 - Movimento para titulo nao cadastrado"},
    {61, u"61 - Agencia cobradora invalida"},
    {62, u"62 - Tipo de impressao invalido"},
    {63, u"63 - Entrada para titulo ja cadastrado"},
    {68, u"68 - Movimentacao invalida para o titulo"},
    {69, u"69 - Alteracao de dados invalida"},
    {70, u"70 - Apelido do cliente nao cadastrado"},
    {71, u"71 - Erro na composição do arquivo"},
    {72, u"72 - Lote de servico invalido"},
    {73, u"73 - Codigo do cedente invalido"},
    {74, u"74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
    {75, u"75 - Nome da empresa invalido"},
    {76, u"76 - Nome do banco invalido"},
    {77, u"77 - Codigo da remessa invalido"},
    {78, u"78 - Data/Hora de geracao do arquivo invalida"},
    {79, u"79 - Numero sequencial do arquivo invalido"},
    {80, u"80 - Numero da versao do Layout do arquivo/lote invalido"},
    {81, u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, u"83 - Tipo/numero de inscricao da empresa invalidos"},
    {84, u"84 - Tipo de operacao invalido"},
    {85, u"85 - Tipo de servico invalido"},
    {86, u"86 - Forma de lancamento invalido"},
    {87, u"87 - Numero da remessa invalido"},
    {88, u"88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, u"89 - Lote de servico divergente"},
    {90, u"90 - Numero sequencial do registro invalido"},
    {91, u"91 - Erro na sequência de segmento do registro detalhe"},
    {92, u"92 - Código de movimento divergente entre grupo de segmentos"},
    {93, u"93 - Quantidade de registros no lote invalido"},
    {94, u"94 - Quantidade de registros no lote divergente"},
    {95, u"95 - Quantidade de lotes do arquivo invalido"},
    {96, u"96 - Quantidade de lotes no arquivo divergente"},
    {97, u"97 - Quantidade de registros no arquivo invalido"},
    {98, u"98 - Quantidade de registros no arquivo divergente"},
};

namespace campo104Cnab240 {
// Positions counted from 1, both ends included. The first group is read from the file header,
// NumeroArquivo and DataArquivo from the batch header, and TipoRegistro and Segmento from every
// detail line.
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 18, 18};
constexpr CampoLido Inscricao{u"número de inscrição da empresa", 19, 32};
constexpr CampoLido CodigoCedente{u"código do cedente", 33, 47};
constexpr CampoLido DigitoCodigoCedente{u"dígito do código do cedente", 48, 48};
constexpr CampoLido Agencia{u"agência", 53, 57};
constexpr CampoLido DigitoAgencia{u"dígito da agência", 58, 58};
constexpr CampoLido Conta{u"conta", 59, 70};
constexpr CampoLido DigitoConta{u"dígito da conta", 71, 71};
constexpr CampoLido NomeCedente{u"nome da empresa", 73, 102};
constexpr CampoLido NumeroArquivo{u"número do retorno", 184, 191};
constexpr CampoLido DataArquivo{u"data de gravação", 192, 199};
constexpr CampoLido TipoRegistro{u"tipo de registro", 8, 8};
constexpr CampoLido Segmento{u"segmento", 14, 14};
// Segment T.
constexpr CampoLido Ocorrencia{u"código de movimento", 16, 17};
constexpr CampoLido NossoNumero{u"nosso número", 47, 56};
constexpr CampoLido SeuNumero{u"número do documento", 59, 69};
constexpr CampoLido Vencimento{u"data de vencimento", 74, 81};
constexpr CampoLido ValorTitulo{u"valor do título", 82, 96};
constexpr CampoLido TipoInscricaoSacado{u"tipo de inscrição do sacado", 133, 133};
constexpr CampoLido InscricaoSacado{u"número de inscrição do sacado", 135, 148};
constexpr CampoLido NomeSacado{u"nome do sacado", 149, 188};
constexpr CampoLido Tarifa{u"valor da tarifa", 199, 213};
constexpr CampoLido Rejeicao{u"motivo da ocorrência", 214, 215};
// Segment U.
constexpr CampoLido Juros{u"juros/multa/encargos", 18, 32};
constexpr CampoLido Desconto{u"valor do desconto", 33, 47};
constexpr CampoLido Abatimento{u"valor do abatimento", 48, 62};
constexpr CampoLido IOF{u"valor do IOF", 63, 77};
constexpr CampoLido ValorPago{u"valor pago pelo sacado", 78, 92};
constexpr CampoLido OutrasDespesas{u"outras despesas", 108, 122};
constexpr CampoLido OutrosCreditos{u"outros créditos", 123, 137};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 138, 145};
constexpr CampoLido DataCredito{u"data do crédito", 146, 153};
}  // namespace campo104Cnab240

// Passes the título along so NumeroDoTitulo has the field name and its título for each number it
// fits.
QString N104Cnab240(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// Reads the one-character inscription type: "1" gives tiPessoaFisica, "2" gives tiPessoaJuridica,
// and anything else, blank included, gives tiOutro.
TTipoInscricao tipoInscricaoLido1(const QString& codigo) {
    if (codigo == QStringLiteral("1"))
        return tiPessoaFisica;
    if (codigo == QStringLiteral("2"))
        return tiPessoaJuridica;
    return tiOutro;
}

}  // namespace

QString TcbBanco104::DigitoAgenciaConta(const TcbTitulo& t) {
    const auto& conta = t.Cedente.ContaBancaria;
    // The agency fitted to five and the account fitted to twelve are joined into one 17-digit run
    // before Modulo 11, so a change to either changes the digit.
    return Modulo11(N104Cnab240(t, conta.CodigoAgencia, 5, QStringLiteral("agência")) +
                        N104Cnab240(t, conta.NumeroConta, 12, QStringLiteral("conta")),
                    9, false);
}

namespace {

// Caixa's places in the shared writer: the assignor as agency, code and digit, its own account check digit, the
// "REMESSA-TESTE" literal of a test file, the nosso número right-aligned after nine blanks, collection "112".
const cnab240::LeiauteRemessa& leiaute104() {
    using remessa::Campo;
    using remessa::Figura;
    // A function-local static, built on the first call and shared by every later remittance. Its
    // lambdas therefore read only the título or cobrança passed in, never state of a single call.
    static const cnab240::LeiauteRemessa leiaute{
        Codigo104Cnab240,
        QStringLiteral("CAIXA ECONOMICA FEDERAL"),
        [](const TcbTitulo& p) {
            // Places 33-52: agency in 4, code in 11, its digit, then four blanks.
            return std::vector<Campo>{
                {33, 36, Figura::Numero, p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")},
                {37, 47, Figura::Numero, p.Cedente.CodigoCedente, QStringLiteral("código do cedente")},
                {48, 48, Figura::N, p.Cedente.DigitoCodigoCedente},
                {49, 52, Figura::X, QString()},
            };
        },
        [](const TcbTitulo& p) {
            // The same assignor fields one position later, 34-53, for the second set of places the
            // writer asks for.
            return std::vector<Campo>{
                {34, 37, Figura::Numero, p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")},
                {38, 48, Figura::Numero, p.Cedente.CodigoCedente, QStringLiteral("código do cedente")},
                {49, 49, Figura::N, p.Cedente.DigitoCodigoCedente},
                {50, 53, Figura::X, QString()},
            };
        },
        [](const TcbTitulo& t) { return TcbBanco104::DigitoAgenciaConta(t); },
        [](const TcbCobranca& c) {
            // Positions 172-240 are blanks around the 20-character slot 192-211, which holds
            // "REMESSA-TESTE" only when the cobrança is a test remittance.
            return std::vector<Campo>{
                {172, 191, Figura::X, QString()},
                {192, 211, Figura::X, c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString()},
                {212, 240, Figura::X, QString()},
            };
        },
        [](const TcbCobranca& c) { return Ddmmyyyy(c.DataArquivo.date()); },
        [](const TcbTitulo& t) {
            // Blanks in 38-46, then the nosso número fitted to the 11 places 47-57.
            return std::vector<Campo>{
                {38, 46, Figura::X, QString()},
                {47, 57, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            };
        },
        QStringLiteral("112"),
        [](const TcbTitulo& t) {
            // Seu número fitted to 63-73, then blanks in 74-77.
            return std::vector<Campo>{
                {63, 73, Figura::Numero, t.SeuNumero, QStringLiteral("seu número")},
                {74, 77, Figura::X, QString()},
            };
        },
        QStringLiteral("0"),
        QStringLiteral("4"),
        true,
        Especies104Cnab240,
    };
    return leiaute;
}

}  // namespace

// All record building is in cnab240::GerarRemessa. This call passes only the layout above and the
// bank's name.
bool TcbBanco104::GerarRemessaCNAB240(TcbCobranca& c, QStringList& linhas) {
    return cnab240::GerarRemessa(leiaute104(), GetNomeBanco(), c, linhas);
}

bool TcbBanco104::LerRetornoCNAB240(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // Cleared first, so a refused file leaves no títulos behind.
    c.Titulos.Clear();
    // Four lines are the least that hold a file header, a batch header and the two closing lines.
    // With exactly four, the detail loop below reads nothing.
    if (linhas.size() < 4)
        throw Erro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& cabecalho = linhas.first();
    // Only a wrong header length sets laOutro here. The checks after it throw with the layout left
    // as LerRetorno set it.
    if (cabecalho.size() != 240) {
        c.LayoutArquivo = laOutro;
        throw Erro(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
    }
    // Index 142 is position 143 counted from 1, and a return needs a '2' there.
    if (cabecalho[142] != u'2')
        throw Erro(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (cabecalho.left(3) != Codigo104Cnab240)
        throw Erro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo104Cnab240, GetNomeBanco()));
    // Index 7 is position 8, the record type, which a header has as '0'.
    if (cabecalho[7] != u'0')
        throw Erro(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // Positions 9-11 of the second line must read "T01", or the batch is not a collection return.
    if (linhas[1].mid(8, 3) != QStringLiteral("T01"))
        throw Erro(QStringLiteral("Este não é um lote de retorno de cobrança"));

    const LeitorRegistro h(cabecalho, 1, erros);
    // Filled once from the file header, then copied into each título by Assign, so every título of
    // the file carries the same assignor.
    TcbCedente cedente;
    cedente.TipoInscricao = tipoInscricaoLido1(h.Texto(campo104Cnab240::TipoInscricao));
    cedente.NumeroCPFCGC = h.Texto(campo104Cnab240::Inscricao);
    cedente.CodigoCedente = h.Texto(campo104Cnab240::CodigoCedente);
    cedente.DigitoCodigoCedente = h.Texto(campo104Cnab240::DigitoCodigoCedente);
    cedente.ContaBancaria.CodigoAgencia = h.Texto(campo104Cnab240::Agencia);
    cedente.ContaBancaria.DigitoAgencia = h.Texto(campo104Cnab240::DigitoAgencia);
    cedente.ContaBancaria.NumeroConta = h.Texto(campo104Cnab240::Conta);
    cedente.ContaBancaria.DigitoConta = h.Texto(campo104Cnab240::DigitoConta);
    cedente.Nome = h.Aparado(campo104Cnab240::NomeCedente);
    // The bank code comes from the first three characters, already checked to be 104.
    cedente.ContaBancaria.Banco.SetCodigo(cabecalho.left(3));

    const LeitorRegistro lote(linhas[1], 2, erros);
    const QDate data = lote.Data(campo104Cnab240::DataArquivo);
    c.DataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
    c.NumeroArquivo = qint32(lote.Numero(campo104Cnab240::NumeroArquivo));

    // Segment T opens a título and the U right after it completes it; other segments of the batch are of no
    // use here and skipped. A U without its T, or a record that is no detail, is an error of its line (the
    // U would otherwise be settled with another título's payee and payer); so is a T whose U does not follow,
    // as the amount paid and the credit date are in the U and the título would be settled with nothing.
    std::unique_ptr<TcbTitulo> aberto;
    // Index of the open T's line, so its error is recorded against that line when no U follows.
    qsizetype linhaDoT = 0;
    // Records an error for a pending T and drops it. It runs on every record that cannot be that
    // T's U, and once more after the loop.
    auto recusarTSemU = [&] {
        if (aberto)
            LeitorRegistro(linhas[linhaDoT], int(linhaDoT + 1), erros)
                .Erro(campo104Cnab240::Segmento, QStringLiteral("segmento T sem o segmento U do seu título"));
        aberto.reset();
    };
    // Starts after the two headers and stops before the last two lines. With six lines, only
    // indexes 2 and 3 are read.
    for (qsizetype i = 2; i + 2 < linhas.size(); ++i) {
        // Error line numbers count from 1, hence i + 1.
        const LeitorRegistro d(linhas[i], int(i + 1), erros);
        const QString tipoRegistro = d.Texto(campo104Cnab240::TipoRegistro);
        // Anything but a type "3" detail within the range is recorded as an error, and a T still
        // waiting is refused first.
        if (tipoRegistro != QStringLiteral("3")) {
            recusarTSemU();
            d.Erro(campo104Cnab240::TipoRegistro, QStringLiteral("registro fora do lote de detalhes"));
            continue;
        }
        const QString segmento = d.Texto(campo104Cnab240::Segmento);
        if (segmento == QStringLiteral("T")) {
            // A T while another is open means the earlier one got no U.
            recusarTSemU();
            aberto = std::make_unique<TcbTitulo>();
            linhaDoT = i;
            TcbTitulo& t = *aberto;
            t.Cedente.Assign(cedente);
            t.OcorrenciaOriginal = d.Texto(campo104Cnab240::Ocorrencia);
            const TTipoOcorrencia* tipo = tabela::Buscar(Ocorrencias104Cnab240, int(d.Numero(campo104Cnab240::Ocorrencia)));
            t.TipoOcorrencia = tipo ? *tipo : toRetornoOutrasOcorrencias;
            // Codes 3, 30 and 26 reach here, and only these read the rejection text.
            if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
                t.MotivoRejeicaoComando = MotivoRejeicaoCNAB240(d.Texto(campo104Cnab240::Rejeicao));
            t.NossoNumero = d.Texto(campo104Cnab240::NossoNumero);
            t.SeuNumero = d.Texto(campo104Cnab240::SeuNumero);
            t.DataVencimento = d.Data(campo104Cnab240::Vencimento);
            t.ValorDocumento = d.Valor(campo104Cnab240::ValorTitulo);
            t.Sacado.TipoInscricao = tipoInscricaoLido1(d.Texto(campo104Cnab240::TipoInscricaoSacado));
            t.Sacado.NumeroCPFCGC = d.Texto(campo104Cnab240::InscricaoSacado);
            t.Sacado.Nome = d.Aparado(campo104Cnab240::NomeSacado);
            t.ValorDespesaCobranca = d.Valor(campo104Cnab240::Tarifa);
        } else if (segmento == QStringLiteral("U")) {
            // A U with no open T is recorded and skipped, so its values never land on another
            // título.
            if (!aberto) {
                d.Erro(campo104Cnab240::Segmento, QStringLiteral("segmento U sem o segmento T do seu título"));
                continue;
            }
            TcbTitulo& t = *aberto;
            t.ValorMoraJuros = d.Valor(campo104Cnab240::Juros);
            t.ValorDesconto = d.Valor(campo104Cnab240::Desconto);
            t.ValorAbatimento = d.Valor(campo104Cnab240::Abatimento);
            t.ValorIOF = d.Valor(campo104Cnab240::IOF);
            // The amount paid: the return processing settles with it.
            t.ValorPago = d.Valor(campo104Cnab240::ValorPago);
            t.ValorOutrasDespesas = d.ValorAparado(campo104Cnab240::OutrasDespesas);
            t.ValorOutrosCreditos = d.ValorAparado(campo104Cnab240::OutrosCreditos);
            t.DataOcorrencia = d.Data(campo104Cnab240::DataOcorrencia);
            t.DataCredito = d.Data(campo104Cnab240::DataCredito);
            // The título is added only once its U is read. The reset then closes it, so a second U
            // in a row is refused.
            c.Titulos.Adicionar(t);
            aberto.reset();
        } else {
            // Any other segment also refuses an open T, so the U must be the very next detail
            // record.
            recusarTSemU();
        }
    }
    // A T on the last detail line has no U after it and is refused here.
    recusarTSemU();
    return true;
}

void TcbBanco104::LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) {
    // The CNAB 400 header carries no account fields, so for it the assignor is left as passed.
    if (layout != laCNAB240)
        return;
    ErrosRetorno erros;  // text fields of a header already checked whole: nothing to record
    const LeitorRegistro h(cabecalho, 1, erros);
    cedente.ContaBancaria.CodigoAgencia = h.Texto(campo104Cnab240::Agencia);
    cedente.ContaBancaria.DigitoAgencia = h.Texto(campo104Cnab240::DigitoAgencia);
    cedente.ContaBancaria.NumeroConta = h.Texto(campo104Cnab240::Conta);
    cedente.ContaBancaria.DigitoConta = h.Texto(campo104Cnab240::DigitoConta);
}

QString TcbBanco104::MotivoRejeicaoCNAB240(const QString& codigo) {
    // A two-digit code is looked up numerically, so "09" gives "09 - Nosso numero duplicado". A
    // one-character "4", or "04", which has no entry, becomes the code plus " - Outros motivos".
    const QString texto = codigo.size() == 2 && SoDigitos(codigo) ? tabela::TextoDe(TextosRejeicao104Cnab240, codigo.toInt()) : QString();
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

}  // namespace banking
