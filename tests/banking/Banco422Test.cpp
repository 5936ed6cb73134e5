// Bank 422 (Banco Safra): CNAB 400 remittance and return against the golden files of data/, the layout's own
// cases and the títulos the file cannot carry.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob422.h"

using namespace banking;
using namespace exemplos;

namespace {

// The account every título in this file is built on. Its agency "123" has three digits, one fewer
// than the field holds, so CasosDoLeiaute can see it written as typed with a blank before its
// digit.
const Conta Safra{"422", "123", "4", "", "", "12345", "6", "1"};

// The boolean GerarRemessa returns is dropped here, so a layout it declines shows up only as an
// empty list. The tests that check a refusal call the bank themselves.
QStringList remessa422(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco422 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

// Builds one título through the given example filler on the Safra account with the given nosso
// número, then fixes its processing date at 15/01/2026. The amount is parsed with a Brazilian
// decimal comma, as in "1234,5650", and it is set only when one is passed.
void adicionar422(TcbCobranca& c, void (*titulo)(TcbTitulo&, const Conta&, const QString&), const char* nossoNumero,
               const char* valor = nullptr) {
    TcbTitulo t;
    titulo(t, Safra, nossoNumero);
    t.DataProcessamento = QDate(2026, 1, 15);
    // A null amount keeps whatever amount the filler set.
    if (valor)
        t.ValorDocumento = db::Currency::fromString(valor);
    c.Titulos.Adicionar(t);
}

TEST(Banco422Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    adicionar422(um, Titulo1, "1234567");
    // A change in any field's width, padding or order fails this comparison, since the remittance
    // must match the golden file byte for byte.
    EXPECT_EQ(arquivo::Bytes(remessa422(um)), Dourado("422-remessa-1.rem"));

    // Four-decimal amounts: each detail carries its amount rounded to the cent (123457, 50001, 9991) and the
    // trailer their sum as written, 183449 (the amounts' own sum, 1834,4750, would round to 183448).
    TcbCobranca tres;
    Cobranca(tres, laCNAB400);
    // The amount 1234,5650 is a half cent that rounds up to 1234,57, and 500,0050 likewise goes to
    // 500,01.
    adicionar422(tres, Titulo1, "1234567", "1234,5650");
    adicionar422(tres, Titulo2, "1234568", "500,0050");
    adicionar422(tres, Titulo3, "2", "99,9050");
    EXPECT_EQ(arquivo::Bytes(remessa422(tres)), Dourado("422-remessa-3.rem"));
}

TEST(Banco422Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    // The file number 7 comes back as the trailer's "007".
    c.NumeroArquivo = 7;
    adicionar422(c, Titulo1, "1234567", "10");
    TcbTitulo fatura;
    Titulo1(fatura, Safra, "1234568");
    fatura.ValorDocumento = db::Currency::fromString("20,50");
    // Titulo1 gives the first título the duplicata code "01". This one is a fatura, so the second
    // detail must carry its own species code rather than repeat the first one's.
    fatura.EspecieDocumento = edFatura;
    c.Titulos.Adicionar(fatura);
    const QStringList linhas = remessa422(c);
    // The remittance has four lines: a header, one detail per título and the trailer.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[1].mid(62, 9), "1234567  ");  // nosso número left-aligned
    EXPECT_EQ(linhas[1].mid(142, 5), "123 4");      // agency as typed, then its digit
    EXPECT_EQ(linhas[1].mid(173, 6), "      ");     // no discount date
    EXPECT_EQ(linhas[1].mid(147, 2), "01");
    EXPECT_EQ(linhas[2].mid(147, 2), "00");  // a fatura after a duplicata: the code of its own species
    // The trailer is "9", 367 blanks, the detail count "00000002", then the total in cents. Here
    // 10,00 + 20,50 = 30,50 gives "000000000003050", followed by the file number "007" and the
    // line's own sequence "000004". The parts add up to 400 characters.
    EXPECT_EQ(linhas[3], QString("9") + QString(367, u' ') + "00000002" + "000000000003050" + "007" + "000004");

    // After a good run the same cobrança is switched to CNAB 240. GerarRemessa must return false
    // and leave the caller's list exactly as it was, with the "x" neither cleared nor appended to.
    c.LayoutArquivo = laCNAB240;
    QStringList nada{"x"};
    TcbBanco422 banco;
    EXPECT_FALSE(banco.GerarRemessa(c, nada));
    EXPECT_EQ(nada, QStringList{"x"});
}

// Each detail's cents are what the bank adds up: two amounts of 0,0050 go out as 1 cent each, and the
// trailer says 2, not the 1 cent of their sum.
TEST(Banco422Test, TotalDoTrailerSomaOsCentavosDosDetalhes) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    adicionar422(c, Titulo1, "1", "0,0050");
    adicionar422(c, Titulo1, "2", "0,0050");
    const QStringList linhas = remessa422(c);
    ASSERT_EQ(linhas.size(), 4);
    // The detail's amount field is 13 digits at position 126, and 0,0050 rounded half up gives 1
    // cent.
    EXPECT_EQ(linhas[1].mid(126, 13), "0000000000001");
    // The trailer total is 15 digits at position 376, and it holds 1 + 1 = 2 cents.
    EXPECT_EQ(linhas[3].mid(376, 15), "000000000000002");
}

// One refusal case has three parts: the gtest name, a change that spoils an otherwise valid
// título, and the exact message expected.
struct CasoRecusa422 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa422Test : public ::testing::TestWithParam<CasoRecusa422> {};

// A valid título goes in first, so the message has to name the second one, 1234568, and not
// whichever título comes first.
TEST_P(Recusa422Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    adicionar422(c, Titulo1, "1234567");
    TcbTitulo t;
    Titulo1(t, Safra, "1234568");
    // The spoiling change runs after Titulo1, so it overrides what the filler set.
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco422 banco;
    // MensagemDe turns what GerarRemessa throws into its message. The text must match in full,
    // including the nosso número and seu número of the spoiled título.
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// The detail codes registration, abatement and protest; a write-off would go out as "00".
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa422Test,
    ::testing::Values(
        CasoRecusa422{"baixa", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1234568 / Seu número: 1001")},
        CasoRecusa422{"alterar_vencimento", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarVencimento; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1234568 / Seu número: 1001")},
        CasoRecusa422{"nosso_numero_de_nove_digitos", [](TcbTitulo& t) { t.NossoNumero = "123456789"; },
                   QStringLiteral("Título recusado (Nosso número: 123456789 / Seu número: 1001): o campo nosso "
                                  "número \"123456789\" tem mais de 8 algarismos")},
        CasoRecusa422{"agencia_de_cinco_digitos", [](TcbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "12345"; },
                   QStringLiteral("Título recusado (Nosso número: 1234568 / Seu número: 1001): o campo agência "
                                  "\"12345\" tem mais de 4 algarismos")},
        CasoRecusa422{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   QStringLiteral("Título recusado (Nosso número: 1234568 / Seu número: 1001): o título não tem data "
                                  "de vencimento")},
        CasoRecusa422{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 422 - Banco Safra")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Only these three occurrence types go out. Each writes its own two-digit command at position 108
// of the detail: registration 01, abatement 04, protest 09.
TEST(Banco422Test, ComandosQueODetalheLeva) {
    const std::pair<TTipoOcorrencia, const char*> casos[] = {
        {toRemessaRegistrar, "01"}, {toRemessaConcederAbatimento, "04"}, {toRemessaProtestar, "09"}};
    for (const auto& [tipo, codigo] : casos) {
        // Each case gets a fresh cobrança holding a single título, so the detail checked is always
        // the line right after the header.
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        Titulo1(t, Safra, "1234567");
        t.TipoOcorrencia = tipo;
        c.Titulos.Adicionar(t);
        EXPECT_EQ(remessa422(c)[1].mid(108, 2), codigo);
    }
}

TEST(Banco422Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    // Errors about the file are worded with this name.
    c.NomeArquivo = "422.RET";
    // LerRetornoDeBytes picks the layout and the bank from the bytes themselves. The test then
    // checks that it chose CNAB 400.
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("422-retorno.ret")));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    // The file number is read from the header.
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "422");
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(confirmado.SeuNumero.trimmed(), "1001");
    // The nosso número is kept as read, nine characters with its trailing blanks, and is not
    // trimmed.
    EXPECT_EQ(confirmado.NossoNumero, "1234567  ");
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "02");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");  // "000" is no rejection
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(confirmado.DataOcorrencia, QDate(2026, 1, 16));
    // The agency comes back zero-padded to four digits, as the return carries it.
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "0123");
    EXPECT_EQ(confirmado.Carteira, "1");

    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.OcorrenciaOriginal, "06");
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 4, 15));
    EXPECT_EQ(liquidado.NumeroDocumento.trimmed(), "NF1002");

    const TcbTitulo& rejeitado = c.Titulos.GetItem(2);
    EXPECT_EQ(rejeitado.OcorrenciaOriginal, "03");
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QStringLiteral("011-NOSSO NÚMERO FORA DA FAIXA"));
    // A rejected título has nothing paid, so its amount stays the default Currency.
    EXPECT_EQ(rejeitado.ValorPago, db::Currency());
}

