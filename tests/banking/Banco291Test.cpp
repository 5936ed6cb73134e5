// Bank 291 (BCN): CNAB 400 remittance and return against the golden files of data/, the layout's own cases,
// the commands the file cannot carry and the CNAB 240 return it does not read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ContasSantanderBcnBanestes.h"
#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob291.h"

using namespace banking;
using namespace exemplos;

namespace {

// The header's date is the first título's processing date: 15/01/2026 in the golden files.
void Processado(TcbTitulo& t) { t.DataProcessamento = QDate(2026, 1, 15); }

// Processado runs on each título before Adicionar. The header takes the first título's processing
// date, and the golden file depends on this order.
void tresTitulos291(TcbCobranca& c) {
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Bcn, "1234567");
    Titulo2(t2, Bcn, "1234568");
    Titulo3(t3, Bcn, "42");
    for (TcbTitulo* t : {&t1, &t2, &t3}) {
        Processado(*t);
        c.Titulos.Adicionar(*t);
    }
}

// Unlike the 237 test, the file is produced through RemessaGravada with the temporary directory,
// and its bytes are compared to the golden file.
TEST(Banco291Test, RemessaIgualAoArquivoDouradoByteAByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        Titulo1(t, Bcn, "1234567");
        Processado(t);
        c.Titulos.Adicionar(t);
        EXPECT_EQ(RemessaGravada(c, dir), Dourado("291-remessa-1.rem"));
    }
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    tresTitulos291(c);
    EXPECT_EQ(RemessaGravada(c, dir), Dourado("291-remessa-3.rem"));
}

TEST(Banco291Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    // The file number appears in the header at positions 389 to 394, checked below.
    c.NumeroArquivo = 123456;
    TcbTitulo baixa;
    Titulo1(baixa, Bcn, "0000000000042");  // leading zeros give way in the X(8) field
    baixa.TipoOcorrencia = toRemessaBaixar;
    // This processing date, 01/02/2026, is written in the header as DDMMYY: "010226".
    baixa.DataProcessamento = QDate(2026, 2, 1);
    c.Titulos.Adicionar(baixa);
    QStringList linhas;
    TcbBanco291 banco;
    // This bank's GerarRemessa reports success as a bool, so the test asserts it before indexing
    // the lines.
    ASSERT_TRUE(banco.GerarRemessa(c, linhas));
    // One título gives header, detail and trailer.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(94, 6), "010226");  // the título's processing date, not the file's 15/01/2026
    EXPECT_EQ(linhas[0].mid(388, 6), "123456");
    // The thirteen-character nosso número "0000000000042" fits the eight-character field as
    // "00000042".
    EXPECT_EQ(linhas[1].mid(74, 8), "00000042");
    EXPECT_EQ(linhas[1].mid(108, 2), "02");  // a write-off goes out as one

    // For CNAB 240, this GerarRemessa returns false instead of raising, and leaves the output list
    // as it was: the "antes" sentinel survives.
    c.LayoutArquivo = laCNAB240;
    linhas = QStringList{"antes"};
    EXPECT_FALSE(banco.GerarRemessa(c, linhas));
    EXPECT_EQ(linhas, QStringList{"antes"});
}

// Same shape as the 237 refusal case: test name, change to the título, and expected message.
struct CasoRecusa291 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa291Test : public ::testing::TestWithParam<CasoRecusa291> {};

// A value that does not fit its field, or a command the bank has no code for, stops the remittance naming
// the título: no file is written.
TEST_P(Recusa291Test, RemessaRecusaNomeandoOTitulo) {
    // A fresh directory makes the final existence check meaningful: any file found at that path
    // could only come from this run.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo bom, t;
    Titulo2(bom, Bcn, "99");  // a good título first: the file is the bank's, its header written
    c.Titulos.Adicionar(bom);
    Titulo1(t, Bcn, "1234567");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    // The file name points into the temporary directory. The refusal comes on the second título,
    // after the header and the good detail were produced, and the check below shows no partial
    // file is left behind.
    c.NomeArquivo = dir.filePath("CB150101.REM");
    // This is the collection's GerarRemessa, which writes the file named by NomeArquivo; the bank
    // object's version only fills a list.
    EXPECT_EQ(MensagemDe([&] { c.GerarRemessa(); }), GetParam().mensagem);
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
}

