// Bank 104 (Caixa): slip texts and the CNAB 400 remittance and return against the golden files of data/.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob104.h"

using namespace banking;
using namespace exemplos;

namespace {

// A false result becomes the single line "(nenhum arquivo)", so a test can compare refusal and
// content with one EXPECT_EQ.
QStringList remessa104(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco104 banco;
    if (!banco.GerarRemessa(c, linhas))
        return {"(nenhum arquivo)"};
    return linhas;
}

TEST(Banco104Test, RemessaCnab400IgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Caixa, "42");
    Titulo2(t2, Caixa, "43");
    Titulo3(t3, Caixa, "44");
    um.Titulos.Adicionar(t1);
    EXPECT_EQ(arquivo::Bytes(remessa104(um)), Dourado("104-cnab400-remessa-1.rem"));

    TcbCobranca tres;
    Cobranca(tres, laCNAB400);
    // The same t1 goes into a second collection with t2 and t3.
    tres.Titulos.Adicionar(t1);
    tres.Titulos.Adicionar(t2);
    tres.Titulos.Adicionar(t3);
    const QStringList linhas = remessa104(tres);
    EXPECT_EQ(arquivo::Bytes(linhas), Dourado("104-cnab400-remessa-3.rem"));
    // Three details plus one header and one trailer.
    EXPECT_EQ(linhas.size(), 3 + 2);
    // Offset 389 is 1-based position 390, a five-digit field holding 00042.
    EXPECT_EQ(linhas[0].mid(389, 5), "00042");

    // With no known layout GerarRemessa returns false and the helper gives its sentinel line.
    tres.LayoutArquivo = laOutro;
    EXPECT_EQ(remessa104(tres), QStringList{"(nenhum arquivo)"});
}

TEST(Banco104Test, RemessaCnab400SoRegistra) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Caixa, "42");
    t.TipoOcorrencia = toRemessaBaixar;
    c.Titulos.Adicionar(t);
    EXPECT_EQ(MensagemDe([&] { remessa104(c); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 42 / Seu número: 1001"));
    // GetItem gives the título inside the collection, so the command goes back to registration and
    // the next refusal is the bank's alone.
    c.Titulos.GetItem(0).TipoOcorrencia = toRemessaRegistrar;
    c.Titulos.GetItem(0).Cedente.ContaBancaria.Banco.SetCodigo("341");
    EXPECT_EQ(MensagemDe([&] { remessa104(c); }), QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
}

TEST(Banco104Test, TextosDoBoleto) {
    TcbTitulo t;
    Titulo1(t, Caixa, "42");
    const TextosBoleto textos = t.TextosDoBoleto();
    EXPECT_EQ(textos.AgenciaCodigoCedente, "1234.00000054321.8");
    EXPECT_EQ(textos.NossoNumero, "0000000042.6");
    EXPECT_EQ(textos.Carteira, "01");
    // Four species have an abbreviation on the slip; warrant and outros print nothing.
    const std::pair<TEspecieDocumento, QString> especies[] = {
        {edDuplicataMercantil, "DM"}, {edDuplicataMercantialIndicacao, "DMI"}, {edRecibo, "RC"},
        {edTriplicataServico, "TS"}, {edWarrant, ""}, {edOutros, ""}};
    for (const auto& [especie, sigla] : especies) {
        t.EspecieDocumento = especie;
        EXPECT_EQ(t.TextosDoBoleto().EspecieDocumento, sigla) << int(especie);
    }
    // A one-character carteira is padded with a space to two.
    t.Carteira = "1";
    EXPECT_EQ(t.TextosDoBoleto().Carteira, "1 ");
}

TEST(Banco104Test, RetornoCnab400Dourado) {
    TcbCobranca c;
    c.NomeArquivo = "104.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("104-cnab400-retorno.ret")));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);

    // The settlement carries what was paid: the return processing settles with it.
    const TcbTitulo& liquidado = c.Titulos.GetItem(0);
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("1234,56"));
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    EXPECT_EQ(liquidado.NossoNumero, "0000000042");
    EXPECT_EQ(liquidado.NumeroDocumento.trimmed(), "1001");
    EXPECT_EQ(liquidado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");

    const TcbTitulo& recusado = c.Titulos.GetItem(1);
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, "45 - Data de Vencimento com prazo mais de 1 ano");
    EXPECT_FALSE(recusado.DataCredito.isValid());
    EXPECT_EQ(recusado.ValorPago, db::Currency());

    const TcbTitulo& confirmado = c.Titulos.GetItem(2);
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");
    EXPECT_EQ(confirmado.ValorPago, db::Currency());  // blanks
}

TEST(Banco104Test, RetornoCnab400CabecalhoSemDataENumero) {
    TcbCobranca c;
    c.DataArquivo = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    c.NumeroArquivo = 7;
    ErrosRetorno erros;
    TcbBanco104 banco;
    // A 400-nine line is appended after the empty golden return's lines.
    EXPECT_TRUE(banco.LerRetorno(c, LinhasDouradas("104-cnab400-retorno-vazio.ret") << QString(400, u'9'), erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_FALSE(c.DataArquivo.isValid());
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(Banco104Test, RejeicoesDeTresDigitos) {
    // Known codes lose their leading zero (045 gives 45); an unknown code keeps all three
    // characters, non-digits included, with "Outros motivos".
    const std::pair<QString, QString> casos[] = {{"045", "45 - Data de Vencimento com prazo mais de 1 ano"},
                                                 {"001", "01 - Movimento sem Cedente Correspondente"},
                                                 {"999", "999 - Outros motivos"},
                                                 {"0A1", "0A1 - Outros motivos"}};
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TcbBanco104::MotivoRejeicaoCNAB400(codigo), texto) << qPrintable(codigo);
}

TEST(Banco104Test, MensagensDoRetornoCnab400) {
    const QStringList bom = LinhasDouradas("104-cnab400-retorno.ret");
    struct Caso {
        std::function<void(QStringList&)> estraga;
        QString mensagem;
    };
    // Each case spoils one thing: only two lines, 01 at the header's start, bank 237 at offset 76,
    // or one extra character making the header 401 long.
    const Caso casos[] = {
        {[](QStringList& l) { l = l.mid(0, 2); }, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {[](QStringList& l) { l[0].replace(0, 2, "01"); },
         QStringLiteral("104.RET não é um arquivo de retorno de cobrança com layout CNAB400")},
        {[](QStringList& l) { l[0].replace(76, 3, "237"); },
         QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal")},
        {[](QStringList& l) { l[0].append(u' '); }, QStringLiteral("Tamanho de registro inválido: 401")},
    };
    for (const auto& caso : casos) {
        QStringList linhas = bom;
        caso.estraga(linhas);
        TcbCobranca c;
        c.NomeArquivo = "104.RET";
        ErrosRetorno erros;
        TcbBanco104 banco;
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }), caso.mensagem);
    }
}

}  // namespace
