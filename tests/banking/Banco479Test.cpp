// Bank 479 (Bank Boston): the return against the golden files of data/; no remittance is written.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob479.h"

using namespace banking;
using namespace exemplos;

namespace {

// The account the remittance test builds its título on.
const Conta Boston{"479", "1234", "", "", "", "1234", "5", "CSB"};

// The layout's detail falls 16 characters short of its 400, with nothing saying where they go: the file is
// refused before any line, whatever the layout asked for.
TEST(Banco479Test, RemessaRecusadaAntesDeQualquerLinha) {
    // Every layout gets the same message, laOutro included. The list stays empty, so no header is
    // written before the refusal.
    for (TLayoutArquivo layout : {laCNAB400, laCNAB240, laOutro}) {
        TcbCobranca c;
        Cobranca(c, layout);
        TcbTitulo t;
        Titulo1(t, Boston, "1234567");
        c.Titulos.Adicionar(t);
        QStringList linhas;
        TcbBanco479 banco;
        EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }),
                  QStringLiteral("Geração de arquivo remessa não está disponível para o banco 479 - Bank Boston"));
        EXPECT_TRUE(linhas.isEmpty());
    }
}

TEST(Banco479Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "479.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("479-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "479");
    // The code is read back zero-padded to eight characters.
    EXPECT_EQ(confirmado.Cedente.CodigoCedente, "00001234");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.SeuNumero.trimmed(), "1001");
    // The nosso número is read as nine zero-padded characters.
    EXPECT_EQ(confirmado.NossoNumero, "001234567");
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "");  // the bank's code is not kept
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "");
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(confirmado.Sacado.Nome.trimmed(), "JOSE DA CONCEICAO");

    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.DataOcorrencia, QDate(2026, 4, 15));
    // Here the credit date is one day after the occurrence date.
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 4, 16));

    const TcbTitulo& outra = c.Titulos.GetItem(2);
    EXPECT_EQ(outra.TipoOcorrencia, toRetornoOutrasOcorrencias);  // "07" is not in the bank's table
    // A título that was not settled has no credit date.
    EXPECT_FALSE(outra.DataCredito.isValid());
}

TEST(Banco479Test, TipoDaOcorrenciaPeloCodigo) {
    QStringList linhas = LinhasDouradas("479-retorno.ret");
    const std::pair<const char*, TTipoOcorrencia> casos[] = {
        {"06", toRetornoLiquidado}, {"90", toRetornoBaixado}, {"07", toRetornoOutrasOcorrencias},
        {"32", toRetornoComandoRecusado}, {"92", toRetornoBaixaPorProtesto}};
    for (const auto& [codigo, tipo] : casos) {
        // Each case overwrites the first detail's two-character code at position 108. The line
        // keeps its width from case to case.
        linhas[1].replace(108, 2, codigo);
        TcbCobranca c;
        ErrosRetorno erros;
        TcbBanco479 banco;
        banco.LerRetorno(c, linhas, erros);
        EXPECT_TRUE(erros.Vazio());
        EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, tipo) << codigo;
    }
    // A blank code is accepted by no table.
    linhas[1].replace(108, 2, "  ");
    TcbCobranca c;
    c.NomeArquivo = "479.RET";
    // When read through LerRetornoDeBytes, the bad line surfaces as a thrown ErroRetorno.
    EXPECT_THROW(c.LerRetornoDeBytes(arquivo::Bytes(linhas)), ErroRetorno);  // a blank code is a bad line
}

TEST(Banco479Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco479 banco;
    // As with bank 422, only the header and trailer give no títulos and no errors. The file number
    // 42 is still read.
    banco.LerRetorno(c, LinhasDouradas("479-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 42);

    QStringList linhas = LinhasDouradas("479-retorno-vazio.ret");
    // Putting another bank's code at position 76 of the header makes the file refused for bank
    // 479.
    linhas[0].replace(76, 3, "422");
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 479 - Bank Boston"));
}

}  // namespace