TEST(Banco422Test, TabelasDoRetorno) {
    // The description tables are static and are looked up by the code's text.
    EXPECT_EQ(TcbBanco422::DescricaoOcorrencia("11"), QStringLiteral("11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"));
    // The code "08" has no description here, though it still has an occurrence type below. The
    // description table and the type mapping are separate.
    EXPECT_EQ(TcbBanco422::DescricaoOcorrencia("08"), "");
    EXPECT_EQ(TcbBanco422::DescricaoOcorrencia("  "), "");
    // The values 0 and 100 lie either side of the codes 1 to 99 tested here, and both give an
    // empty text.
    EXPECT_EQ(TcbBanco422::MotivoRejeicao(0), "");
    EXPECT_EQ(TcbBanco422::MotivoRejeicao(1), QStringLiteral("001-MOEDA INVÁLIDA"));
    EXPECT_EQ(TcbBanco422::MotivoRejeicao(50), QStringLiteral("050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"));
    EXPECT_EQ(TcbBanco422::MotivoRejeicao(99), QStringLiteral("099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"));
    EXPECT_EQ(TcbBanco422::MotivoRejeicao(100), "");

    // The code read as a number: "11" and "08" are data changes, "99" a refused entry.
    QStringList linhas = LinhasDouradas("422-retorno.ret");
    const std::pair<const char*, TTipoOcorrencia> casos[] = {
        {"11", toRetornoDadosAlterados}, {"08", toRetornoDadosAlterados}, {"99", toRetornoRegistroRecusado},
        {"21", toRetornoLiquidado}, {"45", toRetornoOutrasOcorrencias}};
    for (const auto& [codigo, tipo] : casos) {
        // The two-character occurrence code sits at position 108. Each replacement keeps the
        // width, so the line stays 400 characters long and the previous case leaves nothing
        // behind.
        linhas[1].replace(108, 2, codigo);
        // Blanking the three-digit rejection field shows that blanks are read as no reason rather
        // than as a bad number.
        linhas[1].replace(104, 3, "   ");
        TcbCobranca c;
        ErrosRetorno erros;
        TcbBanco422 banco;
        banco.LerRetorno(c, linhas, erros);
        // No case may add a line error, including the unlisted "45", which falls under other
        // occurrences.
        EXPECT_TRUE(erros.Vazio());
        EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, tipo) << codigo;
        EXPECT_EQ(c.Titulos.GetItem(0).MotivoRejeicaoComando, "");  // blanks are no rejection
    }
}

