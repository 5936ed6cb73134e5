/*
 * Checks the pure text helpers that planning reports use to turn stored codes and numbers into
 * printed words. Each helper takes plain values and returns text, or in one case a column number,
 * so every test compares return values with literal strings and shares no state. Exposure texts
 * run as one parameterized case per row; the other helpers are checked with inline expectations.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "common/Utf8.h"
#include "reports/regras/TextosPlanejamento.h"

namespace {

using common::u;
using namespace reports;

// One exposure row: the stored time as four digits, the type code, whether the result prints a
// time, and the expected text.
struct CasoExposicao {
    const char* tempo;
    const char* tipo;
    bool comTempo;
    const char* texto;
};

class ExposicaoTexto : public ::testing::TestWithParam<CasoExposicao> {};

TEST_P(ExposicaoTexto, AsTheAnnexPrintsIt) {
    const CasoExposicao& c = GetParam();
    const Exposicao e = TextoExposicao(QString::fromLatin1(c.tempo), QString::fromLatin1(c.tipo));
    EXPECT_EQ(e.comTempo, c.comTempo);
    EXPECT_EQ(e.texto, u(c.texto));
}

// A four-digit time prints as "hh:mm hh:mm", and a type code found in the lookup adds " - " and
// its code, so "0800" with "1" gives "08:00 hh:mm - BP". Without a time, the type's name stands
// alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExposicaoTexto,
    ::testing::Values(CasoExposicao{"0800", "1", true, "08:00 hh:mm - BP"},
                      CasoExposicao{"0130", "9", true, "01:30 hh:mm - AE"},
                      CasoExposicao{"0800", "0", true, "08:00 hh:mm"},
                      // The code lookup of an empty or unknown type finds nothing: the time alone.
                      CasoExposicao{"0800", "", true, "08:00 hh:mm"}, CasoExposicao{"0800", "X", true, "08:00 hh:mm"},
                      CasoExposicao{"", "4", false, "Média / Permanente"},
                      CasoExposicao{"", "0", false, "Não Aplicável"},
                      // Outside 0-9 there is no name to print.
                      CasoExposicao{"", "A", false, ""}, CasoExposicao{"", "", false, ""}));

TEST(TextosPlanejamento, GradesIntensitiesAndLimits) {
    // Only grades "1" to "4" have names; every other string, the empty one included, prints "NA".
    EXPECT_EQ(NomeGrauRisco("1"), "Baixo");
    EXPECT_EQ(NomeGrauRisco("2"), u("Médio"));
    EXPECT_EQ(NomeGrauRisco("3"), "Alto");
    EXPECT_EQ(NomeGrauRisco("4"), "Iminente");
    for (const char* g : {"", "0", "5", "x"})
        EXPECT_EQ(NomeGrauRisco(QString::fromLatin1(g)), "NA") << g;

    // With code "0", a second value below the third prints as a range, "85 à 90 dB(A)". If it is
    // at or above the third, only the second value prints, so 92.5 gives "92,5 dB(A)". Any other
    // code prints "NA".
    EXPECT_EQ(TextoIntensidade("0", 85.0, 90.0, "dB(A)"), u("85 à 90 dB(A)"));
    EXPECT_EQ(TextoIntensidade("0", 92.5, 90.0, "dB(A)"), "92,5 dB(A)");
    EXPECT_EQ(TextoIntensidade("0", 85.0, 85.0, "dB(A)"), "85 dB(A)");
    EXPECT_EQ(TextoIntensidade("1", 85.0, 90.0, "dB(A)"), "NA");
    EXPECT_EQ(TextoIntensidade("", 85.0, 90.0, "dB(A)"), "NA");
    EXPECT_EQ(TextoLimite("0", 85.0), "85");
    EXPECT_EQ(TextoLimite("1", 85.0), "NA");
    // Decimals use a comma and lose their trailing zeros, so 100.0 prints as "100".
    EXPECT_EQ(NumeroSemZeros(0.25), "0,25");
    EXPECT_EQ(NumeroSemZeros(100.0), "100");
}

TEST(TextosPlanejamento, PhysicalUnitsFeedTheSectorData) {
    // The unit is matched ignoring case and surrounding spaces, so " db(a) " still finds column 1.
    // A first argument other than "1", or an unknown unit, gives 0.
    EXPECT_EQ(ColunaDadosObtidos("1", " db(a) "), 1);
    EXPECT_EQ(ColunaDadosObtidos("1", "lux"), 2);
    EXPECT_EQ(ColunaDadosObtidos("1", "IBUTG "), 3);
    EXPECT_EQ(ColunaDadosObtidos("2", "dB(A)"), 0);
    EXPECT_EQ(ColunaDadosObtidos("1", "ppm"), 0);
}

TEST(TextosPlanejamento, PeriodicityWords) {
    // Month counts map to period words; a QVariant holds the null case.
    const std::pair<QVariant, const char*> casos[] = {
        {2, "bimestral"}, {3, "trimestral"}, {4, "quadrimestral"}, {6, "semestral"}, {12, "anual"},
        {24, "bienal"},   {36, "trienal"},   {48, "quadrienal"},   {60, "quinquenal"}, {120, "decenal"},
        // Counts outside the table print as months; none or 0, nothing.
        {18, "18 meses"}, {1, "1 mês"},      {0, ""},              {QVariant(), ""}};
    for (const auto& [meses, palavra] : casos)
        EXPECT_EQ(PeriodicidadeExame(meses), u(palavra)) << meses.toString().toStdString();
}

TEST(TextosPlanejamento, ExamNamesKeepTheirAcronyms) {
    EXPECT_EQ(NomeExamePCMSO("rx de torax"), "RX de torax");
    EXPECT_EQ(NomeExamePCMSO("HEMOGRAMA COMPLETO E VDRL"), "Hemograma completo e VDRL");
    EXPECT_EQ(NomeExamePCMSO("anti-hiv"), "Anti-HIV");
    EXPECT_EQ(NomeExamePCMSO("tsh e t4l"), "TSH e T4L");
    EXPECT_EQ(NomeExamePCMSO("tipagem abo"), "Tipagem ABO");
    EXPECT_EQ(NomeExamePCMSO(""), "");
}

TEST(TextosPlanejamento, AgeBands) {
    // When the periodicity is the same in all three age bands, the single word prints, here 12
    // giving "anual". A 24 in the middle band spells out every band.
    EXPECT_EQ(TextoIdadePCMSO({18, 19, 45, 12, 12, 12}), "anual");
    EXPECT_EQ(TextoIdadePCMSO({18, 19, 45, 12, 24, 12}), "18 anos:anual de 19 a 45 :bienal acima de: 45 :anual");
}

TEST(TextosPlanejamento, PeriodicLines) {
    // With an admission count of 0 the exam takes one line, and extras counts the lines beyond the
    // first.
    LinhasPeriodico l = LinhasExamePeriodico("Audiometria", "anual", 0);
    EXPECT_EQ(l.linhas, QStringList{"Audiometria: anual"});
    EXPECT_EQ(l.extras, 0);
    // Long age text, admission text: the name with the admission, the ages below.
    const QString idade = "18 anos:anual de 19 a 45 :bienal acima de: 45 :anual";
    l = LinhasExamePeriodico("Audiometria", idade, 6);
    EXPECT_EQ(l.linhas, (QStringList{u("Audiometria: 6 meses após a admissão e após: "), idade}));
    EXPECT_EQ(l.extras, 1);
    // A name so long that it fills the line with the admission text: three lines.
    const QString longo = QString(45, QLatin1Char('x'));
    // A 45-character name leaves no room for the admission text, so the name takes a line of its
    // own.
    l = LinhasExamePeriodico(longo, idade, 6);
    EXPECT_EQ(l.linhas, (QStringList{longo, u("6 meses após a admissão e após: "), idade}));
    EXPECT_EQ(l.extras, 2);
    // ... and with a short age text, two.
    l = LinhasExamePeriodico(QString(60, QLatin1Char('y')), "anual", 6);
    EXPECT_EQ(l.linhas, (QStringList{QString(60, QLatin1Char('y')), u("6 meses após a admissão e após: anual")}));
    EXPECT_EQ(l.extras, 1);
}

TEST(TextosPlanejamento, DismissalValidities) {
    // With "2", the count and unit code decide the text: "0" days, "1" months, "2" years. With
    // "1", the letter and its count are used only when the flag is true. With "0", nothing prints.
    EXPECT_EQ(ValidadeDemissional("2", 1, "1", false, "", {}), u("1 Mês"));
    EXPECT_EQ(ValidadeDemissional("2", 3, "1", false, "", {}), u("3 Mêses"));
    EXPECT_EQ(ValidadeDemissional("2", 90, "0", false, "", {}), "90 Dias");
    EXPECT_EQ(ValidadeDemissional("2", 1, "2", false, "", {}), "1 Ano");
    EXPECT_EQ(ValidadeDemissional("1", {}, "", true, "A", 2), "2 Anos");
    EXPECT_EQ(ValidadeDemissional("1", {}, "", true, "D", 90), "90 Dias");
    EXPECT_EQ(ValidadeDemissional("1", {}, "", true, "M", 1), u("1 Mês"));
    EXPECT_EQ(ValidadeDemissional("1", {}, "", false, "A", 2), "");
    EXPECT_EQ(ValidadeDemissional("0", 3, "1", true, "A", 2), "");
}

TEST(TextosPlanejamento, RiskTypePrefixes) {
    // Only some risk types have a letter prefix; type "6" has none.
    EXPECT_EQ(PrefixoTipoRisco("1"), "(F) ");
    EXPECT_EQ(PrefixoTipoRisco("5"), "(A) ");
    EXPECT_EQ(PrefixoTipoRisco("6"), "");
    EXPECT_EQ(PrimeiraMaiuscula("RUIDO CONTINUO"), u("Ruido continuo"));
}

}  // namespace
