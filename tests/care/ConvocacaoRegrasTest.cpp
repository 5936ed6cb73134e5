// The due-date rules of the periodic exams, without a window or a data folder: the three intervals, the month
// step, which rule a planned exam takes, the annual report's planned rows and the list's status.
#include <gtest/gtest.h>

#include "care/regras/Convocacao.h"

namespace {

using care::ExameValido;
using care::PeriodicidadeExame;

PeriodicidadeExame faixas() {
    PeriodicidadeExame p;
    p.TConvocacao = QStringLiteral("F");
    p.LimInfIdade = 18;
    p.RepLimInfMeses = 6;
    p.LimSupIdade = 45;
    p.RepInterMeses = 24;
    p.RepSupMeses = 12;
    p.LimTempFuncao = 40;
    p.RepLimInfTempFuncaoM = 36;
    p.RepLimSupTempFuncaoM = 9;
    return p;
}

PeriodicidadeExame tempoFuncao() {
    PeriodicidadeExame p = faixas();
    p.TConvocacao = QStringLiteral("T");
    return p;
}

TEST(ConvocacaoRegras, AgeBandsAtTheirLimits) {
    const struct {
        std::optional<int> idade;
        int meses;
    } casos[] = {{17, 6}, {18, 6}, {19, 24}, {45, 24}, {46, 12}, {std::nullopt, 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idade.value_or(-1));
        EXPECT_EQ(care::CalcVencFaixaEtaria(faixas(), c.idade), c.meses);
        EXPECT_EQ(care::MesesPorIdade(faixas(), c.idade), c.meses);
    }
}

// The time in the function is compared with the age, the limit itself taking the lower interval; without a
// birth date the upper one.
TEST(ConvocacaoRegras, TimeInFunctionComparedWithTheAge) {
    const struct {
        std::optional<int> idade;
        int meses;
    } casos[] = {{39, 36}, {40, 36}, {41, 9}, {std::nullopt, 9}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idade.value_or(-1));
        EXPECT_EQ(care::CalcVencTempoFuncao(tempoFuncao(), c.idade), c.meses);
        EXPECT_EQ(care::MesesPorIdade(tempoFuncao(), c.idade), c.meses);
    }
}

// The interval is a signed 16-bit value: zero and negative intervals are due at once or even earlier.
TEST(ConvocacaoRegras, TheMonthStepKeepsTheDayOrTheMonthsLastDay) {
    const struct {
        QDate base;
        int meses;
        QDate vence;
    } casos[] = {
        {QDate(2025, 8, 31), 6, QDate(2026, 2, 28)},  {QDate(2023, 8, 31), 6, QDate(2024, 2, 29)},
        {QDate(2026, 1, 31), 1, QDate(2026, 2, 28)},  {QDate(2026, 1, 15), 0, QDate(2026, 1, 15)},
        {QDate(2026, 3, 31), -1, QDate(2026, 2, 28)}, {QDate(2026, 5, 10), -12, QDate(2025, 5, 10)},
        {QDate(), 6, QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.meses));
        EXPECT_EQ(care::SomaMeses(c.base, c.meses), c.vence);
    }
    PeriodicidadeExame p;
    p.RepAposAdmissao = -3;
    EXPECT_EQ(care::CalcVencAposAdmissao(p), -3);
    p.RepAposAdmissao = 70000;  // past 16 bits, as the planning's small integer would wrap
    EXPECT_EQ(care::CalcVencAposAdmissao(p), qint16(70000));
}

TEST(ConvocacaoRegras, AgeAtADate) {
    EXPECT_EQ(care::IdadeEm(QDate(2000, 6, 10), QDate(2026, 6, 9)), 25);
    EXPECT_EQ(care::IdadeEm(QDate(2000, 6, 10), QDate(2026, 6, 10)), 26);
    EXPECT_EQ(care::IdadeEm(QDate(), QDate(2026, 6, 10)), std::nullopt);
    EXPECT_EQ(care::IdadeEm(QDate(2027, 1, 1), QDate(2026, 6, 10)), 0);
}