// A file of a length other than 400 is refused before any título is read. The detected layout is
// still recorded: CNAB 240 for 240-character lines and laOutro for any other length.
TEST(Banco422Test, RetornoDeOutroTamanhoRecusado) {
    TcbBanco422 banco;
    struct Caso {
        int tamanho;
        TLayoutArquivo layout;
        QString mensagem;
    };
    const Caso casos[] = {
        {240, laCNAB240, QStringLiteral("A leitura de arquivo de retorno para o Banco Safra não está disponível para o layout laCNAB240")},
        {399, laOutro, QStringLiteral("Tamanho de registro inválido: 399")},
    };
    for (const auto& caso : casos) {
        TcbCobranca c;
        ErrosRetorno erros;
        // The lines hold only digits, so their length alone decides the outcome.
        const QStringList linhas{QString(caso.tamanho, u'0'), QString(caso.tamanho, u'1'), QString(caso.tamanho, u'9')};
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }), caso.mensagem);
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
        EXPECT_EQ(c.Titulos.Count(), 0);
    }
    TcbCobranca c;
    c.NomeArquivo = "SAFRA.RET";
    ErrosRetorno erros;
    QStringList linhas = LinhasDouradas("422-retorno-vazio.ret");
    // The bank code is the three characters at position 76 of the header. With "341" there, the
    // file is refused as not belonging to bank 422.
    linhas[0].replace(76, 3, "341");
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 422 - Banco Safra"));
    // The bank code is still "341", yet the message now concerns the return header and names the
    // file. The header check is therefore made before the bank check.
    linhas[0].replace(0, 2, "01");
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }),
              QStringLiteral("SAFRA.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
}

// A file with only a header and a trailer is a valid, empty return. It yields no títulos and no
// errors, but its layout and file number are still taken from the header.
TEST(Banco422Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco422 banco;
    banco.LerRetorno(c, LinhasDouradas("422-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
}

}  // namespace
