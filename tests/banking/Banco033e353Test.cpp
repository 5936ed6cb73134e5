// Banks 033 (Santander Banespa) and 353 (Santander): the remittances they refuse with no file, 033's return
// that is not read, and 353's CNAB 400 return against the golden files of data/.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ContasSantanderBcnBanestes.h"
#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob033.h"
#include "banking/cbCob353.h"

using namespace banking;
using namespace exemplos;

namespace {

// The two banks' detail records are not known to fit the layout: the remittance stops before any line, and no
// file is written; another layout writes nothing and says so.
TEST(Banco033e353Test, RemessaRecusadaSemArquivo) {
    // One account and its expected message per bank, each message naming that bank.
    const std::pair<const Conta*, QString> casos[] = {
        {&SantanderBanespa, QStringLiteral("Geração de arquivo remessa não está disponível para o banco 033 - SANTANDER BANESPA")},
        {&Santander, QStringLiteral("Geração de arquivo remessa não está disponível para o banco 353 - Banco Santander")},
    };
    for (const auto& [conta, mensagem] : casos) {
        // Each bank gets a fresh folder, so the file check cannot be confused by the other bank's
        // run.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        // A seven-digit nosso número is used; the refusal comes before any field is checked.
        Titulo1(t, *conta, "1234567");
        c.Titulos.Adicionar(t);
        c.NomeArquivo = dir.filePath("CB150101.REM");
        EXPECT_EQ(MensagemDe([&] { c.GerarRemessa(); }), mensagem);
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));

        c.LayoutArquivo = laCNAB240;
        // With CNAB 240 the call returns false rather than throwing, and again no file exists
        // afterwards.
        EXPECT_FALSE(c.GerarRemessa());
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    }
    TcbCobranca c;
    QStringList linhas{"antes"};
    // Calling GerarRemessaCNAB400 directly on a list that already holds "antes" shows that the
    // refusal adds nothing to the lines.
    TcbBanco353 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessaCNAB400(c, linhas); }),
              QStringLiteral("Geração de arquivo remessa não está disponível para o banco 353 - Banco Santander"));
    EXPECT_EQ(linhas, QStringList{"antes"});
}

TEST(Banco033e353Test, RetornoDo033NaoELido) {
    QStringList linhas = LinhasDouradas("353-retorno.ret");
    // The golden 353 return with 033 written at offset 76, the bank code's place in the header, is
    // read as a 033 file.
    linhas[0].replace(76, 3, "033");
    TcbCobranca c;
    c.NomeArquivo = "033.RET";
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes(linhas)); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 033 - SANTANDER BANESPA"));
    ErrosRetorno erros;
    TcbBanco033 banco;
    // The same message comes from the bank's own LerRetorno with no lines at all, so the refusal
    // does not depend on the file's content.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, {}, erros); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 033 - SANTANDER BANESPA"));
}

TEST(Banco033e353Test, RetornoDouradoDo353TituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "353.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("353-retorno.ret")));
    // LayoutArquivo was never set, and the reader sets it to CNAB 400.
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);  // 392-394 only: 389-391 hold 999
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "353");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "0012");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "6");
    // Nosso número keeps its leading zero, eight characters.
    EXPECT_EQ(confirmado.NossoNumero, "01234567");
    EXPECT_EQ(confirmado.Carteira, "5");
    EXPECT_EQ(confirmado.SeuNumero.trimmed(), "1001");
    EXPECT_EQ(confirmado.NumeroDocumento.trimmed(), "NF1001");
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "02");
    // The description is the two-digit code, a hyphen and the text.
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, QStringLiteral("02-ENTRADA TÍT. CONFIRMADA"));
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    // A confirmation carries no amount paid and no rejection reason.
    EXPECT_EQ(confirmado.ValorPago, db::Currency());
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");

    // The settlement carries the amount received; the credit date is the occurrence's.
    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.NossoNumero, "00000123");
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("500"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("1,75"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoDadosAlterados);  // the layout's own mapping of 06, read by nothing
}

TEST(Banco033e353Test, OcorrenciasDo353) {
    // Known codes give code and text; 18, blanks and 04 give an empty string.
    const std::pair<const char*, QString> casos[] = {
        {"01", QStringLiteral("01-TÍTULO NÃO EXISTE")},   {"10", QStringLiteral("10-TÍT. BAIX. CONF. INSTRUÇÃO")},
        {"16", QStringLiteral("16-TÍT. JÁ BAIXADO/LIQUIDADO")}, {"17", QStringLiteral("17-LIQUIDADO EM CARTÓRIO")},
        {"18", ""}, {"  ", ""}, {"04", ""},
    };
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TcbBanco353::VerificaOcorrenciaOriginal(codigo), texto) << codigo;
}

// A CNAB 240 return is refused as the bank's, never read as an empty success.
TEST(Banco033e353Test, RetornoCnab240Do353Recusado) {
    // A 240-character header with 353 in its first three places and '2' at offset 142; the message
    // shows the collection takes it as the bank's CNAB 240 return and refuses it.
    QString cabecalho(240, u' ');
    cabecalho.replace(0, 3, "353");
    cabecalho[142] = u'2';
    TcbCobranca c;
    c.NomeArquivo = "353.RET";
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')})); }),
              QStringLiteral("A leitura de arquivo de retorno para o Banco Santander não está disponível para o layout laCNAB240"));
    EXPECT_EQ(c.Titulos.Count(), 0);

    ErrosRetorno erros;
    TcbBanco353 banco;
    TcbCobranca direta;
    // A 401-character first line is refused on its length, after which LayoutArquivo reads
    // laOutro.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(direta, {QString(401, u'0'), QString(400, u'9')}, erros); }),
              QStringLiteral("Tamanho de registro inválido: 401"));
    EXPECT_EQ(direta.LayoutArquivo, laOutro);
    QString outroBanco = LinhasDouradas("353-retorno.ret").first();
    outroBanco.replace(76, 3, "033");
    // The same collection is reused after the first refusal; a header naming 033 is refused as not
    // the bank's.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(direta, {outroBanco, QString(400, u'9')}, erros); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 353 - Banco Santander"));
}

TEST(Banco033e353Test, RetornoDo353SoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco353 banco;
    // A return of header and trailer only succeeds with no errors and no títulos, and still reads
    // the file number 42.
    EXPECT_TRUE(banco.LerRetorno(c, LinhasDouradas("353-retorno-vazio.ret"), erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 42);
}

}  // namespace
