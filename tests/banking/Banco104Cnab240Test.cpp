// Bank 104 (Caixa), CNAB 240: the remittance (file header, one batch of P and Q segments, both trailers) and
// the return (T and U segments) against the golden files of data/.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob104.h"

using namespace banking;
using namespace exemplos;

namespace {

// The helper returns the built lines without a file and ignores GerarRemessa's result; refusals
// reach the caller through MensagemDe.
QStringList remessa104Cnab240(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco104 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

void tresTitulos104Cnab240(TcbCobranca& c) {
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Caixa, "42");
    Titulo2(t2, Caixa, "43");
    Titulo3(t3, Caixa, "44");
    t3.TipoOcorrencia = toRemessaProtestar;
    c.Titulos.Adicionar(t1);
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
}

TEST(Banco104Cnab240Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca teste;
    Cobranca(teste, laCNAB240);
    teste.TipoMovimento = tmRemessaTeste;
    TcbTitulo t;
    Titulo1(t, Caixa, "42");
    teste.Titulos.Adicionar(t);
    const QStringList um = remessa104Cnab240(teste);
    EXPECT_EQ(arquivo::Bytes(um), Dourado("104-cnab240-remessa-1.rem"));
    EXPECT_EQ(um[0].mid(191, 20), QString("REMESSA-TESTE").leftJustified(20, u' '));

    TcbCobranca c;
    Cobranca(c, laCNAB240);
    tresTitulos104Cnab240(c);
    const QStringList tres = remessa104Cnab240(c);
    EXPECT_EQ(arquivo::Bytes(tres), Dourado("104-cnab240-remessa-3.rem"));
    // With n = 3 títulos: two lines each, P and Q, plus file header, batch header, batch trailer
    // and file trailer, 6 + 4 = 10.
    ASSERT_EQ(tres.size(), 2 * 3 + 4);
    // Index 0 is the file header, 1 the batch header and 2 to 7 the P and Q pairs, so index 7 is
    // the third título's Q and its sequence is 6.
    EXPECT_EQ(tres[7].mid(8, 5), "00006");     // the last Q is 2n
    EXPECT_EQ(tres[8].mid(17, 6), "000008");   // batch trailer 2n + 2
    EXPECT_EQ(tres[9].mid(23, 6), "000010");   // file trailer 2n + 4
    // Index 6 is the third título's P segment, the one carrying the protest command.
    EXPECT_EQ(tres[6].mid(220, 7), "1051030");  // protest 5 days, write-off 30 days
    // Index 2 is the first título's P segment.
    EXPECT_EQ(tres[2].mid(117, 24), "4" + QString(23, u'0'));  // no interest
    EXPECT_EQ(tres[2].mid(141, 24), "0" + QString("10032026") + QString(15, u'0'));  // no discount: the due date
    EXPECT_EQ(tres[0].mid(151, 6), "103045");
}

TEST(Banco104Cnab240Test, DigitoDeAgenciaEConta) {
    // 01234 000000054321, weights 2 to 9 from the right: 1x2 + 2x3 + 3x4 + 4x5 + 5x6 + 4x6 + 3x7 + 2x8 + 1x9 = 140;
    // 140 mod 11 = 8; 11 - 8 = 3.
    TcbTitulo t;
    Titulo1(t, Caixa, "42");
    EXPECT_EQ(TcbBanco104::DigitoAgenciaConta(t), "3");
}

struct CasoRecusa104Cnab240 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa104Cnab240Test : public ::testing::TestWithParam<CasoRecusa104Cnab240> {};

// Each case spoils a copy of the third example título, nosso número 44, Seu número 1003.
TEST_P(Recusa104Cnab240Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    TcbTitulo t;
    Titulo3(t, Caixa, "44");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    EXPECT_EQ(MensagemDe([&] { remessa104Cnab240(c); }), GetParam().mensagem);
}

// Five cases: protest and write-off terms past the layout's maxima, a command with no code, a
// non-numeric Seu número and a título of another bank.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa104Cnab240Test,
    ::testing::Values(
        CasoRecusa104Cnab240{"protesto_de_120_dias", [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(120); },
                   QStringLiteral("Título recusado (Nosso número: 44 / Seu número: 1003): O prazo de protesto de 120 "
                                  "dias passa do máximo de 99 dias do leiaute")},
        CasoRecusa104Cnab240{"baixa_de_1000_dias", [](TcbTitulo& t) { t.DataBaixa = t.DataVencimento.addDays(1000); },
                   QStringLiteral("Título recusado (Nosso número: 44 / Seu número: 1003): O prazo de baixa de 1000 "
                                  "dias passa do máximo de 999 dias do leiaute")},
        CasoRecusa104Cnab240{"comando_sem_codigo", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 44 / Seu número: 1003")},
        CasoRecusa104Cnab240{"seu_numero_com_letras", [](TcbTitulo& t) { t.SeuNumero = "NF-3"; },
                   QStringLiteral("Título recusado (Nosso número: 44 / Seu número: NF-3): o campo seu número \"NF-3\" "
                                  "não é um número")},
        CasoRecusa104Cnab240{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("O título (Nosso Número: 44) não pertence ao banco 104 (Caixa Econ. Federal)")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Banco104Cnab240Test, ListaVaziaNaoGeraRemessa) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    QStringList linhas;
    TcbBanco104 banco;
    // An empty list throws, and the lines stay empty, so no header is left behind.
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessaCNAB240(c, linhas); }), QStringLiteral("Não há títulos para gerar remessa"));
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(Banco104Cnab240Test, ProtestoNoVencimentoOuAntesNaoEProtesto) {
    TcbCobranca c;
    Cobranca(c, laCNAB240);
    TcbTitulo t;
    Titulo3(t, Caixa, "44");
    t.DataProtesto = t.DataVencimento;
    t.DataBaixa = QDate();
    c.Titulos.Adicionar(t);
    EXPECT_EQ(remessa104Cnab240(c)[2].mid(220, 7), "3002000");
}

