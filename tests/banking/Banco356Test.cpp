// Bank 356 (Banco Real ABN AMRO): CNAB 400 remittance and return against the golden files of data/, the
// layout's own cases and the títulos the file cannot carry.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob356.h"

using namespace banking;
using namespace exemplos;

namespace {

// Account behind every título in this file. Its bank code 356 is what GerarRemessa matches each
// título against; the titulo_de_outro_banco case swaps it for 341 to get a refusal.
const Conta Real{"356", "0123", "", "7654321", "", "", "", "1"};

// A fresh TcbBanco356 writes the whole remittance into the returned list: the header at index 0,
// the details from 1, and the trailer last. Tests that expect a refusal call GerarRemessa inside
// MensagemDe instead.
QStringList remessa356(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco356 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

// `titulo` is one of the sample builders (Titulo1, Titulo2, Titulo3), always applied to the Real
// account. A null `valor` keeps the builder's amount. Otherwise the string is parsed with a comma
// as the decimal separator and up to four decimals, so "1234,5650" is kept as given.
void adicionar356(TcbCobranca& c, void (*titulo)(TcbTitulo&, const Conta&, const QString&), const char* nossoNumero,
               const char* valor = nullptr) {
    TcbTitulo t;
    titulo(t, Real, nossoNumero);
    if (valor)
        t.ValorDocumento = db::Currency::fromString(valor);
    c.Titulos.Adicionar(t);
}

// The detail of one título changed by `muda`.
QString detalhe(const std::function<void(TcbTitulo&)>& muda) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Real, "1234567");
    // The change is made before the título is added, so the remittance sees it.
    muda(t);
    c.Titulos.Adicionar(t);
    // Index 1 is the only detail, after the header. If the list has no second line,
    // QStringList::value returns an empty string, and the case fails on the 400-character
    // assertion instead of reading out of range.
    return remessa356(c).value(1);
}

TEST(Banco356Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    adicionar356(um, Titulo1, "1234567");
    // arquivo::Bytes turns the lines into the file's bytes, so line endings and encoding are
    // compared along with the fields.
    EXPECT_EQ(arquivo::Bytes(remessa356(um)), Dourado("356-remessa-1.rem"));

    // Four-decimal amounts: the details carry 123457, 50001 and 9991 cents, the trailer their sum 183449.
    // Título 3 is protested 5 days after its due date.
    TcbCobranca tres;
    Cobranca(tres, laCNAB400);
    adicionar356(tres, Titulo1, "1234567", "1234,5650");
    adicionar356(tres, Titulo2, "1234568", "500,0050");
    adicionar356(tres, Titulo3, "2", "99,9050");
    EXPECT_EQ(arquivo::Bytes(remessa356(tres)), Dourado("356-remessa-3.rem"));
}

TEST(Banco356Test, CabecalhoDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    // Written in the header as 050308 (day, month, two-digit year).
    c.DataArquivo = QDateTime(QDate(2008, 3, 5), QTime(9, 0));
    TcbTitulo t;
    Titulo1(t, Real, "1");
    // The short agency and account show that both are zero-filled on the left, into the 13
    // characters expected after the service name.
    t.Cedente.ContaBancaria.CodigoAgencia = "12";
    t.Cedente.ContaBancaria.NumeroConta = "3456";
    // The accented name comes out upper case without accents and padded to 30: "CLINICA ACAO".
    t.Cedente.Nome = QStringLiteral("Clínica Ação");
    c.Titulos.Adicionar(t);
    const QString cabecalho = remessa356(c).value(0);
    // Only the first 108 of the 400 characters are compared.
    EXPECT_EQ(cabecalho.left(108), QString("0") + "1REMESSA01COBRANCA       " + "0001200003456" + QString(7, u' ') +
                                       QString("CLINICA ACAO").leftJustified(30) + "356" + "BANCO REAL ABN " + "050308" +
                                       "01600BPI");
}

