// Bank 745 (Citibank): the golden return read título by título, the rejection field's ten codes, the
// layout's own cases.
#include <gtest/gtest.h>

#include "ContasCedente7.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob745.h"

using namespace banking;
using namespace exemplos;

namespace {

TEST(Banco745Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "745.RET";
    // This bank's header has no file number. Reading leaves the value already in the cobrança
    // untouched, so 7 survives.
    c.NumeroArquivo = 7;
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("745-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 3, 16));
    EXPECT_EQ(c.NumeroArquivo, 7);  // not in this bank's header
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "745");
    // This bank's agency is read as five characters.
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "12345");
    EXPECT_EQ(confirmado.NossoNumero, "000001234567");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoBaixado);  // the bank's table: code 2 is a write-off
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");
    EXPECT_EQ(confirmado.DataCredito, QDate(2026, 1, 16));

    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO/PAGAMENTO"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 12));

    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, QStringLiteral("03-TRANSAÇÃO REJEITADA"));
    // Each listed pair becomes its code, a hyphen and its text, followed by a space. The pairs are
    // joined in the order they appear.
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando,
              QStringLiteral("16-Id.registro de dados diferente de 1 (pos 1) 22-Número bancário inválido (pos 63) "));

    const TcbTitulo& baixa = c.Titulos.GetItem(3);
    EXPECT_EQ(baixa.DescricaoOcorrenciaOriginal, "10-BAIXA");
    EXPECT_EQ(baixa.TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(baixa.MotivoRejeicaoComando, "");  // 20 is no listed code
}

// VerificaMotivoRejeicaoComando reads the 20-character field as ten two-character pairs. Blank,
// "00" and unlisted pairs add nothing. For example, "2550  9192" splits into 25, 50, a blank pair,
// 91 and 92, and 92 is not in the table, so only 25, 50 and 91 are written.
TEST(Banco745Test, MotivosDeRejeicaoEmDezPares) {
    const std::pair<QString, QString> casos[] = {
        {QString(20, u' '), ""},
        {QString("20").leftJustified(20), ""},
        {QString("    16").leftJustified(20), QStringLiteral("16-Id.registro de dados diferente de 1 (pos 1) ")},
        {"00000000000000000097",
         QStringLiteral("97-Falta data de desconto em alteração desta data. Mantendo o vencimento original ")},
        {"2550  9192", QStringLiteral("25-Id.ocorrência inválido (pos.109) 50-Número de seq. de dados inválida (pos 395) "
                                      "91-Data para pagto. sem juros inválida (pos 386) ")},
    };
    for (const auto& [campo, texto] : casos)
        EXPECT_EQ(TcbBanco745::VerificaMotivoRejeicaoComando(campo), texto) << campo.toStdString();
}

TEST(Banco745Test, TextosDasOcorrencias) {
    const std::pair<const char*, QString> casos[] = {
        {"  ", ""}, {"05", ""}, {"11", "11-Em Ser (a vencer)"}, {"53", QStringLiteral("53-CUSTO DE SUSTAÇÃO")}};
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TcbBanco745::VerificaOcorrenciaOriginal(codigo), texto) << codigo;
}

TEST(Banco745Test, LeituraCnab400DiretaTemSuaMensagemDeTamanho) {
    QStringList linhas = LinhasDouradas("745-retorno-vazio.ret");
    // The header is cut to 240 characters and handed straight to the CNAB 400 reader. That reader
    // refuses it with its own size message and leaves the layout as laOutro.
    linhas[0] = linhas[0].left(240);
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco745 banco;
    EXPECT_EQ(MensagemDe([&] { banco.LerRetornoCNAB400(c, linhas, erros); }),
              "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes");
    EXPECT_EQ(c.LayoutArquivo, laOutro);
}

TEST(Banco745Test, ParDeRejeicaoQueNaoEUmNumeroRecusaORetorno) {
    QStringList linhas = LinhasDouradas("745-retorno.ret");
    // The pair "1A" goes into the rejected título's rejection field. The whole read fails and no
    // título is kept, not even the details before it.
    linhas[3].replace(303, 2, "1A");
    TcbCobranca c;
    c.NomeArquivo = "745.RET";
    const QString mensagem = MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes(linhas)); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("motivos de rejeição"))) << mensagem.toStdString();
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// A write-off has no code in this layout: sent as "00" it would reach the bank as nothing it knows.
TEST(Banco745Test, CodigosDaRemessa) {
    struct Caso {
        TTipoOcorrencia ocorrencia;
        TEspecieDocumento especie;
        const char* comando;
        const char* codigoEspecie;
    };
    const Caso casos[] = {{toRemessaConcederAbatimento, edOutros, "04", "07"},
                          {toRemessaProtestar, edFatura, "09", "00"}};
    TcbCobranca c;
    // The cobrança is filled from the example set for the Citibank account. Only its first título
    // is used.
    TitulosCedente7(c, Citibank, false);
    TcbTitulo modelo;
    // The first título is copied as a template and then the list is cleared, so the remittance
    // holds just the two cases in order.
    modelo.Assign(c.Titulos.GetItem(0));
    c.Titulos.Clear();
    for (const Caso& caso : casos) {
        // Adicionar returns the stored título, so changing it changes what the remittance writes.
        TcbTitulo& t = c.Titulos.Adicionar(modelo);
        t.TipoOcorrencia = caso.ocorrencia;
        t.EspecieDocumento = caso.especie;
    }
    const QStringList linhas = RemessaDoBanco(c);
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(linhas[i + 1].mid(108, 2), casos[i].comando);
        // The species code sits at position 147: edOutros goes out as "07" and edFatura as "00".
        EXPECT_EQ(linhas[i + 1].mid(147, 2), casos[i].codigoEspecie);
    }
    // The same file, with its second título turned into a write-off, now throws instead of
    // writing. The message names the template's nosso número.
    c.Titulos.GetItem(1).TipoOcorrencia = toRemessaBaixar;
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1234567 / Seu número: 1001"));
}

}  // namespace
