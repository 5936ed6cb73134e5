// Bank 001 (Banco do Brasil), CNAB 240 remittance of the shared FEBRABAN writer: the golden files of data/ and
// the places where the bank differs from bank 104.
#include <gtest/gtest.h>

#include "ContaBancoDoBrasil.h"
#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/cbCob001.h"

using namespace banking;
using namespace exemplos;

namespace {

// Runs bank 001's writer directly on the collection and returns its lines, without writing any
// file to disk.
QStringList remessa001Cnab240(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco001 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

TEST(Banco001Cnab240Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca teste;
    Cobranca(teste, laCNAB240);
    teste.TipoMovimento = tmRemessaTeste;  // the bank has no test-file literal: the same bytes
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, "12345");
    teste.Titulos.Adicionar(t);
    // Bytes ends every line with CR LF, so the comparison covers the line ends as well as the
    // fields.
    EXPECT_EQ(arquivo::Bytes(remessa001Cnab240(teste)), Dourado("001-cnab240-remessa-1.rem"));

    TcbCobranca c;
    Cobranca(c, laCNAB240);
    TcbTitulo t1, t2, t3;
    Titulo1(t1, BancoDoBrasil, "12345");
    Titulo2(t2, BancoDoBrasil, "98765432101");
    Titulo3(t3, BancoDoBrasil, "777");
    t3.TipoOcorrencia = toRemessaProtestar;
    t3.ValorMoraJuros = db::Currency::fromString("0,20");  // interest and discount without their dates
    t3.ValorDesconto = db::Currency::fromString("1");
    t3.EspecieDocumento = edApoliceSeguro;  // no code at this bank: "99"
    c.Titulos.Adicionar(t1);
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
    const QStringList tres = remessa001Cnab240(c);
    EXPECT_EQ(arquivo::Bytes(tres), Dourado("001-cnab240-remessa-3.rem"));
    // Ten lines for three títulos here, and six for one título below, mean each título takes two
    // lines and four lines frame them. So tres[6] is the first line of título 3.
    ASSERT_EQ(tres.size(), 10);
    // The 48 characters from offset 117 hold interest code 1, an eight-zero date and 0,20 as 15
    // digits in cents (…020). They then hold discount code 1, a zero date and 1,00 as …100.
    EXPECT_EQ(tres[6].mid(117, 48), "1" + QString(8, u'0') + "000000000000020" + "1" + QString(8, u'0') + "000000000000100");
    EXPECT_EQ(tres[6].mid(220, 7), "1051030");  // protest 5 days, write-off 30 days
}

// Each row: a change to título 1 and what the file then carries (record, first and last position).
TEST(Banco001Cnab240Test, CasosDoLeiaute) {
    // linha is a 0-based index into the lines, while inicio and fim are 1-based, inclusive
    // positions. The check therefore reads mid(inicio − 1, fim − inicio + 1).
    struct Caso {
        const char* nome;
        std::function<void(TcbTitulo&)> muda;
        int linha, inicio, fim;
        QString esperado;
    };
    // The expected values show the coding. A protest on the due date gives code 3 with zero days
    // ("300"), and 99 days gives code 1 with 99 ("199"). Write-off after 999 days gives "1999". A
    // date with a zero value is written as all zeros.
    const Caso casos[] = {
        // The barcode's number, 9(11), then zeros: not "123" and seventeen zeros.
        {"nosso_numero_123", [](TcbTitulo& t) { t.NossoNumero = "123"; }, 2, 38, 57, "00000000123000000000"},
        {"nosso_numero_de_11", [](TcbTitulo& t) { t.NossoNumero = "12345678901"; }, 2, 38, 57, "12345678901000000000"},
        {"juros_zero_com_data", [](TcbTitulo& t) { t.DataMoraJuros = QDate(2026, 3, 11); }, 2, 118, 141,
         "0" + QString(23, u'0')},
        {"desconto_sem_valor_com_data", [](TcbTitulo& t) { t.DataDesconto = QDate(2026, 3, 1); }, 2, 142, 165,
         "0" + QString(23, u'0')},
        {"apolice_sem_codigo", [](TcbTitulo& t) { t.EspecieDocumento = edApoliceSeguro; }, 2, 107, 108, "99"},
        {"protesto_no_vencimento", [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento; }, 2, 221, 223, "300"},
        {"protesto_de_99_dias", [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(99); }, 2, 221, 223, "199"},
        {"baixa_de_999_dias", [](TcbTitulo& t) { t.DataBaixa = t.DataVencimento.addDays(999); }, 2, 224, 227, "1999"},
        {"dispensar_juros", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 3, 16, 17, "31"},
        {"banco_emite", [](TcbTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 2, 61, 62, "11"},
        {"codigo_do_cedente_de_20", [](TcbTitulo& t) { t.Cedente.CodigoCedente = "12345678901234567890"; }, 1, 34, 53,
         "12345678901234567890"},
    };
    for (const auto& caso : casos) {
        TcbCobranca c;
        Cobranca(c, laCNAB240);
        TcbTitulo t;
        Titulo1(t, BancoDoBrasil, "12345");
        // Each case starts from an untouched título 1, so only its own change shows in the file.
        caso.muda(t);
        c.Titulos.Adicionar(t);
        const QStringList linhas = remessa001Cnab240(c);
        // One título gives six lines, and linhas[2] and linhas[3] are its two lines.
        ASSERT_EQ(linhas.size(), 6) << caso.nome;
        EXPECT_EQ(linhas[caso.linha].mid(caso.inicio - 1, caso.fim - caso.inicio + 1), caso.esperado) << caso.nome;
    }
}

// One spoiled título and the exact message the writer must throw for it.
struct CasoRecusa001Cnab240 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa001Cnab240Test : public ::testing::TestWithParam<CasoRecusa001Cnab240> {};

// Título 3 is spoiled by the case. The writer must throw, and most messages name its nosso número
// and seu número.
TEST_P(Recusa001Cnab240Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    TcbTitulo t;
    Titulo3(t, BancoDoBrasil, "777");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    EXPECT_EQ(MensagemDe([&] { remessa001Cnab240(c); }), GetParam().mensagem);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa001Cnab240Test,
    ::testing::Values(
        // 120 days would reach the bank as 20.
        CasoRecusa001Cnab240{"protesto_de_120_dias", [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(120); },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: 1003): O prazo de protesto de 120 "
                                  "dias passa do máximo de 99 dias do leiaute")},
        CasoRecusa001Cnab240{"baixa_de_1000_dias", [](TcbTitulo& t) { t.DataBaixa = t.DataVencimento.addDays(1000); },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: 1003): O prazo de baixa de 1000 "
                                  "dias passa do máximo de 999 dias do leiaute")},
        CasoRecusa001Cnab240{"debitar_em_conta", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 777 / Seu número: 1003")},
        CasoRecusa001Cnab240{"nosso_numero_de_12", [](TcbTitulo& t) { t.NossoNumero = "123456789012"; },
                   QStringLiteral("Título recusado (Nosso número: 123456789012 / Seu número: 1003): o campo nosso "
                                  "número \"123456789012\" tem mais de 11 algarismos")},
        CasoRecusa001Cnab240{"seu_numero_de_16", [](TcbTitulo& t) { t.SeuNumero = "1234567890123456"; },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: 1234567890123456): o campo seu "
                                  "número \"1234567890123456\" tem mais de 15 algarismos")},
        CasoRecusa001Cnab240{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("104"); },
                   QStringLiteral("O título (Nosso Número: 777) não pertence ao banco 001 (BANCO DO BRASIL)")}),
    [](const auto& info) { return std::string(info.param.nome); });

// An empty collection makes the writer throw, and the output list stays empty.
TEST(Banco001Cnab240Test, ListaVaziaNaoGeraRemessa) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    QStringList linhas;
    TcbBanco001 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), QStringLiteral("Não há títulos para gerar remessa"));
    EXPECT_TRUE(linhas.isEmpty());
}

}  // namespace
