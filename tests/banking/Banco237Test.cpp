// Bank 237 (Bradesco): CNAB 400 remittance with its message record and the return, against the golden files
// of data/, the layout's own cases and the títulos the file cannot carry.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob237.h"

using namespace banking;
using namespace exemplos;

namespace {

// Builds a bank 237 remittance in memory with a fresh TcbBanco237 and returns its lines, so tests
// can check records without writing a file; a refusal raised by GerarRemessa reaches the caller,
// which is how MensagemDe can catch it in the layout test further down.
QStringList remessa237(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco237 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

// Three sample títulos of the Bradesco account, always added in this order: the three-título
// golden file depends on it, since each record ends with its running sequence number.
void tresTitulos237(TcbCobranca& c) {
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Bradesco, "123456");
    Titulo2(t2, Bradesco, "123457");
    Titulo3(t3, Bradesco, "2");
    c.Titulos.Adicionar(t1);
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
}

// Each file is turned into bytes by arquivo::Bytes and compared whole, so any shifted field, wrong
// padding or changed record count in the generator shows up as a mismatch against the golden file.
TEST(Banco237Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Bradesco, "123456");
    um.Titulos.Adicionar(t);
    EXPECT_EQ(arquivo::Bytes(remessa237(um)), Dourado("237-remessa-1.rem"));

    TcbCobranca tres;
    Cobranca(tres, laCNAB400);
    tresTitulos237(tres);
    EXPECT_EQ(arquivo::Bytes(remessa237(tres)), Dourado("237-remessa-3.rem"));
}

// Two títulos cover both cases of the message record: one with four instruction lines, which gets
// a message record right after its detail, and one the bank prints, which gets none. Header and
// trailer make n + 2 = 4 lines, and the message record is the fifth.
TEST(Banco237Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo quatro;
    Titulo1(quatro, Bradesco, "123456");
    // The fourth instruction has 90 characters, more than the 80 a message field holds, so this
    // checks that it is cut to fit and not refused.
    quatro.Instrucoes = {"Linha 1", "Linha 2", "Linha 3", QString(90, u'X')};
    c.Titulos.Adicionar(quatro);
    TcbTitulo semInstrucao;
    Titulo1(semInstrucao, Bradesco, "123458");
    // This título has no instructions and the bank prints its slip, so it adds no message record;
    // its detail lands at index 3, after the first título's detail and message.
    semInstrucao.EmissaoBoleto = ebBancoEmite;
    c.Titulos.Adicionar(semInstrucao);
    const QStringList linhas = remessa237(c);
    ASSERT_EQ(linhas.size(), 2 + 2 + 1);  // n + 2, and one message record
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 400);
        // The sequence runs over header, details, message record and trailer alike: line i ends
        // with i + 1 in six digits, so the message record at index 2 ends with 000003.
        EXPECT_EQ(linhas[i].right(6), QString::number(i + 1).rightJustified(6, u'0'));  // one running sequence
    }
    // mid is zero-based: index 108 is position 109 of the header, followed by a seven-digit,
    // zero-filled number at positions 111 to 117.
    EXPECT_EQ(linhas[0].mid(108, 2), "MX");
    EXPECT_EQ(linhas[0].mid(110, 7), "0000042");
    const QString& mensagem = linhas[2];
    // The record type 2 comes first, then the instruction text in upper case: "Linha 1" goes out
    // as "LINHA 1".
    EXPECT_TRUE(mensagem.startsWith("2LINHA 1"));
    // The four 80-character message fields follow the type at index 0, so they start at indexes 1,
    // 81, 161 and 241; the 90 X's of the fourth arrive as exactly 80.
    EXPECT_EQ(mensagem.mid(241, 80), QString(80, u'X'));  // the fourth line, cut at 80
    // After the fourth message, positions 322 to 366 are blank filler.
    EXPECT_EQ(mensagem.mid(321, 45), QString(45, u' '));
    // carteira, agency, account, its digit, nosso número and its digit
    EXPECT_EQ(mensagem.mid(366, 28), QString("009") + "01234" + "0076543" + "2" + "00000123456" + "3");
    // Index 3 is the second título's detail, because the first título's message record sits at
    // index 2; indexes 70 to 93 hold 22 zeros followed by "1S".
    EXPECT_EQ(linhas[3].mid(70, 24), QString(22, u'0') + "1S");  // the bank prints the slip
}