// Which rule a planned exam takes in the convocation, from what, and whether it is due by the period's end.
TEST(ConvocacaoRegras, TheConvocationsRuleAndBase) {
    const QDate fim(2026, 3, 31);
    const QDate admissao(2025, 8, 31);
    PeriodicidadeExame aposAdm = faixas();
    aposAdm.RepAposAdmissao = 6;
    const ExameValido admissional{QDate(2025, 8, 31), QStringLiteral("1"), QStringLiteral("0")};
    const ExameValido periodico{QDate(2025, 8, 31), QStringLiteral("4"), QStringLiteral("1")};
    const struct {
        const char* nome;
        PeriodicidadeExame p;
        std::optional<ExameValido> ultimo;
        QDate adm;
        std::optional<int> idade;
        bool vence, primeiro;
        QDate convoca, ultExame;
        int validade;
    } casos[] = {
        {"time in function from the last exam", tempoFuncao(), periodico, admissao, 30, false, false,
         QDate(2028, 8, 31), QDate(2025, 8, 31), 36},
        {"time in function from the admission", tempoFuncao(), std::nullopt, admissao, 50, false, true,
         QDate(2026, 5, 31), QDate(), 9},
        {"age bands without an after-admission interval", faixas(), periodico, admissao, 17, true, false,
         QDate(2026, 2, 28), QDate(2025, 8, 31), 6},
        {"after admission, no valid exam", aposAdm, std::nullopt, admissao, 30, true, true, QDate(2026, 2, 28), QDate(), 6},
        {"after admission, from the admission exam", aposAdm, admissional, QDate(2025, 1, 1), 30, true, false,
         QDate(2026, 2, 28), QDate(2025, 8, 31), 6},
        {"after admission, another kind: age bands", aposAdm, periodico, admissao, 30, false, false, QDate(2027, 8, 31),
         QDate(2025, 8, 31), 24},
        {"no date to count from", faixas(), std::nullopt, QDate(), 30, true, true, QDate(), QDate(), 24},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const care::ItemConvocacao i = care::AvaliaConvocacao(c.p, c.ultimo, c.adm, c.idade, fim);
        EXPECT_EQ(i.Vence, c.vence);
        EXPECT_EQ(i.PrimeiroExame, c.primeiro);
        EXPECT_EQ(i.DtaConvoca, c.convoca);
        EXPECT_EQ(i.DtaUltExame, c.ultExame);
        EXPECT_EQ(i.Validade, c.validade);
    }
}

// A due date on the period's end is due; the period's start plays no part (overdue exams are convoked).
TEST(ConvocacaoRegras, DueOnTheLastDayAndOverdue) {
    const ExameValido antigo{QDate(2020, 3, 31), QStringLiteral("4"), QString()};
    EXPECT_TRUE(care::AvaliaConvocacao(faixas(), antigo, QDate(), 30, QDate(2022, 3, 31)).Vence);
    EXPECT_FALSE(care::AvaliaConvocacao(faixas(), antigo, QDate(), 30, QDate(2022, 3, 30)).Vence);
    EXPECT_TRUE(care::AvaliaConvocacao(faixas(), antigo, QDate(), 30, QDate(2030, 1, 1)).Vence);
}

// The annual report's planned rows: after a due after-admission row the age-band rule adds one only when it is
// itself due; an exam on or after the admission (or the only one) counts by age bands.
TEST(ConvocacaoRegras, TheAnnualReportsPlannedRows) {
    const QDate limite = care::LimiteRelAnual(QDate(2025, 12, 31));
    EXPECT_EQ(limite, QDate(2027, 1, 1));
    PeriodicidadeExame aposAdm = faixas();
    aposAdm.RepAposAdmissao = 6;
    const QDate admissao(2025, 10, 1);
    const ExameValido antes{QDate(2024, 1, 10), QStringLiteral("4"), QString()};
    const ExameValido depois{QDate(2025, 10, 5), QStringLiteral("1"), QString()};
    const struct {
        const char* nome;
        PeriodicidadeExame p;
        std::optional<ExameValido> ultimo;
        int validos;
        QDate adm;
        int linhas;
    } casos[] = {
        {"after admission due, its age band not", aposAdm, std::nullopt, 0, admissao, 1},
        {"both due", aposAdm, std::nullopt, 0, QDate(2024, 1, 1), 2},
        {"an exam after the admission: age bands", aposAdm, depois, 1, admissao, 0},
        {"the only exam, before the admission", aposAdm, antes, 1, admissao, 1},
        {"two exams before the admission", aposAdm, antes, 2, admissao, 1},
        {"age bands from the last exam", faixas(), antes, 2, admissao, 1},
        {"time in function, not due", tempoFuncao(), depois, 1, admissao, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(care::PlanejadosRelAnual(c.p, c.ultimo, c.validos, c.adm, 30, limite), c.linhas);
    }
}

TEST(ConvocacaoRegras, StatusOfAConvokedExam) {
    const QDate hoje(2026, 3, 10);
    const struct {
        QDate ult, convoca;
        const char* texto;
        bool vermelho;
    } casos[] = {
        {QDate(), QDate(2026, 4, 1), "Não Realizado", false}, {QDate(), QDate(), "Não Realizado", true},
        {QDate(2025, 1, 1), QDate(2026, 3, 9), "Atrasado", true}, {QDate(2025, 1, 1), QDate(2026, 3, 10), "Vencendo", false},
    };
    for (const auto& c : casos) {
        const care::StatusConvocacao s = care::StatusDaConvocacao(c.ult, c.convoca, hoje);
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(s.vermelho, c.vermelho);
    }
}

TEST(ConvocacaoRegras, PercentageOfAbnormalExams) {
    EXPECT_EQ(care::PercentualAnormais(1, 2), QStringLiteral("50,00%"));
    EXPECT_EQ(care::PercentualAnormais(1, 8), QStringLiteral("12,50%"));
    EXPECT_EQ(care::PercentualAnormais(0, 8), QStringLiteral("0%"));
    EXPECT_EQ(care::PercentualAnormais(2, 3), QStringLiteral("66,67%"));
}

}  // namespace