// The limits behind these messages: nosso número 7 digits, agency 2, account 6. A command without
// a bank code, or a missing due date, is refused too.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa291Test,
    ::testing::Values(
        CasoRecusa291{"comando_sem_codigo", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1234567 / Seu número: 1001")},
        CasoRecusa291{"nosso_numero_de_oito_digitos", [](TcbTitulo& t) { t.NossoNumero = "12345678"; },
                   QStringLiteral("Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo nosso número "
                                  "\"12345678\" tem mais de 7 algarismos")},
        CasoRecusa291{"agencia_acima_de_99", [](TcbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "100"; },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o campo agência \"100\" "
                                  "tem mais de 2 algarismos")},
        CasoRecusa291{"conta_de_sete_digitos", [](TcbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "1234567"; },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o campo conta "
                                  "\"1234567\" tem mais de 6 algarismos")},
        CasoRecusa291{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o título não tem data "
                                  "de vencimento")},
        CasoRecusa291{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 291 - BCN")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Banco291Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "291.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("291-retorno.ret")));
    // The layout is set from the header that was read.
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "291");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(confirmado.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "0012");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "7");
    EXPECT_EQ(confirmado.SeuNumero.trimmed(), "1001");
    EXPECT_EQ(confirmado.NumeroDocumento.trimmed(), "NF1001");
    // The nosso número is kept as read, trailing blank included: 7 digits in an 8-character field
    // leave one space.
    EXPECT_EQ(confirmado.NossoNumero, "1234567 ");
    EXPECT_EQ(confirmado.Carteira, "1");
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "02");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-Entrada Confirmada");
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    // A confirmation carries no amount paid.
    EXPECT_EQ(confirmado.ValorPago, db::Currency());
    EXPECT_EQ(confirmado.DataOcorrencia, QDate(2026, 1, 16));
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");

    // The settlement carries the amount received; the credit date is the occurrence's.
    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.OcorrenciaOriginal, "06");
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("500"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    // The occurrence date equals the credit date.
    EXPECT_EQ(liquidado.DataOcorrencia, QDate(2026, 3, 13));

    // Five codes 14, 03, blanks, 11, 41: 11 and 41 have no text, so 03's is the last one.
    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, "03-Entrada Rejeitada");
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QStringLiteral("03-Data da remessa inválida"));
    // "42" is likewise kept with six trailing blanks from the 8-character field.
    EXPECT_EQ(rejeitado.NossoNumero, "42      ");
}

// Checked here only because these are the types the return reader assigns to codes 02, 06 and 03.
TEST(Banco291Test, TiposDeOcorrenciaDoLeiaute) {
    // The layout's own mapping of the code to a type, which nothing downstream reads (the return processing
    // looks the original code up in its occurrence table).
    TcbCobranca c;
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("291-retorno.ret")));
    EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, toRetornoBaixado);         // 02
    EXPECT_EQ(c.Titulos.GetItem(1).TipoOcorrencia, toRetornoDadosAlterados);  // 06
    EXPECT_EQ(c.Titulos.GetItem(2).TipoOcorrencia, toRetornoAbatimentoConcedido);  // 03
}

