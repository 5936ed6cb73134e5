// Bank 021 (Banestes): CNAB 400 remittance and return against the golden files of data/, the layout's own
// cases and the commands the file cannot carry.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ContasSantanderBcnBanestes.h"
#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob021.h"

using namespace banking;
using namespace exemplos;

namespace {

TEST(Banco021Test, RemessaIgualAoArquivoDouradoByteAByte) {
    // QTemporaryDir gives RemessaGravada a folder to write into, and the ASSERT stops the test if
    // the folder could not be made, since every comparison below needs a written file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner block lets the second collection reuse the name c without mixing its títulos
        // with this one-título remittance.
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        // "12345678" has eight digits, the most the nosso número field takes; the refusal case
        // with nine digits is the one rejected.
        Titulo1(t, Banestes, "12345678");
        c.Titulos.Adicionar(t);
        EXPECT_EQ(RemessaGravada(c, dir), Dourado("021-remessa-1.rem"));
    }
    // CNAB 400 whatever the collection's layout says.
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Banestes, "12345678");
    Titulo2(t2, Banestes, "123");
    Titulo3(t3, Banestes, "12345");
    // The títulos are added in the order 1, 2, 3; the byte comparison with the golden file makes
    // this order part of what is checked.
    for (TcbTitulo* t : {&t1, &t2, &t3})
        c.Titulos.Adicionar(*t);
    EXPECT_EQ(RemessaGravada(c, dir), Dourado("021-remessa-3.rem"));
    // Writing the file in CNAB 400 does not rewrite the collection's own layout field, which still
    // reads CNAB 240 afterwards.
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
}

// The remittance is built through TcbBanco021::GerarRemessa directly, so the lines can be
// inspected without a file and fixed fields of the detail checked by offset.
TEST(Banco021Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo sete;
    Titulo2(sete, Banestes, "7");
    sete.EspecieDocumento = edDuplicataMercantil;
    sete.Instrucoes = {"A", "B", "C"};
    c.Titulos.Adicionar(sete);
    QStringList linhas;
    TcbBanco021 banco;
    ASSERT_TRUE(banco.GerarRemessa(c, linhas));
    // One título gives three lines, and linhas[1] is the detail read by the checks below.
    ASSERT_EQ(linhas.size(), 3);
    // QString::mid takes 0-based offsets, so mid(62, 10) is positions 63 to 72 in the layout's
    // 1-based numbering.
    EXPECT_EQ(linhas[1].mid(62, 10), "0000000707");  // nosso número and its digit 7 as 9(2)
    EXPECT_EQ(linhas[1].mid(147, 3), "05N");  // species and acceptance fixed
    EXPECT_EQ(linhas[1].mid(351, 40), QString("A  B  C").leftJustified(40, u' '));
}

// One refusal case: nome becomes the test's suffix, estraga spoils an otherwise good título, and
// mensagem is the exact text expected.
struct CasoRecusa021 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

// Each entry of the Values list below runs RemessaRecusaNomeandoOTitulo once with its own case.
class Recusa021Test : public ::testing::TestWithParam<CasoRecusa021> {};

// Every detail registers a título, so another command would reach the bank as a new registration: it is
// refused, as is a value that does not fit, and no file is written.
TEST_P(Recusa021Test, RemessaRecusaNomeandoOTitulo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo bom, t;
    Titulo2(bom, Banestes, "99");  // a good título first: the file is the bank's, its header written
    c.Titulos.Adicionar(bom);
    // The título under test is built good and then spoiled; its Seu número 1001 is the one every
    // expected message names.
    Titulo1(t, Banestes, "12345678");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    c.NomeArquivo = dir.filePath("CB150101.REM");
    EXPECT_EQ(MensagemDe([&] { c.GerarRemessa(); }), GetParam().mensagem);
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
}