TEST(Banco104Cnab240Test, RetornoDouradoDeTEU) {
    TcbCobranca c;
    c.NomeArquivo = "104.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("104-cnab240-retorno.ret")));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TcbTitulo& liquidado = c.Titulos.GetItem(0);
    EXPECT_EQ(liquidado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(liquidado.Cedente.TipoInscricao, tiPessoaJuridica);
    // The cedente code has 15 digits and the account 12, the same digits padded to different
    // widths.
    EXPECT_EQ(liquidado.Cedente.CodigoCedente, "000000000054321");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.CodigoAgencia, "01234");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.NumeroConta, "000000054321");
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.NossoNumero, "0000000042");
    EXPECT_EQ(liquidado.SeuNumero, "00000001001");
    EXPECT_EQ(liquidado.DataVencimento, QDate(2026, 3, 10));
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(liquidado.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(liquidado.Sacado.Nome, "JOSE DA CONCEICAO");
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.ValorMoraJuros, db::Currency::fromString("1,23"));
    // 1234,56 + 1,23 of interest = 1235,79; the 2,50 fee is not taken from the amount paid.
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("1235,79"));
    EXPECT_EQ(liquidado.DataOcorrencia, QDate(2026, 3, 12));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");

    const TcbTitulo& recusado = c.Titulos.GetItem(1);
    // A refused registration has a reason, no credit date and no amount paid.
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, "48 - CEP invalido");
    EXPECT_FALSE(recusado.DataCredito.isValid());
    EXPECT_EQ(recusado.ValorPago, db::Currency());
}