TEST(Banco356Test, CasosDoDetalhe) {
    struct Caso {
        const char* nome;
        std::function<void(TcbTitulo&)> muda;
        // The comparison uses mid(posicao - 1), because QString offsets start at zero.
        int posicao;  // 1-based
        QString esperado;
    };
    // The protest cases set their dates relative to this date. The expected two characters at 157
    // are the day counts in text, left-justified: +5 and -5 both give "5 ", 3 days gives "00" like
    // no protest at all, and 99 is the largest count that fits.
    const QDate vencimento(2026, 3, 10);
    const Caso casos[] = {
        {"cpf do cedente", [](TcbTitulo& t) { t.Cedente.TipoInscricao = tiPessoaFisica; t.Cedente.NumeroCPFCGC = "12345678901"; },
         2, "0112345678900001"},
        {"cnpj do cedente", [](TcbTitulo& t) { t.Cedente.NumeroCPFCGC = "1234567000189"; }, 2, "0201234567000189"},
        // A CPF typed without its leading zeros is taken as 11 digits first: still 14 digits in the field.
        {"cpf curto", [](TcbTitulo& t) { t.Cedente.TipoInscricao = tiPessoaFisica; t.Cedente.NumeroCPFCGC = "123456789"; },
         2, "0100123456700089"},
        {"cpf do sacado", [](TcbTitulo&) {}, 219, "0112345678900009"},
        {"sem protesto", [](TcbTitulo& t) { t.DataProtesto = QDate(); }, 157, "00"},
        {"protesto em 3 dias", [=](TcbTitulo& t) { t.DataProtesto = vencimento.addDays(3); }, 157, "00"},
        {"protesto em 5 dias", [=](TcbTitulo& t) { t.DataProtesto = vencimento.addDays(5); }, 157, "5 "},
        {"protesto em 30 dias", [=](TcbTitulo& t) { t.DataProtesto = vencimento.addDays(30); }, 157, "30"},
        {"protesto 5 dias antes", [=](TcbTitulo& t) { t.DataProtesto = vencimento.addDays(-5); }, 157, "5 "},
        {"protesto em 99 dias", [=](TcbTitulo& t) { t.DataProtesto = vencimento.addDays(99); }, 157, "99"},
        {"sem data de desconto", [](TcbTitulo& t) { t.DataDesconto = QDate(); }, 174, "999999"},
        {"fatura", [](TcbTitulo& t) { t.EspecieDocumento = edFatura; }, 148, "99"},
        {"aceite", [](TcbTitulo& t) { t.AceiteDocumento = adSim; }, 150, "A"},
        {"baixa", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, "02"},
        {"numero de controle", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 109, "07"},
        {"juros", [](TcbTitulo& t) { t.ValorMoraJuros = db::Currency::fromString("1,25"); }, 161, "0000000000125"},
        {"final", [](TcbTitulo&) {}, 392, "007"},
    };
    // ASSERT_EQ returns from the whole test, so a line of the wrong length stops the remaining
    // cases from running. The case name printed with each failure tells which change caused it.
    for (const auto& c : casos) {
        const QString linha = detalhe(c.muda);
        ASSERT_EQ(linha.size(), 400) << c.nome;
        EXPECT_EQ(linha.mid(c.posicao - 1, c.esperado.size()), c.esperado) << c.nome;
    }
}

// Three títulos of 10, 20,50 and 0,01 give a header, three details and a trailer. Their total is
// 30,51, written as 3051 cents in 13 digits.
TEST(Banco356Test, TrailerDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    adicionar356(c, Titulo1, "1", "10");
    adicionar356(c, Titulo1, "2", "20,50");
    adicionar356(c, Titulo1, "3", "0,01");
    const QStringList linhas = remessa356(c);
    ASSERT_EQ(linhas.size(), 5);
    // Each line ends in its 1-based position in the file, zero-filled to 6, so detail i carries i
    // + 1.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(linhas[i].right(6), QString::number(i + 1).rightJustified(6, u'0'));
    // Trailer layout: type 9, count 000003, total, 374 spaces, and its own sequence 000005; that
    // makes 1+6+13+374+6 = 400 characters.
    EXPECT_EQ(linhas[4], QString("9") + "000003" + "0000000003051" + QString(374, u' ') + "000005");
}

// Each detail's cents are what the bank adds up: two amounts of 0,0050 go out as 1 cent each, and the
// trailer says 2, not the 1 cent of their sum.
TEST(Banco356Test, TotalDoTrailerSomaOsCentavosDosDetalhes) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    adicionar356(c, Titulo1, "1", "0,0050");
    adicionar356(c, Titulo1, "2", "0,0050");
    const QStringList linhas = remessa356(c);
    ASSERT_EQ(linhas.size(), 4);
    // Positions 127-139 of the first detail are its amount.
    EXPECT_EQ(linhas[1].mid(126, 13), "0000000000001");
    // Positions 8-20 of the trailer are the total.
    EXPECT_EQ(linhas[3].mid(7, 13), "0000000000002");
}

// One refusal case. nome becomes the test name, estraga breaks an otherwise valid título, and
// mensagem is the exact text expected from the failure.
struct CasoRecusa356 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa356Test : public ::testing::TestWithParam<CasoRecusa356> {};

