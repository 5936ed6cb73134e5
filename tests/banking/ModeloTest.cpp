/*
 * Checks the model classes: how TcbBanco stores its code and derives its digit, the values of a
 * new título and those the session defaults set, that Assign and Adicionar make copies sharing no
 * part with their source, and the Erro for an index outside a TcbTituloList.
 */
#include <gtest/gtest.h>

#include "banking/Cobranca.h"
#include "banking/Erro.h"
#include "banking/Padroes.h"
#include "banking/Titulo.h"

using namespace banking;

namespace {

// The code is trimmed, cut to its last three digits and left-padded with zeros; empty or all-zero
// input clears it. Setting "999" first shows that such input replaces the old code instead of
// being ignored.
TEST(TcbBancoTest, CodigoGuardadoComTresDigitos) {
    const std::pair<QString, QString> casos[] = {
        {"", ""}, {"0", ""}, {"000", ""}, {"1", "001"}, {"0341", "341"}, {"12345", "345"}, {" 237 ", "237"}};
    for (const auto& [entrada, lido] : casos) {
        TcbBanco banco;
        banco.SetCodigo(QStringLiteral("999"));
        banco.SetCodigo(entrada);
        EXPECT_EQ(banco.Codigo(), lido) << qPrintable(entrada);
    }
}

// A bank with no code has no digit; the others match the Modulo 11 values of DigitosTest.
TEST(TcbBancoTest, DigitoDoCodigo) {
    TcbBanco banco;
    EXPECT_EQ(banco.Digito(), QString());
    banco.SetCodigo("341");
    EXPECT_EQ(banco.Digito(), "7");
    banco.SetCodigo("237");
    EXPECT_EQ(banco.Digito(), "2");
    banco.SetCodigo("104");
    EXPECT_EQ(banco.Digito(), "0");
}

TEST(TcbTituloTest, ValoresDeUmTituloNovoEDoTituloDaSessao) {
    TcbTitulo novo;
    EXPECT_EQ(novo.EspecieDocumento, edRecibo);
    EXPECT_EQ(novo.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(novo.AceiteDocumento, adNao);
    EXPECT_EQ(novo.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(novo.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(novo.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(novo.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_FALSE(novo.DataVencimento.isValid());
    EXPECT_TRUE(novo.ValorDocumento.isZero());
    EXPECT_TRUE(novo.Instrucoes.isEmpty());

    TcbTitulo sessao;
    // The session defaults switch the kind to duplicata mercantil and the slip to bank-issued,
    // leaving aceite and place of payment as they were.
    AplicarPadroesCbTitulo1(sessao);
    EXPECT_EQ(sessao.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(sessao.EmissaoBoleto, ebBancoEmite);
    EXPECT_EQ(sessao.AceiteDocumento, adNao);
    EXPECT_EQ(sessao.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));

    TcbCobranca cobranca;
    cobranca.LayoutArquivo = laCNAB240;
    cobranca.TipoMovimento = tmRemessa;
    cobranca.NumeroArquivo = 7;
    // A collection set to CNAB240, remittance and file 7 goes back to CNAB400, return and 0, the
    // values a new TcbCobranca already has.
    AplicarPadroesCbCobranca1(cobranca);
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    EXPECT_EQ(cobranca.NumeroArquivo, 0);
    EXPECT_EQ(TcbCobranca().LayoutArquivo, laCNAB400);
    EXPECT_EQ(TcbCobranca().TipoMovimento, tmRetorno);
}

// Fills fields at every depth, nested accounts, banks, address and the instruction list, so the
// copy tests can see any part shared with the source.
void preencherModelo(TcbTitulo& t) {
    t.Name = "origem";
    t.Tag = 3;
    t.MotivoRejeicaoComando = "03";
    t.DescricaoMotivoRejeicaoComando = "CEP inválido";
    t.Cedente.Nome = "Clínica";
    t.Cedente.CodigoCedente = "123";
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Sacado.Nome = "Empresa";
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.Endereco.Rua = "Rua A";
    t.Sacado.ContaBancaria.Banco.SetCodigo("341");
    t.DataVencimento = QDate(2026, 1, 10);
    t.DataBaixa = QDate(2026, 2, 1);
    t.ValorDocumento = db::Currency::fromUnits(12345000);
    t.ValorPago = db::Currency(5);
    t.Instrucoes = QStringList{"linha 1", "linha 2"};
    t.EmissaoBoleto = ebBancoReemite;
}

TEST(TcbTituloTest, CopiaNaoCompartilhaNenhumaParte) {
    TcbTitulo origem;
    preencherModelo(origem);
    TcbTitulo copia;
    copia.Assign(origem);
    EXPECT_EQ(copia.Name, QString());  // the component's own name and tag are not copied
    EXPECT_EQ(copia.Tag, 0);
    EXPECT_EQ(copia.MotivoRejeicaoComando, "03");
    EXPECT_EQ(copia.DescricaoMotivoRejeicaoComando, "CEP inválido");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "999");
    EXPECT_EQ(copia.Sacado.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(copia.DataBaixa, QDate(2026, 2, 1));
    EXPECT_EQ(copia.ValorPago, db::Currency(5));
    EXPECT_EQ(copia.EmissaoBoleto, ebBancoReemite);

    // Every change to the source after Assign, down to the bank code and the list's items, must
    // leave the copy unchanged.
    origem.Sacado.Nome = "Outra";
    origem.Sacado.Endereco.Rua = "Rua B";
    origem.Cedente.ContaBancaria.NumeroConta = "9";
    origem.Cedente.ContaBancaria.Banco.SetCodigo("1");
    origem.Instrucoes[0] = "mudada";
    origem.Instrucoes.append("nova");
    EXPECT_EQ(copia.Sacado.Nome, "Empresa");
    EXPECT_EQ(copia.Sacado.Endereco.Rua, "Rua A");
    EXPECT_EQ(copia.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "999");
    EXPECT_EQ(copia.Instrucoes, (QStringList{"linha 1", "linha 2"}));
    EXPECT_NE(&copia.Sacado.Endereco, &origem.Sacado.Endereco);
}

TEST(TcbTituloListTest, AdicionarGuardaUmaCopiaPropria) {
    TcbCobranca cobranca;
    TcbTitulo t;
    preencherModelo(t);
    // Adicionar returns the stored copy, not its argument, so later changes to t reach only a
    // later Adicionar.
    TcbTitulo& guardado = cobranca.Titulos.Adicionar(t);
    EXPECT_NE(&guardado, &t);
    t.Sacado.Nome = "Mudou depois";
    t.Instrucoes.clear();
    EXPECT_EQ(cobranca.Titulos.GetItem(0).Sacado.Nome, "Empresa");
    EXPECT_EQ(cobranca.Titulos.GetItem(0).Instrucoes.size(), 2);
    cobranca.Titulos.Adicionar(t);
    EXPECT_EQ(cobranca.Titulos.Count(), 2);
    EXPECT_EQ(cobranca.Titulos.GetItem(1).Sacado.Nome, "Mudou depois");
    cobranca.Titulos.Clear();
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
}

TEST(TcbTituloListTest, IndiceForaDaListaFalha) {
    TcbTituloList lista;
    TcbTitulo t;
    lista.Adicionar(t);
    // Below zero, one past the end and far beyond all throw, with the index in the message.
    for (int i : {-1, 1, 100}) {
        try {
            lista.GetItem(i);
            ADD_FAILURE() << i;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
        }
    }
}

}  // namespace
