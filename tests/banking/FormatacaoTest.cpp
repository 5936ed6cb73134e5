/*
 * Checks FormatarCampo, which turns any text into an upper-case field of exactly the asked width,
 * and FormatarMascara, which lays digits into the CPF, CNPJ and CEP masks. Each FormatarCampo case
 * also checks the length of the result.
 */
#include <gtest/gtest.h>

#include "banking/Formatacao.h"

using namespace banking;

namespace {

struct CasoCampo {
    const char* nome;
    QString texto;
    int largura;
    // True aligns left and cuts the end of a long text; false aligns right and keeps its rightmost
    // characters, as "12345" at width 3 gives "345".
    bool esquerda;
    // A null QChar or '-' fills with blanks; any other fill is raised to upper case, as 'x' giving
    // "XX1".
    QChar preenchimento;
    QString esperado;
};

class FormatarCampoTest : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(FormatarCampoTest, CampoDeLarguraExata) {
    const auto& c = GetParam();
    const QString r = FormatarCampo(c.texto, c.largura, c.esquerda, c.preenchimento);
    EXPECT_EQ(r, c.esperado) << c.nome;
    // qMax keeps the expected length at zero for a negative width, where the result is an empty
    // string.
    EXPECT_EQ(r.size(), qMax(c.largura, 0)) << c.nome;
}

// Accented letters lose their accents, each character outside the kept set becomes one blank (the
// emoji, "?", "§", "Ω"), a lone blank with fill '0' becomes all zeros, and in "\r\nUM\r\nDOIS\n"
// the outer breaks drop while the inner one becomes two blanks, giving "UM  DOIS" at width 8.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormatarCampoTest,
    ::testing::Values(
        CasoCampo{"acentos_cortados", QStringLiteral("São Paulo Ação"), 12, true, u' ', QStringLiteral("SAO PAULO AC")},
        CasoCampo{"numero_guarda_a_direita", QStringLiteral("12345"), 3, false, u'0', QStringLiteral("345")},
        CasoCampo{"vazio_so_zeros", QString(), 4, false, u'0', QStringLiteral("0000")},
        CasoCampo{"hifen_nao_preenche", QStringLiteral("ab"), 4, true, u'-', QStringLiteral("AB  ")},
        CasoCampo{"sem_preenchimento_eh_branco", QStringLiteral("ab"), 4, false, QChar(), QStringLiteral("  AB")},
        CasoCampo{"preenchimento_minusculo_sobe", QStringLiteral("1"), 3, false, u'x', QStringLiteral("XX1")},
        CasoCampo{"branco_unico_vira_zeros", QStringLiteral(" "), 5, false, u'0', QStringLiteral("00000")},
        CasoCampo{"quebra_de_linha_no_meio", QStringLiteral("\r\nUM\r\nDOIS\n"), 8, true, u' ', QStringLiteral("UM  DOIS")},
        CasoCampo{"sinais_mantidos", QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"), 31, true, u' ',
                  QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>")},
        CasoCampo{"interrogacao_e_outros_viram_branco", QStringLiteral("a?b§cÅdÆeØf×g"), 13, true, u' ',
                  QStringLiteral("A B C D E F G")},
        CasoCampo{"maiusculas_acentuadas", QStringLiteral("àáâãä ç èéêë ìíîï ñ òóôõö ùúûü"), 30, true, u' ',
                  QStringLiteral("AAAAA C EEEE IIII N OOOOO UUUU")},
        // Qt's full upper case makes "ß" two letters; here it stays one character and then a blank.
        CasoCampo{"eszett_um_lugar", QStringLiteral("Straße"), 6, true, u' ', QStringLiteral("STRA E")},
        CasoCampo{"emoji_um_branco", QStringLiteral("A\U0001F600B"), 3, true, u' ', QStringLiteral("A B")},
        CasoCampo{"fora_do_cp1252", QStringLiteral("Ωµ€z"), 4, true, u'0', QStringLiteral("   Z")},
        CasoCampo{"largura_zero", QStringLiteral("abc"), 0, true, u' ', QString()},
        CasoCampo{"largura_negativa", QStringLiteral("abc"), -3, false, u'0', QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

// Backslash-escaped characters are written as literal separators between the digits; the CEP keeps
// its leading 0.
TEST(FormatarMascaraTest, CpfCnpjCep) {
    EXPECT_EQ(FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), QStringLiteral("12345678901")),
              QStringLiteral("123.456.789-01"));
    EXPECT_EQ(FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), QStringLiteral("12345678000199")),
              QStringLiteral("12.345.678/0001-99"));
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000;0; "), QStringLiteral("01310100")), QStringLiteral("01310-100"));
}

}  // namespace
