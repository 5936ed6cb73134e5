// The rules behind the main window's calculated fields, one row per case.
#include <gtest/gtest.h>

#include "common/PrincCalculos.h"

namespace {

using db::Currency;

// Builds a Currency from a comma-decimal literal, so the case tables read as amounts are typed,
// for example "82,35".
Currency c(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// Bank charge and interest are added; contribution, ISS, IR and discount are subtracted. Second
// row: 100,00 + 2,50 + 1,00 − 4,65 − 5,00 − 1,50 − 10,00 = 82,35.
TEST(PrincCalculos, NetAmountOfAReceivableAddsChargesAndSubtractsRetentionsAndDiscount) {
    const struct {
        const char *total, *taxa, *juros, *contrib, *iss, *ir, *desconto, *liquido;
    } casos[] = {
        {"100,00", "0", "0", "0", "0", "0", "0", "100,00"},
        {"100,00", "2,50", "1,00", "4,65", "5,00", "1,50", "10,00", "82,35"},
        {"0", "0", "0", "0", "0", "0", "5,00", "-5,00"},  // a discount alone goes below zero
        {"1234,56", "0,01", "0", "0", "0", "0", "0", "1234,57"},
    };
    // Each row's total and expected net amount are printed on failure, so the failing case can be
    // identified.
    for (const auto& k : casos)
        EXPECT_EQ(common::ValorLiquidoReceber(c(k.total), c(k.taxa), c(k.juros), c(k.contrib), c(k.iss), c(k.ir),
                                             c(k.desconto)),
                  c(k.liquido))
            << k.total << " " << k.liquido;
}

// Only three amounts are taken: 100,00 + 3,00 interest − 0,50 discount = 102,50.
TEST(PrincCalculos, NetAmountOfAPayableIgnoresRetentions) {
    EXPECT_EQ(common::ValorLiquidoPagar(c("100,00"), c("3,00"), c("0,50")), c("102,50"));
    EXPECT_EQ(common::ValorLiquidoPagar(c("0"), c("0"), c("0")), c("0"));
}

// Only "0" is a credit. Every other code, the empty one included, gives "Débito" with a trailing
// space, which the expected string keeps.
TEST(PrincCalculos, MovementStatusIsCreditOnlyForZero) {
    EXPECT_EQ(common::DescricaoStatusMovimento("0"), QString::fromUtf8("Crédito"));
    for (const char* s : {"1", "2", ""})
        EXPECT_EQ(common::DescricaoStatusMovimento(s), QString::fromUtf8("Débito ")) << s;
}

// Each check digit is joined with a hyphen only when it is non-empty. ITAU therefore shows a bare
// agency but an account with "-6".
TEST(PrincCalculos, BankAccountDescriptionShowsCheckDigitsOnlyWhenPresent) {
    const struct {
        const char *banco, *ag, *agDv, *conta, *contaDv, *texto;
    } casos[] = {
        {"BANCO DO BRASIL", "1234", "5", "99887", "0", "BANCO DO BRASIL Ag.: 1234-5 Cta.: 99887-0"},
        {"ITAU", "0500", "", "12345", "6", "ITAU Ag.: 0500 Cta.: 12345-6"},
        {"CAIXA", "0001", "", "777", "", "CAIXA Ag.: 0001 Cta.: 777"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(common::DescricaoContaBanco(k.banco, k.ag, k.agDv, k.conta, k.contaDv), QString(k.texto));
}

// Codes 0 to 4 have names. The empty code, the out-of-range "5" and the non-digit "X" all give an
// empty string.
TEST(PrincCalculos, ChequeStatusNamesByCode) {
    const struct {
        const char *status, *nome;
    } casos[] = {{"0", "Não Emitido"}, {"1", "Emitido"}, {"2", "Cancelado"}, {"3", "Sustado"},
                 {"4", "Compensado"},  {"", ""},        {"5", ""},          {"X", ""}};
    for (const auto& k : casos)
        EXPECT_EQ(common::DescricaoStatusCheque(k.status), QString::fromUtf8(k.nome)) << k.status;
}

// Codes 1 to 6 have names, and anything outside them, the empty code included, gives an empty
// string.
TEST(PrincCalculos, OccupationalExamTypeNamesByCode) {
    const struct {
        const char *tipo, *nome;
    } casos[] = {{"1", "Admissional"},         {"2", "Demissional"},      {"3", "Mudança de Função"},
                 {"4", "Periódico"},           {"5", "Retorno ao Trabalho"}, {"6", "Avaliação Médica"},
                 {"", ""},                     {"0", ""},                 {"7", ""}};
    for (const auto& k : casos)
        EXPECT_EQ(common::DescricaoTipoExame(k.tipo), QString::fromUtf8(k.nome)) << k.tipo;
}

// "5" and "3" have their own names, and any other code, the empty one included, falls to "Homens".
TEST(PrincCalculos, DiseaseSexRestriction) {
    const struct {
        const char *codigo, *nome;
    } casos[] = {{"5", "Ambos"}, {"3", "Mulheres"}, {"1", "Homens"}, {"", "Homens"}};
    for (const auto& k : casos)
        EXPECT_EQ(common::DescricaoSexoCID(k.codigo), QString(k.nome)) << k.codigo;
}

// Only "0" gives the first kind; "1" and the empty code both give "Assistencial".
TEST(PrincCalculos, AbsenceKind) {
    EXPECT_EQ(common::DescricaoTipoAbsenteismo("0"), "Vovezedezir");
    EXPECT_EQ(common::DescricaoTipoAbsenteismo("1"), "Assistencial");
    EXPECT_EQ(common::DescricaoTipoAbsenteismo(""), "Assistencial");
}

}  // namespace
