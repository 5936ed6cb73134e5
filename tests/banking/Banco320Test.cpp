// Bank 320 (BicBanco): the golden return read título by título and the layout's own cases.
#include <gtest/gtest.h>

#include "ContasCedente7.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/cbCob320.h"

using namespace banking;
using namespace exemplos;

namespace {

TEST(Banco320Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "320.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("320-retorno.ret")));
    // The date and the file number come from the header.
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 3, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "320");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(confirmado.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "6");
    EXPECT_EQ(confirmado.SeuNumero.trimmed(), "1001");
    EXPECT_EQ(confirmado.NossoNumero, "01234567");
    EXPECT_EQ(confirmado.Carteira, "1");
    EXPECT_EQ(confirmado.NumeroDocumento.trimmed(), "NF1001");
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "02");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-ENTRADA CONFIRMADA");
    // Code 02 maps to toRetornoBaixado in this bank's table.
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoBaixado);  // the bank's table: code 2 is a write-off
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(confirmado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(confirmado.ValorPago, db::Currency());
    EXPECT_EQ(confirmado.DataOcorrencia, QDate(2026, 1, 16));
    // Even a confirmation gets a credit date here, equal to the occurrence date.
    EXPECT_EQ(confirmado.DataCredito, QDate(2026, 1, 16));
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");

    // The amount paid is read (254-266): the settlement records what was received.
    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("497"));
    // The reduction and the discount are read with the amount paid.
    EXPECT_EQ(liquidado.ValorAbatimento, db::Currency::fromString("1"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("2"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 12));
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");

    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, "03-ENTRADA REJEITADA");
    EXPECT_EQ(rejeitado.TipoOcorrencia, toRetornoAbatimentoConcedido);
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QStringLiteral("08-Vencimento não válido"));
    EXPECT_EQ(rejeitado.ValorPago, db::Currency());

    EXPECT_EQ(c.Titulos.GetItem(3).MotivoRejeicaoComando, "");  // 09 has no text
}

// The text lookups return an empty string for a blank code, a code outside their tables, or a
// non-numeric one such as "A1"; they don't raise.
TEST(Banco320Test, TextosDasOcorrenciasEDasRejeicoes) {
    const std::pair<const char*, QString> ocorrencias[] = {
        {"  ", ""}, {"01", ""}, {"04", QStringLiteral("04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA")},
        {"19", QStringLiteral("19-BAIXA POR CRÉDITO MANUAL")}, {"20", ""}, {"A1", ""}};
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(TcbBanco320::VeriOcorrencia(codigo), texto) << codigo;
    // Rejection codes work the same way: 09 and 17 have no text and give an empty string.
    const std::pair<const char*, QString> rejeicoes[] = {
        {"  ", ""}, {"09", ""}, {"12", QStringLiteral("12-Ocorrência não cadastrada")},
        {"16", QStringLiteral("16-Título vencido")}, {"17", ""}};
    for (const auto& [codigo, texto] : rejeicoes)
        EXPECT_EQ(TcbBanco320::VeriRejeicao(codigo), texto) << codigo;
}

TEST(Banco320Test, RejeicaoQueNaoEUmNumeroRecusaORetorno) {
    QStringList linhas = LinhasDouradas("320-retorno.ret");
    linhas[3].replace(134, 2, "0X");
    TcbCobranca c;
    c.NomeArquivo = "320.RET";
    const QString mensagem = MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes(linhas)); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("motivo da rejeição"))) << mensagem.toStdString();
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Each case pairs an occurrence and a document type with the command code expected at positions
// 109 to 110 and the type code at 148 to 149.
TEST(Banco320Test, CodigosDaRemessa) {
    struct Caso {
        TTipoOcorrencia ocorrencia;
        TEspecieDocumento especie;
        const char* comando;
        const char* codigoEspecie;
    };
    const Caso casos[] = {{toRemessaDispensarJuros, edOutros, "11", "99"},
                          {toRemessaProtestar, edLetraCambio, "09", "10"},
                          {toRemessaRegistrar, edFatura, "01", "00"}};
    TcbCobranca c;
    // The first sample título is copied as a template and the list is cleared, so the three
    // details differ only in occurrence and document type.
    TitulosCedente7(c, Bicbanco, false);
    TcbTitulo modelo;
    modelo.Assign(c.Titulos.GetItem(0));
    c.Titulos.Clear();
    for (const Caso& caso : casos) {
        TcbTitulo& t = c.Titulos.Adicionar(modelo);
        t.TipoOcorrencia = caso.ocorrencia;
        t.EspecieDocumento = caso.especie;
    }
    const QStringList linhas = RemessaDoBanco(c);
    // Three details plus header and trailer.
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i + 1].mid(108, 2), casos[i].comando);
        EXPECT_EQ(linhas[i + 1].mid(147, 2), casos[i].codigoEspecie);
    }
}

// The assignor code names the payee's account at the bank: one longer than its field is not cut.
TEST(Banco320Test, CodigoDoCedenteQueNaoCabeERecusado) {
    TcbCobranca c;
    TitulosCedente7(c, Bicbanco, false);
    // Eleven characters against a 10-character field: refused, not cut.
    c.Titulos.GetItem(0).Cedente.CodigoCedente = "12345678901";
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o campo código do cedente "
                             "\"12345678901\" tem mais de 10 caracteres"));
}

}  // namespace
