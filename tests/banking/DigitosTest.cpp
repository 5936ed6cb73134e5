/*
 * Checks the check-digit helpers against known values: the due-date factor on both sides of each
 * restart at 1000, Modulo 11 with its weight cap and remainder option, Modulo 10, and the Erro
 * raised for text that is not plain digits. Each table of cases feeds one parameterised test.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "banking/Digitos.h"
#include "banking/Erro.h"

using namespace banking;

namespace {

struct CasoFator {
    QDate data;
    const char* fator;
};

class FatorVencimentoTest : public ::testing::TestWithParam<CasoFator> {};

TEST_P(FatorVencimentoTest, DiasDesdeABaseRecomecandoEm1000) {
    EXPECT_EQ(FatorVencimento(GetParam().data), QString::fromLatin1(GetParam().fator)) << qPrintable(GetParam().data.toString(Qt::ISODate));
}

// The base day counts as 0 and the day before as -1; 21/02/2025 reaches 9999 and the next day goes
// back to 1000, as 14/10/2049 does again; an invalid date gives "0000".
INSTANTIATE_TEST_SUITE_P(
    DatasDosDoisLadosDeCadaRecomeco, FatorVencimentoTest,
    ::testing::Values(CasoFator{QDate(1997, 10, 6), "-1"}, CasoFator{QDate(1997, 10, 7), "0"},
                      CasoFator{QDate(2000, 7, 3), "1000"}, CasoFator{QDate(2025, 2, 21), "9999"},
                      CasoFator{QDate(2025, 2, 22), "1000"}, CasoFator{QDate(2025, 2, 23), "1001"},
                      CasoFator{QDate(2049, 10, 13), "9999"}, CasoFator{QDate(2049, 10, 14), "1000"},
                      CasoFator{QDate(), "0000"}));

struct CasoModulo {
    const char* digitos;
    int peso;
    // When true the expected value is the raw remainder, not the digit: "5" gives "10" this way
    // and "1" otherwise.
    bool resto;
    const char* esperado;
};

class ModuloTest : public ::testing::TestWithParam<CasoModulo> {};

TEST_P(ModuloTest, Modulo11DosValoresConhecidos) {
    const auto& c = GetParam();
    EXPECT_EQ(Modulo11(QString::fromLatin1(c.digitos), c.peso, c.resto), QString::fromLatin1(c.esperado)) << c.digitos;
}

// "5" weighs 2: 10 -> remainder 10, digit 11 - 10 = 1; "000" remainder 0; "6" weighs 2: 12 -> remainder 1; with highest weight 7
// the seventh digit from the right weighs 2 again (8 with 9).
INSTANTIATE_TEST_SUITE_P(
    CodigosDeBancoERestos, ModuloTest,
    ::testing::Values(CasoModulo{"341", 9, false, "7"}, CasoModulo{"237", 9, false, "2"}, CasoModulo{"104", 9, false, "0"},
                      CasoModulo{"001", 9, false, "9"}, CasoModulo{"5", 9, true, "10"}, CasoModulo{"5", 9, false, "1"},
                      CasoModulo{"000", 9, false, "0"}, CasoModulo{"6", 9, true, "1"}, CasoModulo{"6", 9, false, "0"},
                      CasoModulo{"1000000", 7, true, "2"}, CasoModulo{"1000000", 9, true, "8"},
                      CasoModulo{"", 9, true, "0"}));

// Weights 2 and 1 alternate from the right, and a product above 9 adds its digits: "79" gives 18
// -> 9, plus 7, sum 16, 10 - 6 = 4; a sum ending in 0 gives 0, as "123" with 6 + 2 + 2.
TEST(Modulo10Test, ValoresConhecidos) {
    EXPECT_EQ(Modulo10("79"), "4");
    EXPECT_EQ(Modulo10("123"), "0");
    EXPECT_EQ(Modulo10(""), "0");
    EXPECT_EQ(Modulo10("999910900"), "3");  // 0+0+9+0+2+9+9+9+9 = 47
}

TEST(ModuloTest, TextoQueNaoEhNumeroFalhaNomeandoOTexto) {
    // A letter, a sign, a leading blank and Arabic-Indic digits are all refused; the message must
    // quote the text.
    for (const QString& texto : {QStringLiteral("12a4"), QStringLiteral("-1"), QStringLiteral(" 12"), QStringLiteral("١٢")}) {
        try {
            Modulo10(texto);
            ADD_FAILURE() << "Modulo10 aceitou " << qPrintable(texto);
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains("\"" + texto + "\"")) << qPrintable(e.mensagem());
        }
        EXPECT_THROW(Modulo11(texto, 9, false), Erro);
    }
}

}  // namespace
