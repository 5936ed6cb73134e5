// The convocation's work table and the annual report's, filled as the window fills them, on a small company:
// one exam planned at the head office and at a sub-location, a dismissed employee whose sub-location stayed
// open, an employee without occupation, one without admission date, a company without active workplaces.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ConvocacaoFixture.h"
#include "care/regras/Convocacao.h"
#include "care/regras/GeraConvocacao.h"
#include "platform/db/Query.h"

namespace {

class ConvocacaoGeracao : public ConvocacaoFixture {};

TEST_F(ConvocacaoGeracao, TheExamsDueOfACompanyWithAWorkplace) {
    const QString t = trabalho("cf_");
    const care::ContadoresConvocacao n = care::CriaTabelaConvocacao(sessao->Banco(), t, 1, QDate(2026, 3, 31));
    EXPECT_EQ(linhasConvocacao(t),
              QStringList({
                  "1|0|0|2025-01-10|2026-01-10|12|1|1",  // a year after her last clinical exam
                  "1|5|0||2021-01-01|12||1",             // only "N" results: never done, counted from the admission
                  "2|5|0|2024-02-15|2025-02-15|12|0|1",  // the head office's row kept; a report still owed
                  "2|6|1||2020-01-01|12||1",             // planned only at his sub-location
                  "4|0|0||||1|0",                        // no occupation: the clinical exam
                  "5|0|0|||6||1",                        // no admission date and no exam: due, no date
                  "5|5|0|||6||1",
                  "6|0|0||2025-01-01|12||1",             // no occupation start: one clinical row only
                  "6|5|0||2025-01-01|12||1",
              }));
    EXPECT_EQ(n.Lidos, 12);
    EXPECT_EQ(n.Clinicos, 4);
    EXPECT_EQ(n.Complementares, 5);
    EXPECT_EQ(n.Total(), 9);
}

TEST_F(ConvocacaoGeracao, ACompanyWithoutActiveWorkplacesIgnoresSubLocations) {
    const QString t = trabalho("cf_");
    const care::ContadoresConvocacao n = care::CriaTabelaConvocacao(sessao->Banco(), t, 2, QDate(2026, 3, 31));
    EXPECT_EQ(linhasConvocacao(t), QStringList({"7|0|0||2020-01-01|12||1", "7|5|0||2020-01-01|12||1"}));
    EXPECT_EQ(n.Lidos, 2);
}

// A failure half-way (here after the first part's rows were written) leaves the table empty, as made.
TEST_F(ConvocacaoGeracao, AFailureLeavesTheTableEmpty) {
    const QString t = trabalho("cf_");
    const auto falhaNaSegunda = [partes = 0](qint64, qint64) mutable {
        if (++partes == 2)
            throw std::runtime_error("falha");
    };
    EXPECT_ANY_THROW(care::CriaTabelaConvocacao(sessao->Banco(), t, 1, QDate(2026, 3, 31), falhaNaSegunda, 1));
    EXPECT_TRUE(linhasConvocacao(t).isEmpty());
}

// The employees are read a few at a time: where the parts end changes no row and no counter.
TEST_F(ConvocacaoGeracao, TheSameRowsWhereverThePartsEnd) {
    const care::ContadoresConvocacao todos = care::CriaTabelaConvocacao(sessao->Banco(), trabalho("cf_"), 1, QDate(2026, 3, 31));
    const QStringList linhas = linhasConvocacao(nome_);
    ASSERT_EQ(linhas.size(), 9);
    for (int porParte : {1, 2, 3}) {
        SCOPED_TRACE(porParte);
        const QString t = trabalho("cf_");
        const care::ContadoresConvocacao n =
            care::CriaTabelaConvocacao(sessao->Banco(), t, 1, QDate(2026, 3, 31), {}, porParte);
        EXPECT_EQ(linhasConvocacao(t), linhas);
        EXPECT_EQ(n.Lidos, todos.Lidos);
        EXPECT_EQ(n.Clinicos, todos.Clinicos);
        EXPECT_EQ(n.Complementares, todos.Complementares);
    }
}

class RelAnualGeracao : public ConvocacaoFixture {
protected:
    void SetUp() override {
        ConvocacaoFixture::SetUp();
        exame(1, 6, 10, 5, "2025-03-01", "A", "1", "4");       // Fabio: an abnormal audiometry
        exame(1, 1, 11, 5, "2025-04-01", "O", "1", "4");       // Ana: a normal one
        exame(1, 5, 12, 6, "2025-05-01", "O", "1", "4", "1");  // left out of the annual report
        exame(1, 6, 13, 0, "2025-02-01", "O", "1", "1");       // Fabio's clinical exam, as an admission
    }
    // Per sector, origin, kind and exam: the rows of `ra_`.
    QStringList contagens(const QString& t) {
        QStringList l;
        for (const auto& r : sessao->Banco()
                                 .select("SELECT CodSetor, Origem, TipoExVovezedezir, CodExame, ResultExame, count(*) FROM \"" +
                                         t + "\" GROUP BY CodSetor, Origem, TipoExVovezedezir, CodExame, ResultExame "
                                             "ORDER BY CodSetor, Origem, TipoExVovezedezir, CodExame, ResultExame")
                                 .rows) {
            QStringList c;
            for (const QVariant& v : r)
                c << v.toString();
            l << c.join('|');
        }
        return l;
    }
    // The lines the generation counted as it wrote, as `contagens` gives the table's.
    static QStringList linhasContadas(const care::RelAnualGerado& g) {
        QStringList l;
        for (const care::LinhaRelAnual& r : g.Linhas)
            l << QStringList{r.CodSetor.toString(), r.Origem, r.TipoExVovezedezir.toString(), QString::number(r.CodExame),
                             r.ResultExame.toString(), QString::number(r.Qtde)}
                     .join('|');
        l.sort();
        return l;
    }
    static QStringList ordenadas(QStringList l) {
        l.sort();
        return l;
    }
};

// Performed exams of the period as they are ("N" and those left out of the report not counted); planned ones
// from the head office's planning only, up to a year and a day after the period.
TEST_F(RelAnualGeracao, PerformedAndPlannedExams) {
    planeja(1, 2, 10, 20, 0);  // a workplace planning the head office's sector and function: not counted again
    const QString t = trabalho("ra_");
    const care::RelAnualGerado g = care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_EQ(g.Planejados, 6);
    EXPECT_EQ(linhasContadas(g), ordenadas(contagens(t)));
    EXPECT_EQ(contagens(t), QStringList({
                                "10|0|1|0|O|1",  // Fabio's admission
                                "10|0|4|0|O|2",  // Ana, Bruno
                                "10|0|4|5|A|1",
                                "10|0|4|5|O|1",
                                "10|1|4|0|P|3",
                                "10|1|4|5|P|3",
                            }));
}

TEST_F(RelAnualGeracao, TheSameRowsWhereverThePartsEnd) {
    const care::RelAnualGerado todos =
        care::CriaTabelaRelAnual(sessao->Banco(), trabalho("ra_"), 1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    const QStringList linhas = contagens(nome_);
    ASSERT_EQ(linhas.size(), 6);
    for (int porParte : {1, 2}) {
        SCOPED_TRACE(porParte);
        const QString t = trabalho("ra_");
        const care::RelAnualGerado g =
            care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31), {}, porParte);
        EXPECT_EQ(g.Planejados, todos.Planejados);
        EXPECT_EQ(contagens(t), linhas);
        EXPECT_EQ(linhasContadas(g), ordenadas(linhas));
    }
}

