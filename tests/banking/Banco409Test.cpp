// Bank 409 (Unibanco): the golden return read título by título, the detail's account and instructions, the
// layout's own cases.
#include <gtest/gtest.h>

#include "ContasCedente7.h"
#include "banking/Cobranca.h"
#include "banking/cbCob409.h"

using namespace banking;
using namespace exemplos;

namespace {

// The golden return holds four títulos: a confirmation, a settlement, a rejection and a transfer
// write-off.
TEST(Banco409Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "409.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("409-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 3, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);  // from 392-394
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "409");
    // Agency, account and its digit are read separately: 1234, 012345 and 6.
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.NumeroConta, "012345");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "6");
    EXPECT_EQ(confirmado.NossoNumero, "0001234567");  // 63-72; 73 holds its digit
    // The sacado's name is kept padded to 30.
    EXPECT_EQ(confirmado.Sacado.Nome, QString("JOSE DA CONCEICAO").leftJustified(30));
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoBaixado);  // the bank's table: code 2 is a write-off
    // Unlike bank 394, a título without a rejection here gets an empty reason.
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");
    // The credit date read, 16 January, is not the file's date of 16 March.
    EXPECT_EQ(confirmado.DataCredito, QDate(2026, 1, 16));

    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");  // 00: no text
    // IOF (215-227) and other credits (280-292) are not part of this layout's return.
    EXPECT_EQ(liquidado.ValorIOF, db::Currency());
    EXPECT_EQ(liquidado.ValorOutrosCreditos, db::Currency());

    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, "03-ENTRADA REJEITADA");
    // The reason is the code followed by its text, taken from MotivoRejeicao.
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));

    const TcbTitulo& transferido = c.Titulos.GetItem(3);
    EXPECT_EQ(transferido.DescricaoOcorrenciaOriginal, QStringLiteral("30-BAIXA POR TRANSFERÉNCIA"));
    // Code 30, a write-off by transfer, maps to toRetornoDadosAlterados.
    EXPECT_EQ(transferido.TipoOcorrencia, toRetornoDadosAlterados);
}

TEST(Banco409Test, TextosDasOcorrenciasEDasRejeicoes) {
    // Blanks and codes missing from the table, such as "11", give an empty text.
    const std::pair<const char*, QString> ocorrencias[] = {
        {"  ", ""}, {"23", QStringLiteral("23-EMISSÇO DE CARTA DE PROTESTO")}, {"77", QStringLiteral("77-INSTRUÇÃO REJEITADA")},
        {"11", ""}};
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(TcbBanco409::DescricaoOcorrencia(codigo), texto) << codigo;
    // MotivoRejeicao works the same way: blanks and "06" give nothing, while known codes give the
    // code, a hyphen and the text.
    const std::pair<const char*, QString> rejeicoes[] = {
        {"  ", ""}, {"06", ""}, {"08", QStringLiteral("08-Nosso número inválido")},
        {"18", QStringLiteral("18-Vencimento fora do prazo de operação")}};
    for (const auto& [codigo, texto] : rejeicoes)
        EXPECT_EQ(TcbBanco409::MotivoRejeicao(codigo), texto) << codigo;
}

// The account is zero-filled on the left in the detail as in the header: 12345 is 012345 in both, never
// 123450 (another account).
TEST(Banco409Test, ContaDoDetalheIgualADoCabecalho) {
    // Leading zeros are dropped before the six-digit limit is checked: the seven characters
    // 0012345 still fit as 012345.
    const std::pair<const char*, const char*> casos[] = {{"12345", "012345"}, {"123456", "123456"}, {"0012345", "012345"}};
    for (const auto& [conta, esperado] : casos) {
        TcbCobranca c;
        TitulosCedente7(c, Unibanco, false);
        c.Titulos.GetItem(0).Cedente.ContaBancaria.NumeroConta = conta;
        const QStringList linhas = RemessaDoBanco(c);
        ASSERT_EQ(linhas.size(), 3);
        // Positions 31-36 of the header and 22-27 of the detail hold the account.
        EXPECT_EQ(linhas[0].mid(30, 6), esperado) << conta;
        EXPECT_EQ(linhas[1].mid(21, 6), esperado) << conta;
    }
    TcbCobranca c;
    TitulosCedente7(c, Unibanco, false);
    // Seven significant digits do not fit and the título is refused.
    c.Titulos.GetItem(0).Cedente.ContaBancaria.NumeroConta = "1234567";
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o campo conta \"1234567\" tem "
                             "mais de 6 algarismos"));
}

TEST(Banco409Test, InstrucoesNoDetalhe) {
    // Instructions are upper-cased without accents, joined by two spaces and right-aligned in 30
    // characters. PROTESTAR and APOS 5 DIAS make 22 characters, so 8 spaces lead. The longer pair
    // keeps only its last 30 characters.
    const std::pair<QStringList, QString> casos[] = {
        {{"PROTESTAR", "APOS 5 DIAS"}, QString(8, u' ') + "PROTESTAR  APOS 5 DIAS"},
        {{}, QString(30, u' ')},
        {{"Cobrar juros de mora", "Não receber após 30 dias"}, "MORA  NAO RECEBER APOS 30 DIAS"},  // the last 30
    };
    for (const auto& [instrucoes, campo] : casos) {
        TcbCobranca c;
        TitulosCedente7(c, Unibanco, false);
        c.Titulos.GetItem(0).Instrucoes = instrucoes;
        const QStringList linhas = RemessaDoBanco(c);
        ASSERT_EQ(linhas.size(), 3);
        // Positions 74-107: the 30-character instruction field, followed by R$14 unchanged in
        // every case.
        EXPECT_EQ(linhas[1].mid(73, 34), campo + "R$14") << instrucoes.join('|').toStdString();
    }
}

TEST(Banco409Test, CodigosDaRemessa) {
    struct Caso {
        TTipoOcorrencia ocorrencia;
        TEspecieDocumento especie;
        const char* comando;
        const char* codigoEspecie;
    };
    const Caso casos[] = {{toRemessaAlterarVencimento, edOutros, "06", "99"},
                          {toRemessaBaixar, edNotaPromissoria, "02", "02"},
                          {toRemessaProtestar, edFatura, "09", "00"}};
    // Every case starts from the same Unibanco título; clearing the collection leaves only the
    // three built below.
    TcbCobranca c;
    TitulosCedente7(c, Unibanco, false);
    TcbTitulo modelo;
    modelo.Assign(c.Titulos.GetItem(0));
    c.Titulos.Clear();
    for (const Caso& caso : casos) {
        TcbTitulo& t = c.Titulos.Adicionar(modelo);
        t.TipoOcorrencia = caso.ocorrencia;
        t.EspecieDocumento = caso.especie;
    }
    const QStringList linhas = RemessaDoBanco(c);
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 0; i < 3; ++i) {
        // Positions 109-110 carry the command and 148-149 the species code: due-date change 06,
        // write-off 02, protest 09; species Outros 99, nota promissória 02, fatura 00.
        EXPECT_EQ(linhas[i + 1].mid(108, 2), casos[i].comando);
        EXPECT_EQ(linhas[i + 1].mid(147, 2), casos[i].codigoEspecie);
    }
}

}  // namespace