// Only one título is built, from Titulo1 with nosso número 1234567. The messages that name it
// therefore show that nosso número and the seu número 1001 from the sample.
TEST_P(Recusa356Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Real, "1234567");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco356 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// The last argument turns each case's nome into the instance name. Google Test only accepts
// letters, digits and underscores there, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa356Test,
    ::testing::Values(
        // 100 days would reach the bank as "10" in its two places.
        CasoRecusa356{"protesto_em_100_dias", [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(100); },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): O prazo de protesto de "
                                  "100 dias passa do máximo de 99 dias do leiaute")},
        CasoRecusa356{"debito_em_conta", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
                   QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco 356 - Banco Real ABN AMRO")},
        CasoRecusa356{"nosso_numero_de_oito_digitos", [](TcbTitulo& t) { t.NossoNumero = "12345678"; },
                   QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo nosso número "
                                  "\"12345678\" tem mais de 7 algarismos")},
        CasoRecusa356{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o título não tem data "
                                  "de vencimento")},
        CasoRecusa356{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 356 - Banco Real ABN AMRO")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each layout other than CNAB400 is refused, with the same message.
TEST(Banco356Test, SoCnab400) {
    for (TLayoutArquivo layout : {laCNAB240, laOutro}) {
        TcbCobranca c;
        Cobranca(c, layout);
        adicionar356(c, Titulo1, "1234567");
        // The list starts non-empty, so the last check shows that a refused call leaves it empty
        // rather than untouched.
        QStringList linhas{"x"};
        TcbBanco356 banco;
        EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }),
                  QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO"));
        EXPECT_TRUE(linhas.isEmpty());
    }
}

TEST(Banco356Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "356.RET";
    // Reads the golden return through the collection's generic byte reader rather than TcbBanco356
    // directly.
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("356-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.Banco.Codigo(), "356");
    EXPECT_EQ(primeiro.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.CodigoAgencia, "0123");
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.NumeroConta, "7654321");
    EXPECT_EQ(primeiro.Cedente.CodigoCedente, "7654321");
    // The return gives nosso número as 13 digits, zero-filled, not the 7 the remittance writes.
    EXPECT_EQ(primeiro.NossoNumero, "0000001234567");
    EXPECT_EQ(primeiro.Carteira, "1");
    EXPECT_EQ(primeiro.ValorDocumento, db::Currency::fromString("1234,56"));
    // No occurrence is read: nothing is settled from this bank's return.
    EXPECT_EQ(primeiro.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(primeiro.OcorrenciaOriginal, "");
    EXPECT_EQ(primeiro.ValorPago, db::Currency());

    const TcbTitulo& segundo = c.Titulos.GetItem(1);
    EXPECT_EQ(segundo.ValorDesconto, db::Currency::fromString("10"));
    // The occurrence date and the credit date are read separately: 15 and 16 April.
    EXPECT_EQ(segundo.DataOcorrencia, QDate(2026, 4, 15));
    EXPECT_EQ(segundo.DataCredito, QDate(2026, 4, 16));
}

TEST(Banco356Test, CasosDoRetorno) {
    TcbBanco356 banco;
    TcbCobranca c;
    ErrosRetorno erros;
    // Records of 240 characters are refused as soon as their length differs from 400.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, {QString(240, u'0'), QString(240, u'9')}, erros); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"));
    // After that refusal the layout is still laOutro; it is set to laCNAB400 only when a read
    // succeeds.
    EXPECT_EQ(c.LayoutArquivo, laOutro);

    // "70" is 1970 and "69" 2069. A record of another type is not a título, and the last line, whatever it
    // holds, is never read: each file below gives one título.
    struct Caso {
        const char* ano;
        QDate data;
        bool ultimaLinhaEDetalhe;
    };
    const Caso casos[] = {{"70", QDate(1970, 1, 15), false}, {"69", QDate(2069, 1, 15), true}};
    for (const auto& caso : casos) {
        QStringList linhas = LinhasDouradas("356-retorno.ret");
        // Positions 99-100 of the header are the two-digit year of its date.
        linhas[0].replace(98, 2, caso.ano);
        // For "69", dropping the trailer leaves the second detail as the last line, so only the
        // first detail is read. For "70", the first detail's record type becomes 2 and it is
        // skipped, while the second is read and the trailer, being last, is not.
        if (caso.ultimaLinhaEDetalhe)
            linhas.removeLast();
        else
            linhas[1].replace(0, 1, "2");
        TcbCobranca r;
        ErrosRetorno e;
        banco.LerRetorno(r, linhas, e);
        EXPECT_TRUE(e.Vazio());
        EXPECT_EQ(r.DataArquivo.date(), caso.data);
        EXPECT_EQ(r.Titulos.Count(), 1) << caso.ano;
        EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    }
}

// A return with only a header and a trailer gives no títulos and no errors, but the header's file
// number 42 is still read.
TEST(Banco356Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco356 banco;
    banco.LerRetorno(c, LinhasDouradas("356-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 42);
}

}  // namespace