// The lines counted as the rows are written are the table's, line by line: an exam performed in an attendance
// without sector, another sector's, an exam without kind or result, and a sector planned the same exam over
// several parts of employees.
TEST_F(RelAnualGeracao, TheLinesCountedAreTheTablesRowsCounted) {
    exame(1, 2, 14, 5, "2025-07-01", "O", "1", "4", "0", QVariant());
    exame(1, 2, 15, 0, "2025-08-01", "A", "1", "5", "0", 11);
    exame(1, 4, 16, 5, "2025-09-01", QString(), "1", QString(), "0", 11);
    for (int porParte : {1, 2000}) {
        SCOPED_TRACE(porParte);
        const QString t = trabalho("ra_");
        const care::RelAnualGerado g =
            care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31), {}, porParte);
        const QStringList tabela = ordenadas(contagens(t));
        EXPECT_EQ(linhasContadas(g), tabela);
        EXPECT_TRUE(tabela.contains("|0|4|5|O|1"));  // no sector
        EXPECT_TRUE(tabela.contains("11|0|5|0|A|1"));
        EXPECT_TRUE(tabela.contains("11|0||5||1"));
        int planejados = 0;
        for (const care::LinhaRelAnual& l : g.Linhas)
            planejados += l.Origem == "1" ? l.Qtde : 0;
        EXPECT_EQ(planejados, g.Planejados);
    }
}

