// The employee rules that need no window: the RG check over every company, the telephone mask, the GFIP
// codes, the dates of an occupation and the days of an exposure no history row states yet.
#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "registers/regras/DiasExposicao.h"
#include "registers/regras/FuncionaRegras.h"

#include <QDate>
#include "common/Utf8.h"

namespace registers {
// Lets gtest print a DiasExposicao in failures as "dd/MM/yyyy a dd/MM/yyyy". Being in namespace
// registers, it is found through ADL. An invalid date prints as nothing, e.g. "01/01/2025 a " for
// an open end.
void PrintTo(const DiasExposicao& d, std::ostream* os) {
    *os << d.inicio.toString("dd/MM/yyyy").toStdString() << " a " << d.fim.toString("dd/MM/yyyy").toStdString();
}
}  // namespace registers

namespace {

using registers::OcupacaoEmGravacao;
using registers::PeriodoOcupacao;
using registers::SituacaoRG;

using common::u;
// Takes the day first and the year defaults to 2025: d(1, 7, 2024) is 1 July 2024, and d(28, 2) is
// 28 February 2025.
QDate d(int dia, int mes, int ano = 2025) { return QDate(ano, mes, dia); }

class RG : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        // RG "111": dismissed at company 2, active at company 3 (the index's first row is the dismissed one);
        // "222": dismissed only; "333": in company 1 itself (employee 10).
        const std::tuple<int, int, const char*, const char*> linhas[] = {
            {2, 20, "111", "1"}, {3, 30, "111", "0"}, {2, 21, "222", "1"}, {4, 40, "222", "1"}, {1, 10, "333", "0"}};
        for (const auto& [cli, func, rg, status] : linhas)
            sessao->Banco().insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"},
                                      {cli, func, QString("F%1").arg(func), rg, status});
    }
};

// An active row anywhere outranks dismissed ones: "111" gives AtivoEmOutra at company 3 even
// though company 2's row comes first. When every match is dismissed, as with "222", the first
// company (2) is reported. The asking employee's own row is skipped, and an empty RG returns Livre
// with company 0.
TEST_F(RG, EveryRowOfTheRGCountsAndAnActiveOneAnywhereRefuses) {
    struct Caso {
        const char* nome;
        int cli, func;
        const char* rg;
        SituacaoRG::Tipo tipo;
        int empresa;
    } casos[] = {
        {"active elsewhere behind a dismissed first row", 1, 99, "111", SituacaoRG::AtivoEmOutra, 3},
        {"dismissed only: the first company asks", 1, 99, "222", SituacaoRG::DemitidoEmOutra, 2},
        {"same company", 1, 99, "333", SituacaoRG::NestaEmpresa, 1},
        {"the employee's own row is no match", 1, 10, "333", SituacaoRG::Livre, 0},
        {"unknown", 1, 99, "999", SituacaoRG::Livre, 0},
        {"empty is not checked", 1, 99, "", SituacaoRG::Livre, 0},
        {"the active holder's own company refuses as 'this company'", 3, 99, "111", SituacaoRG::NestaEmpresa, 3},
    };
    for (const Caso& c : casos) {
        const SituacaoRG s = registers::SituacaoDoRG(sessao->Banco(), c.cli, c.func, c.rg);
        EXPECT_EQ(s.tipo, c.tipo) << c.nome;
        EXPECT_EQ(s.codCli, c.empresa) << c.nome;
    }
}


// The pairs map a combo index to its code. Only non-empty codes are checked back through
// IndiceDoGFIP, so indexes 0 and 6 are never round-tripped. -1 and 12 fall outside the 12 lines
// and give "", and an empty code gives -1.
TEST(FuncionaRegras, GfipCodesAndComboLines) {
    const std::pair<int, const char*> casos[] = {{0, ""},   {1, "00"}, {5, "04"}, {6, ""},  {7, "05"},
                                                 {10, "08"}, {11, "99"}, {-1, ""}, {12, ""}};
    for (const auto& [indice, codigo] : casos) {
        EXPECT_EQ(registers::GFIPDoIndice(indice), codigo) << indice;
        if (*codigo) {
            EXPECT_EQ(registers::IndiceDoGFIP(codigo), indice) << codigo;
        }
    }
    EXPECT_EQ(registers::IndiceDoGFIP(""), -1);
    EXPECT_EQ(registers::ItensGFIP().size(), 12);
    EXPECT_TRUE(registers::ItensGFIP().at(7).startsWith("05 - "));
}