// The payer's address (275-314): street with number and complement, then district, city and state, cut to the
// field; a payer without number, complement or district keeps the layout's single spaces.
TEST(Banco237Test, EnderecoDoSacadoLevaNumeroEComplemento) {
    // Each case pairs a sample título builder with the 40 characters expected in that título's
    // detail.
    struct Caso {
        const char* nome;
        void (*titulo)(TcbTitulo&, const Conta&, const QString&);
        QString esperado;
    };
    // Titulo1's full address is longer than the field and comes out cut at "SAO PAU". Titulo3's
    // address keeps a single space for each missing part, which gives the double space after "RUA
    // A", and is padded with blanks to 40.
    const Caso casos[] = {
        {"numero e complemento", Titulo1, "RUA DAS FLORES 100 APTO 2 CENTRO SAO PAU"},
        {"sem numero, complemento nem bairro", Titulo3, "RUA A  RIO DE JANEIRO RJ                "},
    };
    for (const Caso& caso : casos) {
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        caso.titulo(t, Bradesco, "123456");
        c.Titulos.Adicionar(t);
        const QStringList linhas = remessa237(c);
        // Guards the index below: if the generator produced fewer than two lines, linhas[1] would
        // be out of range.
        ASSERT_GE(linhas.size(), 2) << caso.nome;
        // Index 274 is position 275, the start of the payer's address field.
        EXPECT_EQ(linhas[1].mid(274, 40), caso.esperado) << caso.nome;
    }
}

// One refusal case: a name that gtest uses as the test suffix, a change applied to an otherwise
// valid Titulo1, and the exact message expected.
struct CasoRecusa237 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa237Test : public ::testing::TestWithParam<CasoRecusa237> {};