// A planned exam due only after the period's end but within the next 366 days counts; one day later it does not.
TEST_F(RelAnualGeracao, TheNextYearEndsAYearAndADayAfterThePeriod) {
    sessao->Banco().exec("DELETE FROM PEREXAMP WHERE CodExame <> 5 OR CodPosto <> 0");
    sessao->Banco().exec("DELETE FROM EXAMEASO WHERE CodExame = 5");
    sessao->Banco().exec("DELETE FROM FUNCIONA WHERE CodFunc <> 1");
    // Ana's audiometry, a year before the limit date (31/12/2025 + 366 days = 01/01/2027).
    exame(1, 1, 20, 5, "2026-01-01", "O", "1", "4");
    const QString t = trabalho("ra_");
    EXPECT_EQ(care::CriaTabelaRelAnual(sessao->Banco(), t, 1, QDate(2025, 1, 1), QDate(2025, 12, 31)).Planejados, 1);
    sessao->Banco().exec("UPDATE EXAMEASO SET DtaExame = '2026-01-02' WHERE CodAtend = 20");
    const QString t2 = trabalho("ra_");
    EXPECT_EQ(care::CriaTabelaRelAnual(sessao->Banco(), t2, 1, QDate(2025, 1, 1), QDate(2025, 12, 31)).Planejados, 0);
}

// The employees counted: admitted by the period's end and not dismissed before its start; by sex and by age at
// the limit date (turning 18 within it counts as an adult).
TEST_F(RelAnualGeracao, EmployeesBySexAndAge) {
    auto& b = sessao->Banco();
    b.exec("UPDATE FUNCIONA SET DtaDem = '2026-02-01' WHERE CodFunc = 3");
    funcionario(1, 8, "HUGO", "2008-12-31", "2025-06-01", 10, 20, "2025-06-01");  // 18 on 31/12/2026
    funcionario(1, 9, "IVO", "2009-01-02", "2025-06-01", 10, 20, "2025-06-01");   // 17 at the limit date
    funcionario(1, 10, "JOAO", "1990-01-01", "2020-01-01", 10, 20, "2020-01-01", "1");
    b.exec("UPDATE FUNCIONA SET DtaDem = '2024-12-31' WHERE CodFunc = 10");  // dismissed before the period
    EXPECT_EQ(care::ContaFuncionariosRelAnual(b, 1, QDate(2025, 1, 1), QDate(2025, 12, 31)), 7);
    db::Query q(&sessao->DBConecDBVesk);
    care::ConsultaFuncionariosRelAnual(q, 1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    q.Open();
    int linhas = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++linhas;
    EXPECT_EQ(linhas, 7);  // the company form's query: the same employees
    const care::FuncionariosRelAnual f = care::ContaSexoIdade(b, 1, QDate(2025, 1, 1), QDate(2025, 12, 31),
                                                              care::LimiteRelAnual(QDate(2025, 12, 31)));
    // Odd codes are women: Ana (1), Carla (3), Ivo (9, minor); men: Bruno (2), Diego (4), Fabio (6), Hugo (8).
    EXPECT_EQ(f.FemininoMaiores, 2);
    EXPECT_EQ(f.FemininoMenores, 1);
    EXPECT_EQ(f.MasculinoMaiores, 4);
    EXPECT_EQ(f.MasculinoMenores, 0);
}

// A minor is under 18 at the limit date (the period's end + 366 days), by the age rule: turning 18 on that day
// is an adult, a day later a minor, a birthday on 29 February reached on 1 March in a common year; no birth
// date is an adult; a birth after the limit date a minor.
TEST_F(RelAnualGeracao, TheAgeAtTheLimitDateDecidesWhoIsAMinor) {
    const struct {
        const char* fim;
        QVariant nasc;
        bool menor;
    } casos[] = {
        {"2025-12-31", "2009-01-01", false}, {"2025-12-31", "2009-01-02", true}, {"2025-12-31", QVariant(), false},
        {"2025-12-31", "2027-06-01", true},  {"2025-02-27", "2008-02-29", true}, {"2025-02-28", "2008-02-29", false},
        {"2023-02-28", "2006-02-28", false}, {"2023-02-28", "2006-03-01", true},
    };
    auto& b = sessao->Banco();
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.fim, c.nasc.toString()).toStdString());
        const QDate fim = QDate::fromString(c.fim, Qt::ISODate);
        const auto conta = [&] {
            return care::ContaSexoIdade(b, 1, QDate(2020, 1, 1), fim, care::LimiteRelAnual(fim));
        };
        const care::FuncionariosRelAnual antes = conta();
        funcionario(1, 100, "CASO", c.nasc, "2020-01-01", 10, 20, "2020-01-01");  // even: a man
        const care::FuncionariosRelAnual depois = conta();
        b.exec("DELETE FROM FUNCIONA WHERE CodFunc = 100");
        EXPECT_EQ(depois.MasculinoMenores - antes.MasculinoMenores, c.menor ? 1 : 0);
        EXPECT_EQ(depois.MasculinoMaiores - antes.MasculinoMaiores, c.menor ? 0 : 1);
        EXPECT_EQ(depois.FemininoMenores + depois.FemininoMaiores, antes.FemininoMenores + antes.FemininoMaiores);
    }
}

}  // namespace