TEST(Banco104Cnab240Test, RetornoSemDetalhes) {
    TcbCobranca c;
    c.NumeroArquivo = 7;
    ErrosRetorno erros;
    TcbBanco104 banco;
    EXPECT_TRUE(banco.LerRetorno(c, LinhasDouradas("104-cnab240-retorno-vazio.ret"), erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_FALSE(c.DataArquivo.isValid());
}

// Lines of the golden return, by index: 0 file header, 1 batch header, 2 T, 3 U, 4 T, 5 U, 6 and 7 trailers.
QString segmento(const QString& linha, QChar tipo, QChar segmento) {
    // The copy gets the given character at offset 7 and the segment letter at offset 13; the rest
    // of the line is unchanged.
    QString l = linha;
    l[7] = tipo;
    l[13] = segmento;
    return l;
}

TEST(Banco104Cnab240Test, RegistrosForaDoParTeU) {
    const QStringList bom = LinhasDouradas("104-cnab240-retorno.ret");
    // The cases below index these eight lines, so the ASSERT stops the test if the golden file
    // changes shape.
    ASSERT_EQ(bom.size(), 8);
    struct Caso {
        const char* nome;
        QStringList linhas;
        int titulos;
        std::vector<std::pair<int, QString>> erros;  // line and field
    };
    const Caso casos[] = {
        {"segmento_y_entre_os_pares_e_ignorado",
         {bom[0], bom[1], bom[2], bom[3], segmento(bom[3], u'3', u'Y'), bom[4], bom[5], bom[6], bom[7]}, 2, {}},
        {"u_sem_t", {bom[0], bom[1], bom[2], bom[3], bom[5], bom[6], bom[7]}, 1, {{5, QStringLiteral("segmento")}}},
        // The amount paid and the credit date come in the U: a T alone would settle its título with nothing.
        {"t_sem_u", {bom[0], bom[1], bom[2], bom[4], bom[5], bom[6], bom[7]}, 1, {{3, QStringLiteral("segmento")}}},
        {"t_sem_u_no_fim_do_lote", {bom[0], bom[1], bom[2], bom[3], bom[4], bom[6], bom[7]}, 1,
         {{5, QStringLiteral("segmento")}}},
        {"segundo_lote_no_meio",
         {bom[0], bom[1], bom[2], bom[3], bom[1], bom[4], bom[5], bom[6], bom[7]}, 2,
         {{5, QStringLiteral("tipo de registro")}}},
    };
    for (const auto& caso : casos) {
        TcbCobranca c;
        ErrosRetorno erros;
        TcbBanco104 banco;
        // The return value is not checked here; the títulos kept and the errors listed are what
        // each case compares.
        banco.LerRetorno(c, caso.linhas, erros);
        EXPECT_EQ(c.Titulos.Count(), caso.titulos) << caso.nome;
        // The ASSERT keeps the indexing of the loop below within both lists.
        ASSERT_EQ(erros.Itens().size(), caso.erros.size()) << caso.nome;
        for (std::size_t i = 0; i < caso.erros.size(); ++i) {
            EXPECT_EQ(erros.Itens()[i].linha, caso.erros[i].first) << caso.nome;
            EXPECT_EQ(erros.Itens()[i].campo, caso.erros[i].second) << caso.nome;
        }
    }
}

TEST(Banco104Cnab240Test, MensagensDoRetorno) {
    const QStringList bom = LinhasDouradas("104-cnab240-retorno.ret");
    struct Caso {
        std::function<void(QStringList&)> estraga;
        QString mensagem;
    };
    // Each case spoils one thing: only three lines, '1' at offset 142 of the header, bank 341 at
    // its start, '1' at its offset 7, or 'R' at offset 8 of the batch header.
    const Caso casos[] = {
        {[](QStringList& l) { l = l.mid(0, 3); }, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {[](QStringList& l) { l[0][142] = u'1'; },
         QStringLiteral("104.RET não é um arquivo de retorno de cobrança com layout CNAB240")},
        {[](QStringList& l) { l[0].replace(0, 3, "341"); },
         QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal")},
        {[](QStringList& l) { l[0][7] = u'1'; },
         QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240")},
        {[](QStringList& l) { l[1][8] = u'R'; }, QStringLiteral("Este não é um lote de retorno de cobrança")},
    };
    for (const auto& caso : casos) {
        QStringList linhas = bom;
        caso.estraga(linhas);
        TcbCobranca c;
        c.NomeArquivo = "104.RET";
        ErrosRetorno erros;
        TcbBanco104 banco;
        // LerRetornoCNAB240 is called directly, so each message comes from the CNAB 240 reader
        // itself.
        EXPECT_EQ(MensagemDe([&] { banco.LerRetornoCNAB240(c, linhas, erros); }), caso.mensagem);
    }
}

}  // namespace
