/*
 * Tests the routines that write a money value in Portuguese words for cheques and receipts.
 * PalavrasPorExtenso gives the bare words, with double blanks left between some of them.
 * ValorPorExtenso cuts those words into a given number of lines of a fixed width, justifying or
 * filling them with a chosen character. It throws ErroExtenso when the value is negative, too
 * large, or too long for the lines. JustificaTexto is the step that widens a single line.
 */
#include <gtest/gtest.h>

#include "finance/regras/Extenso.h"

using finance::ErroExtenso;
using finance::JustificaTexto;
using finance::PalavrasPorExtenso;
using finance::ValorPorExtenso;
using db::Currency;

namespace {

// Parses Brazilian notation, with "." for thousands and "," for cents, so "1.200,50" becomes
// 1200.50.
Currency Valor(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// The expected fill: for example, Estrelas(51) pads " UM MIL E DUZENTOS REAIS" (24 characters) up
// to 75.
QString Estrelas(int n) { return QString(n, u'*'); }

}  // namespace

TEST(Extenso, WordsOfEachKindOfGroup) {
    const struct {
        const char* valor;
        const char* palavras;
    } casos[] = {
        {"0,01", " UM CENTAVO"},
        {"0,12", "  DOZE CENTAVOS"},
        {"0,29", " VINTE E  NOVE CENTAVOS"},  // exact money: never 28 cents
        {"0,35", " TRINTA E  CINCO CENTAVOS"},
        {"1,00", " UM REAL"},
        {"1,01", " UM REAL  E UM CENTAVO"},
        {"15,00", " QUINZE REAIS"},
        {"21,00", " VINTE E UM REAIS"},
        {"100,00", " CEM REAIS"},
        {"101,00", " CENTO E UM REAIS"},
        {"115,00", " CENTO E QUINZE REAIS"},
        {"1.001,00", " UM MIL E UM REAIS"},
        {"1.200,00", " UM MIL E DUZENTOS REAIS"},
        {"1.200,50", " UM MIL DUZENTOS REAIS  E CINQUENTA CENTAVOS"},
        {"1.000.000,00", " UM MILHAO REAIS"},
        {"2.000.001,00", " DOIS MILHOES UM REAIS"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PalavrasPorExtenso(Valor(c.valor)), QString::fromLatin1(c.palavras)) << c.valor;

    const QString maior = PalavrasPorExtenso(Valor("999.999.999,99"));
    EXPECT_TRUE(maior.endsWith("REAIS  E NOVENTA E  NOVE CENTAVOS")) << maior.toStdString();
    EXPECT_EQ(maior.size(), 133);
    // The second argument picks the currency's words, 2 giving DOLARES and 1 giving CRUZEIRO, and
    // the last two arguments wrap the text.
    EXPECT_EQ(PalavrasPorExtenso(Valor("2,00"), 2), " DOIS DOLARES");
    EXPECT_EQ(PalavrasPorExtenso(Valor("1,00"), 1, "(", ")"), "( UM CRUZEIRO  )");
}

TEST(Extenso, ChequeLinesAreJustifiedAndFilled) {
    const struct {
        const char* valor;
        QString linha1;
        QString linha2;
    } casos[] = {
        {"0,00", Estrelas(75), Estrelas(75)},
        {"1.200,00", " UM MIL E DUZENTOS REAIS" + Estrelas(51), Estrelas(75)},
        {"999.999.999,99", {},
         "CENTOS  E  NOVENTA  E    NOVE  REAIS    E  NOVENTA  E      NOVE    CENTAVOS"},
    };
    for (const auto& c : casos) {
        const QStringList linhas = ValorPorExtenso(Valor(c.valor), 2, 75, u'*');
        ASSERT_EQ(linhas.size(), 2);
        // A null first line leaves that line unchecked, as for the 999.999.999,99 case.
        if (!c.linha1.isNull()) {
            EXPECT_EQ(linhas[0], c.linha1) << c.valor;
        }
        EXPECT_EQ(linhas[1], c.linha2) << c.valor;
        EXPECT_EQ(linhas[0].size(), 75);
        EXPECT_EQ(linhas[1].size(), 75);
    }
    // Words are cut without regard to word breaks: "REAIS" splits as "RE" at the end of line one
    // and "AIS" on line two. The 31 leftover characters then take 44 stars to reach 75.
    const QStringList cortado = ValorPorExtenso(Valor("1.234.567,89"), 2, 75, u'*');
    EXPECT_TRUE(cortado[0].endsWith("SETE RE")) << cortado[0].toStdString();
    EXPECT_EQ(cortado[1], "AIS  E OITENTA E  NOVE CENTAVOS" + Estrelas(44));
}

TEST(Extenso, RefusesWhatItCannotWriteInFull) {
    const struct {
        const char* valor;
        int linhas;
        int largura;
    } casos[] = {
        {"-0,01", 2, 75},              // negative
        {"1.000.000.000,00", 2, 75},   // the thousand-millions digit would be dropped
        {"454.454.454,54", 2, 75},     // 155 characters for a 150-character cheque
        {"23.454,54", 1, 90},          // 91 characters for a 90-column receipt line
    };
    // With a blank fill, the length limit is checked against lines times width, for example 155 >
    // 2 × 75.
    for (const auto& c : casos)
        EXPECT_THROW(ValorPorExtenso(Valor(c.valor), c.linhas, c.largura, u' '), ErroExtenso) << c.valor;
    EXPECT_NO_THROW(ValorPorExtenso(Valor("999.999.999,99"), 2, 75, u'*'));
}

TEST(Extenso, JustificationEdges) {
    // A slice without blanks cannot be widened and stays as it is.
    EXPECT_EQ(JustificaTexto(QString(70, u'A'), 1, 75, u'*'), QString(70, u'A') + Estrelas(5));
    // A slice ending with "." is not justified.
    EXPECT_EQ(JustificaTexto("A B.", 1, 6, u'*'), "A B.**");
    // Blanks are doubled from the right.
    EXPECT_EQ(JustificaTexto("A B C", 1, 7, u'*'), "A  B  C");
    // With one blank to add, it goes to the rightmost gap. In the line above, two extra blanks
    // doubled both gaps.
    EXPECT_EQ(JustificaTexto("A B C", 1, 6, u'*'), "A B  C");
}