// Seven cases: two commands other than registration, four fields that do not fit and a título of
// another bank; the last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa021Test,
    ::testing::Values(
        CasoRecusa021{"baixa_enviada_como_registro", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 1001")},
        CasoRecusa021{"protesto_enviado_como_registro", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 1001")},
        CasoRecusa021{"nosso_numero_de_nove_digitos", [](TcbTitulo& t) { t.NossoNumero = "123456789"; },
                   QStringLiteral("Título recusado (Nosso número: 123456789 / Seu número: 1001): o campo nosso número "
                                  "\"123456789\" tem mais de 8 algarismos")},
        CasoRecusa021{"conta_de_onze_digitos", [](TcbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "12345678901"; },
                   QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo conta "
                                  "\"12345678901\" tem mais de 10 algarismos")},
        CasoRecusa021{"valor_alem_de_10_digitos",
                   [](TcbTitulo& t) { t.ValorDocumento = db::Currency::fromString("123456789,01"); },
                   QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo valor do "
                                  "título \"12345678901\" tem mais de 10 algarismos")},
        CasoRecusa021{"carteira_de_dois_digitos", [](TcbTitulo& t) { t.Carteira = "12"; },
                   QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo carteira "
                                  "\"12\" tem mais de 1 algarismos")},
        CasoRecusa021{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 021 - BANESTES")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Banco021Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "021.RET";
    // The read succeeds with the collection set to CNAB 240 beforehand, so the bank's reader does
    // not depend on that field.
    c.LayoutArquivo = laCNAB240;
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("021-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TcbTitulo& t = c.Titulos.GetItem(0);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "021");
    EXPECT_EQ(t.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    // CodigoCedente and NumeroConta come out as the same eleven-digit value.
    EXPECT_EQ(t.Cedente.CodigoCedente, "00000123456");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000123456");
    EXPECT_EQ(t.NossoNumero, "12345678");
    // Seu número is trimmed because the field arrives padded with spaces.
    EXPECT_EQ(t.SeuNumero.trimmed(), "1001");
    EXPECT_EQ(t.DataOcorrencia, QDate(2026, 1, 16));
    EXPECT_EQ(t.ValorDocumento, db::Currency::fromString("1234,56"));
    // No occurrence is read: the título stays as a new one, and nothing settles it.
    EXPECT_EQ(t.OcorrenciaOriginal, "");
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.ValorPago, db::Currency());
    EXPECT_FALSE(t.DataCredito.isValid());

    // The second título is checked only for its nosso número and its two fees, 2,50 and 0,30.
    const TcbTitulo& despesas = c.Titulos.GetItem(1);
    EXPECT_EQ(despesas.NossoNumero, "00000123");
    EXPECT_EQ(despesas.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(despesas.ValorOutrasDespesas, db::Currency::fromString("0,30"));
}

// No length check: a header of another length is read, and a detail too short for its fields is an error of
// its line, never a read past its end.
TEST(Banco021Test, RetornoSemTesteDeTamanho) {
    QStringList linhas = LinhasDouradas("021-retorno-vazio.ret");
    // Three spaces make the header longer than the golden one, yet the read below succeeds with no
    // errors.
    linhas[0] += "   ";
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco021 banco;
    c.LayoutArquivo = laOutro;
    EXPECT_TRUE(banco.LerRetorno(c, linhas, erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    EXPECT_EQ(c.NumeroArquivo, 42);

    QStringList curtas = LinhasDouradas("021-retorno.ret");
    curtas[1].truncate(260);
    TcbCobranca r;
    r.NomeArquivo = "021.RET";
    const QString m = MensagemDe([&] { r.LerRetornoDeBytes(arquivo::Bytes(curtas)); });
    EXPECT_TRUE(m.contains(QStringLiteral("Linha 2, campo juros de mora (posições 267 a 279)"))) << m.toStdString();
    // A detail that fails leaves no título in the collection.
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(Banco021Test, CabecalhosRecusados) {
    QString outroBanco = LinhasDouradas("021-retorno.ret").first();
    // Offset 76 is 1-based position 77; writing 341 there gives the header another bank's code.
    outroBanco.replace(76, 3, "341");
    const std::pair<QString, QString> casos[] = {
        {QString(400, u'0'), QStringLiteral("021.RET não é um arquivo de retorno de cobrança")},
        {outroBanco, QStringLiteral("Este não é um retorno de cobrança do banco 021 - BANESTES")},
    };
    for (const auto& [primeira, mensagem] : casos) {
        TcbCobranca c;
        c.NomeArquivo = "021.RET";
        ErrosRetorno erros;
        TcbBanco021 banco;
        // Each case gets a 400-nine second line, so only the first line differs between the two
        // refusals.
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, {primeira, QString(400, u'9')}, erros); }), mensagem);
    }
}

}  // namespace