// MotivoRejeicao reads the field as 2-character codes, and the last one with a text wins. In
// "550000  01", 55 has a text but the 01 after it replaces it. In "0305      " the result is 05's
// text, and "7285" gives 85. Blanks, or codes with no text, give an empty string.
TEST(Banco291Test, MotivosDeRejeicao) {
    const std::pair<QString, QString> casos[] = {
        {"0305      ", QStringLiteral("05-Código da carteira inválido")},
        {"          ", ""},
        {"11        ", ""},
        {"4966418411", ""},
        {"10        ", QStringLiteral("10-Data de emissão inválida 11 Código de aceite inválido")},
        {"  48      ", QStringLiteral("48-CEP não cadastrado 49 Cedente - Conta Garantida - ECC")},
        {"550000  01", QStringLiteral("01-Código do banco inválido")},
        {"88    55  ", QStringLiteral("55-Seu número  com caracter não EBCDIC - Reg. Aceito")},
        {"7285", QStringLiteral("85-Numero bancário do Banco  Correspondente - Dígito inválido")},
    };
    // The codes are printed on failure, so a failing case shows which input broke.
    for (const auto& [codigos, texto] : casos)
        EXPECT_EQ(TcbBanco291::MotivoRejeicao(codigos), texto) << codigos.toStdString();
    // A blank code, and 01, have no occurrence text and give an empty string.
    EXPECT_EQ(TcbBanco291::DescricaoOcorrencia("  "), "");
    EXPECT_EQ(TcbBanco291::DescricaoOcorrencia("33"),
              QStringLiteral("33-Confirmação de Pedido de Alteração de  outros dados"));
    EXPECT_EQ(TcbBanco291::DescricaoOcorrencia("01"), "");
}

TEST(Banco291Test, LetrasNosMotivosSaoErroDaLinha) {
    QStringList linhas = LinhasDouradas("291-retorno.ret");
    linhas[3].replace(298, 2, "X3");
    TcbCobranca c;
    c.NomeArquivo = "291.RET";
    const QString m = MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes(linhas)); });
    EXPECT_TRUE(m.contains(QStringLiteral("Linha 4, campo motivos da rejeição (posições 299 a 308)"))) << m.toStdString();
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// A CNAB 240 return is refused as the bank's, never read as an empty success.
TEST(Banco291Test, RetornoCnab240Recusado) {
    // Same minimal CNAB 240 header as the 237 test, with 291 as the bank code.
    QString cabecalho(240, u' ');
    cabecalho.replace(0, 3, "291");
    cabecalho[142] = u'2';
    TcbCobranca c;
    c.NomeArquivo = "291.RET";
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')})); }),
              QStringLiteral("A leitura de arquivo de retorno para o BCN não está disponível para o layout laCNAB240"));
    // The refused read leaves the collection with no títulos, so it can't look like an empty
    // success.
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Each case gives the first line, the message expected, and the layout the collection holds
// afterwards. A 399-character line fails the length check before the layout is recorded. 400 zeros
// pass the length check, so the layout is CNAB 400, but the line is not a return header. The
// golden header with 341 at positions 77 to 79 belongs to another bank.
TEST(Banco291Test, CabecalhosRecusados) {
    struct Caso {
        QString primeira;
        QString mensagem;
        TLayoutArquivo layout;
    };
    QString outroBanco = LinhasDouradas("291-retorno.ret").first();
    outroBanco.replace(76, 3, "341");
    const Caso casos[] = {
        {QString(399, u'0'), QStringLiteral("Tamanho de registro inválido: 399"), laOutro},
        {QString(400, u'0'), QStringLiteral("291.RET não é um arquivo de retorno de cobrança com layout CNAB400"), laCNAB400},
        {outroBanco, QStringLiteral("Este não é um retorno de cobrança do banco 291 - BCN"), laCNAB400},
    };
    for (const auto& caso : casos) {
        TcbCobranca c;
        c.NomeArquivo = "291.RET";
        ErrosRetorno erros;
        TcbBanco291 banco;
        // A line of 9s stands as the second line, so the header check is the only one that can
        // fail.
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, {caso.primeira, QString(400, u'9')}, erros); }), caso.mensagem);
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
    }
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco291 banco;
    // An empty list is refused before any header check.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, {}, erros); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

// Here LerRetorno returns true for a file with only a header and a trailer.
TEST(Banco291Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco291 banco;
    EXPECT_TRUE(banco.LerRetorno(c, LinhasDouradas("291-retorno-vazio.ret"), erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
}

}  // namespace
