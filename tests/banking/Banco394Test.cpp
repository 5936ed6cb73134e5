// Bank 394 (BMC): the golden return read título by título, the trailer's count and total, the layout's own
// cases.
#include <gtest/gtest.h>

#include "ContasCedente7.h"
#include "banking/Cobranca.h"
#include "banking/cbCob394.h"

using namespace banking;
using namespace exemplos;

namespace {

// The golden return holds four títulos: a confirmation, a settlement, a rejection and a write-off.
TEST(Banco394Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "394.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("394-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 3, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "394");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    // Nosso número comes back as 14 digits, zero-filled.
    EXPECT_EQ(confirmado.NossoNumero, "00000001234567");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "0001");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "0");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-Entrada confirmada");
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoBaixado);  // the bank's table: code 2 is a write-off
    // For this confirmation the credit date read equals the occurrence date.
    EXPECT_EQ(confirmado.DataCredito, confirmado.DataOcorrencia);
    // The 50-character reason field is kept as read, so a título without a rejection carries 50
    // spaces, not an empty string.
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, QString(50, u' '));

    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação normal"));
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("500"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.ValorMoraJuros, db::Currency::fromString("0,50"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 12));

    // The rejection is the bank's text as it comes.
    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, QStringLiteral("03-Transação rejeitada"));
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QString("CEP DO SACADO INVALIDO").leftJustified(50));

    const TcbTitulo& baixa = c.Titulos.GetItem(3);
    EXPECT_EQ(baixa.DescricaoOcorrenciaOriginal, "47-Pedido de baixa acatado");
    EXPECT_EQ(baixa.TipoOcorrencia, toRetornoOutrasOcorrencias);
}

TEST(Banco394Test, TextosDasOcorrencias) {
    // The number in each text is not always the code looked up: "49" gives the text numbered 47,
    // "56" gives 54, "86" gives 55 and "99" gives 59. Blanks, "2 ", "47" and "48" give no text.
    const std::pair<const char*, QString> casos[] = {
        {"  ", ""}, {"47", ""}, {"48", ""}, {"49", "47-Pedido de baixa acatado"},
        {"56", QStringLiteral("54-Alteração da opção de devolução para protesto confirmada")},
        {"86", "55-Pagamento"}, {"99", "59-Outros"}, {"2 ", ""}};
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TcbBanco394::DescricaoOcorrencia(codigo), texto) << codigo;
}

// The trailer counts the títulos and adds the cents its details carry, whatever the fourth decimal.
TEST(Banco394Test, TrailerSomaOsCentavosEscritos) {
    struct Caso {
        const char* valores[2];
        const char* total;
    };
    const Caso casos[] = {
        {{"10", "20,50"}, "0000000003050"},
        {{"0,0050", "0,0050"}, "0000000000002"},  // 1 + 1 cent written; the sum 0,0100 is 1 cent
        {{"0,0049", "0,0049"}, "0000000000000"},
    };
    for (const Caso& caso : casos) {
        TcbCobranca c;
        // Only the Bmc título that TitulosCedente7 adds is used here; a copy of it becomes the
        // second.
        TitulosCedente7(c, Bmc, false);
        // The trailer is expected to carry 007, just before its sequence number, with this file
        // number.
        c.NumeroArquivo = 7;
        TcbTitulo segundo;
        segundo.Assign(c.Titulos.GetItem(0));
        c.Titulos.Adicionar(segundo);
        // Amounts are set after the copy is added, through the references GetItem returns.
        c.Titulos.GetItem(0).ValorDocumento = db::Currency::fromString(caso.valores[0]);
        c.Titulos.GetItem(1).ValorDocumento = db::Currency::fromString(caso.valores[1]);
        const QStringList linhas = RemessaDoBanco(c);
        ASSERT_EQ(linhas.size(), 4);
        // Trailer: "91", the count in 8 digits, the 13-digit total, 368 spaces, 007 and sequence
        // 000004. That is 2+8+13+368+3+6 = 400 characters.
        EXPECT_EQ(linhas[3], QString("91") + "00000002" + caso.total + QString(368, u' ') + "007" + "000004");
    }
}

TEST(Banco394Test, CodigosDaRemessa) {
    struct Caso {
        TTipoOcorrencia ocorrencia;
        TEspecieDocumento especie;
        const char* comando;
        const char* codigoEspecie;
    };
    const Caso casos[] = {{toRemessaConcederDesconto, edOutros, "18", "07"},
                          {toRemessaCancelarDesconto, edDuplicataMercantil, "19", "01"},
                          {toRemessaCancelarInstrucaoProtesto, edFatura, "10", "00"}};
    TcbCobranca c;
    TitulosCedente7(c, Bmc, false);
    TcbTitulo modelo;
    modelo.Assign(c.Titulos.GetItem(0));
    // Clearing keeps only the three títulos built below, so detail i + 1 belongs to case i.
    c.Titulos.Clear();
    for (const Caso& caso : casos) {
        // Adicionar returns the stored título, so the changes after it go into the remittance.
        TcbTitulo& t = c.Titulos.Adicionar(modelo);
        t.TipoOcorrencia = caso.ocorrencia;
        t.EspecieDocumento = caso.especie;
    }
    const QStringList linhas = RemessaDoBanco(c);
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 0; i < 3; ++i) {
        // Positions 109-110 carry the command and 148-149 the species code: discount granted 18,
        // cancelled 19, protest instruction cancelled 10; species Outros 07, duplicata mercantil
        // 01, fatura 00.
        EXPECT_EQ(linhas[i + 1].mid(108, 2), casos[i].comando);
        EXPECT_EQ(linhas[i + 1].mid(147, 2), casos[i].codigoEspecie);
    }
}

}  // namespace