// The employee of the cases: occupations 01/01-30/06 and 01/07-31/12/2024 ended, one open since 01/01/2025.
QList<PeriodoOcupacao> historico(bool comAberta = true) {
    QList<PeriodoOcupacao> p{{d(1, 1, 2024), d(30, 6, 2024)}, {d(1, 7, 2024), d(31, 12, 2024)}};
    if (comAberta)
        p.append({d(1, 1), {}});
    return p;
}

TEST(FuncionaRegras, OccupationDatesRefusedWithTheirMessageAndField) {
    // Fixed at 10/03/2025, so "tomorrow" is 11/03/2025 and the check doesn't depend on the real
    // clock.
    const QDate hoje = d(10, 3);
    const QString anterior = u("a Data de Inicio não pode ser menor que a Data Final da Ocupação anterior (31/12/2024).");
    struct Caso {
        const char* nome;
        OcupacaoEmGravacao o;
        QString mensagem;  // empty: accepted
        bool naFinal;
    } casos[] = {
        {"new, after the previous end", {d(2, 1), {}, true, false, {}, false, historico(false)}, {}, false},
        {"new, on the previous end's day", {d(31, 12, 2024), {}, true, false, {}, false, historico(false)}, {}, false},
        {"new, before the previous end", {d(30, 12, 2024), {}, true, false, {}, false, historico(false)}, anterior,
         false},
        {"new, tomorrow", {d(11, 3), {}, true, false, {}, false, historico(false)},
         u("a Data de Inicio não pode ser maior que a data do sistema (data de hoje)."), false},
        {"retroactive, in a gap before the history", {d(1, 1, 2023), d(31, 12, 2023), true, true, d(1, 1), false,
                                                       historico()},
         {}, false},
        {"retroactive, ending on the first start", {d(1, 6, 2023), d(1, 1, 2024), true, true, d(1, 1), false,
                                                     historico()},
         {}, false},
        {"retroactive, overlapping an ended one",
         {d(1, 6, 2023), d(2, 1, 2024), true, true, d(1, 1), false, historico()},
         u("operação abortada. O período informado coincide com o da Ocupação de 01/01/2024 a 30/06/2024."), false},
        {"retroactive, starting on the open one's start", {d(1, 1), d(1, 1), true, true, d(1, 1), false, historico()},
         u("a Data de Inicio não pode ser igual ou maior que a Data de Inicio da Ocupação em Aberto (01/01/2025)."),
         false},
        {"retroactive, ending after the open one's start",
         {d(1, 12, 2024), d(2, 1), true, true, d(1, 1), false, historico()},
         u("a Data Final não pode ser maior que a Data de Inicio da Ocupação em Aberto (01/01/2025)."), true},
        {"retroactive, without an end", {d(1, 1, 2023), {}, true, true, d(1, 1), false, historico()},
         u("é obrigatório o preenchimento da Data Final."), true},
        {"retroactive, ending before it starts", {d(1, 1, 2023), d(1, 12, 2022), true, true, d(1, 1), false,
                                                   historico()},
         u("a Data Final da Ocupação não pode ser menor que a Data do Inicio."), true},
        {"ending the open one before its start", {d(1, 1), d(31, 12, 2024), false, false, {}, false, historico(false)},
         u("a Data Final da Ocupação não pode ser menor que a Data do Inicio."), true},
        {"ending the open one", {d(1, 1), d(28, 2), false, false, {}, false, historico(false)}, {}, false},
        {"catalog mode: an old end moved into the next one",
         {d(1, 1, 2024), d(15, 7, 2024), false, false, {}, true, {{d(1, 7, 2024), d(31, 12, 2024)}}},
         u("operação abortada. O período informado coincide com o da Ocupação de 01/07/2024 a 31/12/2024."), true},
        {"catalog mode: an old end moved onto the next one's start",
         {d(1, 1, 2024), d(1, 7, 2024), false, false, {}, true, {{d(1, 7, 2024), d(31, 12, 2024)}}},
         {}, false},
    };
    // An empty expected message means the result must be an empty optional; if it isn't, the
    // failure prints the message that came back.
    for (const Caso& c : casos) {
        const auto r = registers::VerificaDatasOcupacao(c.o, hoje);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << c.nome << ": " << (r ? r->mensagem.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r->naDataFinal, c.naFinal) << c.nome;
    }
}

}  // namespace

