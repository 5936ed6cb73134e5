// The record writer and field reader every bank layout is declared with.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/RegistroFixo.h"

using namespace banking;
using namespace banking::remessa;
using exemplos::MensagemDe;

namespace {

// Positions are 1-based and inclusive, and each Figura pads or cuts its value. X uppercases and
// drops accents: "ação dupla" keeps "ACAO " in 5 places. N keeps the rightmost digits: "123456" in
// 4 gives "3456". EsquerdaZeros left-aligns with zeros: "12" gives "120". DireitaBrancos
// right-aligns with blanks: "SP" gives " SP".
TEST(RegistroFixoTest, CamposNasPosicoesDaTabela) {
    const QString r = MontarRegistro(20, {
        {1, 1, Figura::Fixo, "1"},
        {2, 6, Figura::X, QStringLiteral("ação dupla")},
        {7, 10, Figura::N, "123456"},
        {11, 14, Figura::Numero, "0042", "nosso número"},
        {15, 17, Figura::EsquerdaZeros, "12"},
        {18, 20, Figura::DireitaBrancos, "SP"},
    });
    EXPECT_EQ(r, "1ACAO 34560042120 SP");
}

// Each layout is refused by MontarRegistro itself, so no record is produced. The cases are a gap,
// an overlap, a total shorter than the record, and a fixed value whose length differs from its
// range.
TEST(RegistroFixoTest, LeiauteQueNaoFechaEErroAntesDeQualquerLinha) {
    const std::pair<std::vector<Campo>, QString> casos[] = {
        {{{1, 2, Figura::X, ""}, {4, 5, Figura::X, ""}}, "campo nas posições 4 a 5, esperado a partir de 3"},
        {{{1, 2, Figura::X, ""}, {2, 5, Figura::X, ""}}, "campo nas posições 2 a 5, esperado a partir de 3"},
        {{{1, 4, Figura::X, ""}}, "registro de 4 caracteres, o leiaute pede 5"},
        {{{1, 2, Figura::Fixo, "MXX"}, {3, 5, Figura::X, ""}}, "\"MXX\" não tem 2 caracteres (posições 1 a 2)"},
    };
    for (const auto& [campos, motivo] : casos)
        EXPECT_EQ(MensagemDe([&] { MontarRegistro(5, campos); }), QStringLiteral("Leiaute de registro inválido: ") + motivo);
}

// Leading zeros and surrounding blanks do not count as digits. "0000042" fits in 3 as "042", and "
// 7 " in 2 as "07". Only real excess digits are refused, with a message naming the título by its
// nosso número and seu número and the field by the given name.
TEST(RegistroFixoTest, NumeroNuncaPerdeDigitos) {
    banking::TcbTitulo t;
    t.NossoNumero = "NN";
    t.SeuNumero = "SN";
    const std::tuple<QString, int, QString> casos[] = {
        {"42", 5, "00042"},
        {"0000042", 3, "042"},
        {" 7 ", 2, "07"},
        {"", 3, "000"},
        {"1234", 3, QStringLiteral("Título recusado (Nosso número: NN / Seu número: SN): o campo agência \"1234\" tem mais de 3 algarismos")},
        {"1.2", 3, QStringLiteral("Título recusado (Nosso número: NN / Seu número: SN): o campo agência \"1.2\" não é um número")},
        {"-1", 3, QStringLiteral("Título recusado (Nosso número: NN / Seu número: SN): o campo agência \"-1\" não é um número")},
    };
    for (const auto& [valor, largura, esperado] : casos) {
        QString obtido;
        const QString erro = MensagemDe([&] { obtido = NumeroDoTitulo(valor, largura, "agência", t); });
        // When nothing is thrown the produced value is compared, so successes and refusals share
        // one table.
        EXPECT_EQ(erro == "(nenhum erro)" ? obtido : erro, esperado) << qPrintable(valor);
    }
}

TEST(RegistroFixoTest, DatasEValores) {
    // A null date becomes all zeros in the field's width.
    EXPECT_EQ(Ddmmyy(QDate()), "000000");
    EXPECT_EQ(Ddmmyy(QDate(1999, 12, 30)), "301299");
    EXPECT_EQ(Ddmmyyyy(QDate()), "00000000");
    EXPECT_EQ(Ddmmyyyy(QDate(2026, 1, 5)), "05012026");
    EXPECT_EQ(Hhmmss(QTime(7, 5, 9)), "070509");
    // Cents round half up: 1234,565 is 123456.5 cents, which gives "123457". A zero amount gives
    // "0", without padding.
    EXPECT_EQ(Centavos(db::Currency::fromString("1234,565"), "v"), "123457");
    EXPECT_EQ(Centavos(db::Currency(), "v"), "0");
    EXPECT_TRUE(MensagemDe([] { Centavos(db::Currency::fromString("-1"), "ValorDocumento"); }).contains("negativo"));
}

TEST(RegistroFixoTest, CentavosNasPontasDaMoeda) {
    // The largest amounts a Currency holds: their cents are still counted, never wrapped past 64 bits.
    const std::pair<qint64, QString> casos[] = {
        {std::numeric_limits<qint64>::max(), "92233720368547758"},
        {std::numeric_limits<qint64>::max() - 7, "92233720368547758"},
        {std::numeric_limits<qint64>::max() - 58, "92233720368547757"},
        {49, "0"},
        {50, "1"},
        {149, "1"},
        {150, "2"},
    };
    // One cent is 100 units, and halves round up: 49 gives 0, 50 gives 1, 149 gives 1 and 150
    // gives 2. The largest qint64 is 92233720368547758.07 cents and gives ...758. Max−58 is
    // ...757.49 and gives ...757.
    for (const auto& [unidades, esperado] : casos)
        EXPECT_EQ(Centavos(db::Currency::fromUnits(unidades), "v"), esperado) << unidades;
    EXPECT_TRUE(MensagemDe([] { Centavos(db::Currency::fromUnits(std::numeric_limits<qint64>::min()), "v"); })
                    .contains("negativo"));
}

TEST(CamposRetornoTest, CamposComNomeAlimentamAListaDeErros) {
    constexpr CampoLido Valor{u"valor pago", 3, 6};
    constexpr CampoLido Data{u"data do crédito", 7, 12};
    constexpr CampoLido Alem{u"nome", 13, 20};
    ErrosRetorno erros;
    // On "1 12AB310226", positions 3-6 read "12AB", which is not a number. Positions 7-12 read
    // 31/02/26, an impossible date. Positions 13-20 lie past the line's end. Each read returns an
    // empty value and logs one error with the reader's line number.
    const LeitorRegistro r("1 12AB310226", 5, erros);
    EXPECT_EQ(r.ValorAparado(Valor), db::Currency());
    EXPECT_FALSE(r.Data(Data).isValid());
    EXPECT_EQ(r.Texto(Alem), "");
    ASSERT_EQ(erros.Itens().size(), 3u);
    EXPECT_EQ(erros.Itens()[0].campo, "valor pago");
    EXPECT_EQ(erros.Itens()[1].campo, QStringLiteral("data do crédito"));
    EXPECT_EQ(erros.Itens()[1].motivo, QStringLiteral("data impossível"));
    EXPECT_EQ(erros.Itens()[2].campo, "nome");
    for (const auto& e : erros.Itens())
        EXPECT_EQ(e.linha, 5);

    ErrosRetorno nenhum;
    // The value is trimmed before reading, and its last two digits are cents: "1234" is 12,34. An
    // all-blank number reads as 0 and is not an error.
    const LeitorRegistro b("  1234  ", 1, nenhum);
    EXPECT_EQ(b.ValorAparado({u"v", 1, 8}), db::Currency::fromString("12,34"));
    EXPECT_EQ(b.NumeroAparado({u"n", 1, 2}), 0);
    EXPECT_TRUE(nenhum.Vazio());
}

// One pass names every bad line of a real bank's return, and nothing of the file is taken.
TEST(CamposRetornoTest, RetornoComLetraDataImpossivelELinhaCortada) {
    QStringList linhas = exemplos::LinhasDouradas("341-retorno.ret");
    linhas[1].replace(152, 3, "1A2");     // valor do título 153-165
    linhas[2].replace(110, 6, "310226");  // data de ocorrência 111-116: 31/02
    linhas[3].truncate(300);              // cut before the credit date
    TcbCobranca c;
    c.NomeArquivo = "341.RET";
    TcbTitulo velho;
    // The título added before reading shows that a refused return leaves the collection empty: the
    // count afterwards is 0.
    c.Titulos.Adicionar(velho);
    std::vector<ErroCampo> erros;
    try {
        // One ErroRetorno is expected to carry every bad field of the file, not just the first.
        c.LerRetornoDeBytes(arquivo::Bytes(linhas));
        ADD_FAILURE() << "a bad return was taken";
    } catch (const ErroRetorno& e) {
        erros = e.Erros();
    }
    EXPECT_EQ(c.Titulos.Count(), 0);
    auto tem = [&](int linha, const QString& campo) {
        return std::any_of(erros.begin(), erros.end(), [&](const ErroCampo& e) { return e.linha == linha && e.campo == campo; });
    };
    EXPECT_TRUE(tem(2, QStringLiteral("valor do título")));
    EXPECT_TRUE(tem(3, QStringLiteral("data de ocorrência")));
    EXPECT_TRUE(tem(4, QStringLiteral("data de crédito")));
    for (const auto& e : erros)
        EXPECT_TRUE(e.linha >= 2 && e.linha <= 4) << e.linha;
}

// The golden files themselves: every line as long as its layout, every line ended by CR LF.
TEST(ArquivosDouradosTest, LinhasDoTamanhoDoLeiauteComCrLf) {
    // Each golden file is listed with its layout's record length.
    const std::pair<const char*, int> arquivos[] = {
        {"341-remessa-1.rem", 400}, {"341-remessa-3.rem", 400}, {"341-retorno.ret", 400}, {"341-retorno-vazio.ret", 400},
        {"237-remessa-1.rem", 400}, {"237-remessa-3.rem", 400}, {"237-retorno.ret", 400}, {"237-retorno-vazio.ret", 400},
        {"104-cnab400-remessa-1.rem", 400}, {"104-cnab400-remessa-3.rem", 400}, {"104-cnab400-retorno.ret", 400},
        {"104-cnab400-retorno-vazio.ret", 400}, {"104-cnab240-remessa-1.rem", 240}, {"104-cnab240-remessa-3.rem", 240},
        {"104-cnab240-retorno.ret", 240}, {"104-cnab240-retorno-vazio.ret", 240}};
    for (const auto& [nome, tamanho] : arquivos) {
        const QByteArray bytes = exemplos::Dourado(nome);
        // Because the file ends with '\n', splitting leaves an empty last piece. Every other piece
        // is one record plus its CR, hence tamanho + 1.
        const QList<QByteArray> linhas = bytes.split('\n');
        ASSERT_GT(linhas.size(), 2) << nome;
        EXPECT_TRUE(linhas.last().isEmpty()) << nome;
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].size(), tamanho + 1) << nome << " line " << i + 1;  // and its CR
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_TRUE(linhas[i].endsWith('\r')) << nome << " line " << i + 1;
    }
}

}  // namespace