// Each case breaks one thing in an otherwise valid título. MensagemDe runs the generation and
// returns the message it raised, which must match in full, including the nosso número and seu
// número that name the título.
TEST_P(Recusa237Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Bradesco, "123456");
    // The change is made before Adicionar, so the collection holds the broken título when the
    // remittance is generated.
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco237 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// The name field becomes the test name through the last lambda, so it must be a valid gtest name.
// Both reissue modes get the same refusal, a write-off sent as a record gets the
// invalid-occurrence message, and twelve digits overflow the 11-digit nosso número field.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa237Test,
    ::testing::Values(
        CasoRecusa237{"banco_reemite", [](TcbTitulo& t) { t.EmissaoBoleto = ebBancoReemite; },
                   "Título recusado (Nosso número: 123456 / Seu número: 1001): o banco 237 não tem código para a "
                   "reemissão do boleto pelo banco"},
        CasoRecusa237{"banco_nao_reemite", [](TcbTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; },
                   "Título recusado (Nosso número: 123456 / Seu número: 1001): o banco 237 não tem código para a "
                   "reemissão do boleto pelo banco"},
        CasoRecusa237{"cinco_linhas_de_instrucao", [](TcbTitulo& t) { t.Instrucoes = {"1", "2", "3", "4", "5"}; },
                   QStringLiteral("Título recusado (Nosso número: 123456 / Seu número: 1001): o registro de mensagem "
                                  "leva no máximo 4 linhas de instrução; o título tem 5")},
        CasoRecusa237{"baixa_enviada_como_registro", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123456 / Seu número: 1001")},
        CasoRecusa237{"nosso_numero_de_doze_digitos", [](TcbTitulo& t) { t.NossoNumero = "123456789012"; },
                   QStringLiteral("Título recusado (Nosso número: 123456789012 / Seu número: 1001): o campo nosso "
                                  "número \"123456789012\" tem mais de 11 algarismos")},
        CasoRecusa237{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 237 - BRADESCO")}),
    [](const auto& info) { return std::string(info.param.nome); });

// The same bank refuses a CNAB 240 remittance, any other layout with a different message, and a
// CNAB 240 return.
TEST(Banco237Test, LeiautesRecusadosNosDoisSentidos) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    tresTitulos237(c);
    EXPECT_EQ(MensagemDe([&] { remessa237(c); }),
              QStringLiteral("A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240"));
    // laOutro takes a different path from CNAB 240: its message says only that the layout is not
    // laCNAB400.
    c.LayoutArquivo = laOutro;
    EXPECT_EQ(MensagemDe([&] { remessa237(c); }), QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));

    // A minimal 240-character header is enough to reach the bank's CNAB 240 refusal: bank code 237
    // in the first three positions and '2' at index 142 (position 143), then a detail-length line
    // of 3s and a line of 9s.
    QString cabecalho(240, u' ');
    cabecalho.replace(0, 3, "237");
    cabecalho[142] = u'2';
    TcbCobranca r;
    // Set because header messages can quote the file name, as the 291 tests show.
    r.NomeArquivo = "237.RET";
    EXPECT_EQ(MensagemDe([&] { r.LerRetornoDeBytes(arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')})); }),
              QStringLiteral("A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240"));
}

// The slip texts accept at most 7 nosso número digits, while the remittance accepts 11, so
// "12345678" is refused here only.
TEST(Banco237Test, NossoNumeroDoBoletoTemSeteDigitos) {
    TcbTitulo t;
    Titulo1(t, Bradesco, "12345678");
    EXPECT_EQ(MensagemDe([&] { t.TextosDoBoleto(); }),
              QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo nosso número "
                             "\"12345678\" tem mais de 7 algarismos"));
}

// Reads the golden return through the collection's byte entry point, which picks the bank from the
// header. The four details are a settlement, a CEP rejection, a rejection with "other reasons" and
// a notary entry, in that order.
TEST(Banco237Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "237.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("237-retorno.ret")));
    // The date and the file number come from the header record.
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& liquidado = c.Titulos.GetItem(0);
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.Banco.Codigo(), "237");
    EXPECT_EQ(liquidado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(liquidado.Carteira, "009");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.CodigoAgencia, "01234");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.NumeroConta, "0076543");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.DigitoConta, "2");
    // The nosso número is read as all 11 digits, with its leading zeros kept.
    EXPECT_EQ(liquidado.NossoNumero, "00000123456");
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação  normal"));
    // db::Currency::fromString takes a comma as the decimal separator, as in "1234,56".
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("1234,56"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");  // "00" of a settlement is no rejection

    // Reason code 48 is rendered as code, dash and text: "48 - CEP irregular".
    const TcbTitulo& cep = c.Titulos.GetItem(1);
    EXPECT_EQ(cep.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(cep.MotivoRejeicaoComando, "48 - CEP irregular");
    // The rejection that follows the settlement carries no credit date and an empty amount paid,
    // so nothing of the detail before it leaks into it.
    EXPECT_FALSE(cep.DataCredito.isValid());
    EXPECT_EQ(cep.ValorPago, db::Currency());

    const TcbTitulo& outros = c.Titulos.GetItem(2);
    EXPECT_EQ(outros.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(outros.DescricaoOcorrenciaOriginal, "23-Entrada rejeitada por CEP Irregular");
    // Reason 99 gets its text in the same "code - text" form.
    EXPECT_EQ(outros.MotivoRejeicaoComando, "99 - Outros motivos");

    // A detail after two rejections keeps no rejection reason.
    const TcbTitulo& cartorio = c.Titulos.GetItem(3);
    // Occurrence 22 maps to toRetornoEncaminhadoACartorio.
    EXPECT_EQ(cartorio.TipoOcorrencia, toRetornoEncaminhadoACartorio);
    EXPECT_EQ(cartorio.DescricaoOcorrenciaOriginal, QStringLiteral("22-Entrada do Título em Cartório"));
    EXPECT_EQ(cartorio.MotivoRejeicaoComando, "");
}

// Calls LerRetorno directly so that the line errors collected in ErrosRetorno can be checked. With
// only a header and a trailer, no títulos are read and no errors are recorded, yet the header
// still sets the layout and the file number.
TEST(Banco237Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco237 banco;
    banco.LerRetorno(c, LinhasDouradas("237-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
}

}  // namespace