namespace {

// The arguments are the exposure start and end, the occupation start ini, the period end, and
// whether the check is for a stay at a workplace. An invalid period end (the open occupation)
// lifts the upper bound, and an end equal to the period end is accepted.
TEST(FuncionaRegras, ExposureDatesInsideTheirPeriod) {
    const QDate ini(2025, 1, 1), fim(2025, 6, 30);
    struct Caso {
        const char* nome;
        QDate inicio, final_;
        QDate periodoFim;
        bool sub;
        const char* mensagem;
        bool naFinal;
    } casos[] = {
        {"inside", QDate(2025, 2, 1), QDate(2025, 3, 1), fim, false, "", false},
        {"ending on the occupation's end", QDate(2025, 2, 1), fim, fim, false, "", false},
        {"open occupation", QDate(2025, 2, 1), QDate(2026, 3, 1), {}, false, "", false},
        {"no start", {}, fim, fim, false, "é obrigatório o preenchimento da Data Inicial.", false},
        {"no end", ini, {}, fim, false, "é obrigatório o preenchimento da Data Final.", true},
        {"ending the day it starts", ini, ini, fim, false,
         "a Data Final não pode ser igual ou menor que a Data do Inicio de Exposição.", true},
        {"before the occupation", QDate(2024, 12, 31), fim, fim, false,
         "a Data do Inicio da Exposição não pode ser menor que a Data do Inicio na Ocupação.", false},
        {"after the occupation", ini, QDate(2025, 7, 1), fim, false,
         "a Data Final da Exposição não pode ser maior que a Data Final na Ocupação.", true},
        {"before the stay", QDate(2024, 12, 31), fim, fim, true,
         "a Data do Inicio da Exposição não pode ser menor que a Data do Inicio no Posto de Trabalho.", false},
        {"after the stay", ini, QDate(2025, 7, 1), fim, true,
         "a Data Final da Exposição não pode ser maior que a Data Final da Permanência no Posto de Trabalho.", true},
    };
    for (const Caso& c : casos) {
        const auto r = registers::ValidaDatasExposicao(c.inicio, c.final_, ini, c.periodoFim, c.sub);
        if (!*c.mensagem) {
            EXPECT_FALSE(r.has_value()) << c.nome;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r->naDataFinal, c.naFinal) << c.nome;
    }
}

// The days of an agent's exposure in one period that no history row there states, each stretch once.
TEST(FuncionaRegras, DaysNoHistoryRowCovers) {
    using registers::DiasExposicao;
    using Dias = QList<DiasExposicao>;
    // An invalid date stands for an open end, both for a period and for a row.
    const QDate aberto;
    const struct {
        const char* nome;
        DiasExposicao periodo;
        Dias linhas;
        Dias descobertos;
    } casos[] = {
        {"no row: all of it", {d(1, 1), d(31, 12)}, {}, {{d(1, 1), d(31, 12)}}},
        {"a row before and one after: all of it", {d(1, 3), d(30, 6)},
         {{d(1, 1), d(28, 2)}, {d(1, 7), d(31, 12)}}, {{d(1, 3), d(30, 6)}}},
        {"a row over all of it: none", {d(1, 6), d(27, 2, 2026)}, {{d(1, 6), d(31, 12, 2026)}}, {}},
        {"a row from the same start to an earlier end: the days after it", {d(1, 6), d(27, 2, 2027)},
         {{d(1, 6), d(31, 12, 2026)}}, {{d(1, 1, 2027), d(27, 2, 2027)}}},
        {"planned again from an older survey: the days before the row", {d(1, 1), d(27, 2, 2026)},
         {{d(1, 6), d(31, 12, 2026)}}, {{d(1, 1), d(31, 5)}}},
        {"a row in the middle: before and after it", {d(1, 1), d(31, 12)}, {{d(1, 3), d(31, 5)}},
         {{d(1, 1), d(28, 2)}, {d(1, 6), d(31, 12)}}},
        {"rows meeting and overlapping, out of order", {d(1, 1), d(31, 12)},
         {{d(1, 8), d(30, 9)}, {d(1, 3), d(31, 5)}, {d(15, 5), d(30, 6)}, {d(1, 7), d(31, 7)}},
         {{d(1, 1), d(28, 2)}, {d(1, 10), d(31, 12)}}},
        {"sharing the period's last day", {d(1, 1), d(31, 12)}, {{d(31, 12), d(31, 1, 2026)}}, {{d(1, 1), d(30, 12)}}},
        {"a period with no end: the days after the last row run on", {d(1, 1), aberto}, {{d(1, 3), d(31, 5)}},
         {{d(1, 1), d(28, 2)}, {d(1, 6), aberto}}},
        {"a row with no end covers every day after its start", {d(1, 1), aberto}, {{d(1, 3), aberto}},
         {{d(1, 1), d(28, 2)}}},
        {"a row ending before its start covers its start alone", {d(1, 1), d(31, 1)}, {{d(10, 1), d(5, 1)}},
         {{d(1, 1), d(9, 1)}, {d(11, 1), d(31, 1)}}},
        {"a row with no start covers nothing", {d(1, 1), d(31, 1)}, {{QDate(), d(31, 1)}}, {{d(1, 1), d(31, 1)}}},
        {"a period ending before it starts has no days", {d(1, 2), d(31, 1)}, {}, {}},
        {"a period with no start has no days", {QDate(), d(31, 1)}, {}, {}},
    };
    // In the out-of-order case, 01/03-31/05, 15/05-30/06, 01/07-31/07 and 01/08-30/09 merge into
    // 01/03-30/09 because touching days join, which leaves 01/01-28/02 and 01/10-31/12. A row from
    // 10/01 to 05/01 covers 10/01 only.
    for (const auto& c : casos)
        EXPECT_EQ(registers::DiasDescobertos(c.periodo, c.linhas), c.descobertos) << c.nome;
}

// What the history's writer adds for an agent in a period up to an end: from the later of the period's start and the
// survey, the days no row states, a day alone among them (each day of the exposure stated once, none lost).
TEST(FuncionaRegras, RowsTheHistorysWriterAdds) {
    using registers::DiasExposicao;
    using Dias = QList<DiasExposicao>;
    const QDate nenhuma;
    // InicioExposicao returns the later of the period start and the survey date. An invalid survey
    // date gives the period start.
    EXPECT_EQ(registers::InicioExposicao(d(1, 3), d(1, 6)), d(1, 6));
    EXPECT_EQ(registers::InicioExposicao(d(1, 3), d(1, 1)), d(1, 3));
    EXPECT_EQ(registers::InicioExposicao(d(1, 3), nenhuma), d(1, 3));
    const struct {
        const char* nome;
        DiasExposicao periodo;
        Dias linhas;
        Dias gravados;
    } casos[] = {
        {"no row: one row", {d(1, 1), d(31, 12)}, {}, {{d(1, 1), d(31, 12)}}},
        {"around a row: two rows", {d(1, 1), d(31, 12)}, {{d(1, 3), d(31, 5)}}, {{d(1, 1), d(28, 2)}, {d(1, 6), d(31, 12)}}},
        {"a day alone before a row: a row of its own", {d(1, 1), d(31, 12)}, {{d(2, 1), d(30, 6)}},
         {{d(1, 1), d(1, 1)}, {d(1, 7), d(31, 12)}}},
        {"a day alone after a row: a row of one day", {d(1, 1), d(31, 12)}, {{d(1, 1), d(30, 12)}}, {{d(31, 12), d(31, 12)}}},
        {"one day to write: a row of it", {d(31, 12), d(31, 12)}, {}, {{d(31, 12), d(31, 12)}}},
        {"every day stated: none", {d(1, 1), d(31, 12)}, {{d(1, 1), d(31, 12)}}, {}},
        {"no end: none", {d(1, 1), nenhuma}, {}, {}},
    };
    // Unlike DiasDescobertos, a period with no end gives no rows here, where DiasDescobertos
    // returns an open stretch. A single uncovered day still becomes its own row, e.g. 01/01-01/01
    // before a row that starts on 02/01.
    for (const auto& c : casos)
        EXPECT_EQ(registers::DiasAGravar(c.periodo, c.linhas), c.gravados) << c.nome;
}

}  // namespace
