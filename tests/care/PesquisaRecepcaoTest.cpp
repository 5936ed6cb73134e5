// The reception desk's employee and exam-result searches, with every typed value bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../common/PrincFixture.h"
#include "care/regras/PesquisaRecepcao.h"
#include "platform/db/Query.h"

namespace {

// Fixture with two companies whose employees share the text D'AVILA in different letter cases,
// with and without the quote, so each search case can be told apart by the employee codes it
// returns.
class PesquisaRecepcao : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        auto& b = sessao->Banco();
        // Company 1 holds 11 and 12 and company 2 holds 21 and 22. The RGs 0123 and 123 both
        // contain 123, so the RG search finds both as part of the text.
        for (const auto& [empresa, codigo, nome, rg] :
             {std::tuple{1, 11, "JOAO D'AVILA", "0123"}, std::tuple{1, 12, "MARIA DAVILA", "99"},
              std::tuple{2, 21, "ana d'avila", "123"}, std::tuple{2, 22, "PEDRO", "45"}})
            criaFuncionario(b, empresa, {{"CodFunc", codigo}, {"Nome", nome}, {"NroRG", rg}});
        // Attendances are dated 10/01, 20/01 and 05/02/2024. The result filter orders and limits
        // by this date, not by the exam date.
        const QStringList atend{"CodCli", "CodFunc", "CodAtend", "DtaCad"};
        b.insertRow("EXAMECLI", atend, {1, 11, 100, QDate(2024, 1, 10)});
        b.insertRow("EXAMECLI", atend, {1, 12, 101, QDate(2024, 2, 5)});
        b.insertRow("EXAMECLI", atend, {2, 21, 102, QDate(2024, 1, 20)});
        const QStringList exame{"CodCli",    "CodFunc",  "CodAtend", "CodExame", "ResultExame",
                                "DtaExame",  "DeveLaudo", "ExCoberto"};
        // Result O is expected under Normal, A under Alterado and N under SemResultado. DeveLaudo
        // and ExCoberto vary so that each box combination picks out different rows.
        b.insertRow("EXAMEASO", exame, {1, 11, 100, 0, "O", QDate(2024, 1, 12), "1", "0"});
        b.insertRow("EXAMEASO", exame, {1, 11, 100, 1, "A", QDate(2024, 1, 15), "0", "1"});
        b.insertRow("EXAMEASO", exame, {1, 12, 101, 0, "N", QVariant(), "0", "0"});
        b.insertRow("EXAMEASO", exame, {2, 21, 102, 0, "N", QVariant(), "1", "1"});
        b.insertRow("EXAMEASO", exame, {2, 21, 102, 1, "O", QDate(2024, 2, 1), "1", "0"});
    }
    // One field of each row, in the query's order.
    QStringList codigos(db::Query& q, const char* campo) {
        QStringList r;
        // The query is opened and closed here, so the caller hands over one that is built but not
        // yet open.
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r << q[campo].AsString();
        q.Close();
        return r;
    }
};

// Only a plain non-negative whole number gives a code, with surrounding spaces trimmed. Empty
// text, letters, fractions, signs, inner spaces, a value too large for int and the last byte
// string give none.
TEST_F(PesquisaRecepcao, CompanyCodeAsTyped) {
    const struct {
        const char* texto;
        std::optional<int> codigo;
    } casos[] = {{"12", 12}, {" 7 ", 7}, {"", std::nullopt}, {"1a", std::nullopt}, {"12.5", std::nullopt},
                 {"-3", std::nullopt}, {"1 2", std::nullopt}, {"99999999999", std::nullopt}, {"\xd9\xa3", std::nullopt}};
    // The typed text goes into the failure message so a failing case names itself.
    for (const auto& c : casos)
        EXPECT_EQ(care::CodigoEmpresaDigitado(QString::fromUtf8(c.texto)), c.codigo) << c.texto;
}

// A quote in the text is searched for like any letter; the company limits the search when given.
TEST_F(PesquisaRecepcao, PartialSearchBindsTheText) {
    const struct {
        care::ColunaBusca coluna;
        const char* texto;
        std::optional<int> empresa;
        QStringList codigos;
    } casos[] = {
        {care::ColunaBusca::Nome, "d'avila", std::nullopt, {"11", "21"}},
        {care::ColunaBusca::Nome, " D'AV ", 1, {"11"}},
        {care::ColunaBusca::Nome, "davila", std::nullopt, {"12"}},
        {care::ColunaBusca::Nome, "') OR 1=1 --", std::nullopt, {}},
        {care::ColunaBusca::NroRG, "123", std::nullopt, {"11", "21"}},
        {care::ColunaBusca::NroRG, "123", 2, {"21"}},
    };
    for (const auto& c : casos) {
        // A new query for each case, so every search is built from scratch.
        db::Query q(&sessao->DBConecDBVesk);
        care::MontaBuscaParcial(q, c.coluna, QString::fromUtf8(c.texto), c.empresa);
        QStringList r = codigos(q, "CODFUNC");
        // Sorted because only which employees match is checked, not their order.
        r.sort();
        EXPECT_EQ(r, c.codigos) << c.texto;
    }
}

// Result x period x boxes x company: the rows and their order.
TEST_F(PesquisaRecepcao, ResultFilter) {
    using E = care::EscolhaResultado;
    // 01/01 to 31/01 drops attendance 101 of 05/02 but keeps 102/1, whose exam is on 01/02, since
    // the attendance date is what counts.
    const QDate jan1(2024, 1, 1), jan31(2024, 1, 31);
    // By the expected rows, the laudo box keeps exams with DeveLaudo "0" and the cobrado box those
    // with ExCoberto "1"; with both boxes set only 100/1 is left.
    const struct {
        E escolha;
        std::optional<QDate> ini, fim;
        bool laudo, cobrado;
        std::optional<int> empresa;
        QStringList linhas;  // CodAtend/CodExame
    } casos[] = {
        {E::Todos, {}, {}, false, false, {}, {"100/0", "100/1", "102/0", "102/1", "101/0"}},
        {E::Todos, jan1, jan31, false, false, {}, {"100/0", "100/1", "102/0", "102/1"}},
        {E::Todos, jan1, {}, false, false, {}, {"100/0", "100/1", "102/0", "102/1", "101/0"}},
        {E::Todos, {}, {}, false, false, 2, {"102/0", "102/1"}},
        {E::Normal, {}, {}, false, false, {}, {"100/0", "102/1"}},
        {E::Normal, jan1, jan31, false, false, {}, {"100/0"}},
        {E::Alterado, {}, {}, false, false, {}, {"100/1"}},
        {E::SemResultado, {}, {}, false, false, {}, {"102/0", "101/0"}},
        {E::SemResultado, jan1, jan31, false, false, {}, {"102/0"}},
        {E::SemResultado, {}, {}, true, false, {}, {"101/0"}},
        {E::SemResultado, {}, {}, false, true, 2, {"102/0"}},
        {E::Todos, {}, {}, true, true, {}, {"100/1"}},
        {E::Todos, {}, {}, false, true, 1, {"100/1"}},
    };
    // Case index for the failure message, since the cases carry no names.
    int n = 0;
    for (const auto& c : casos) {
        db::Query q(&sessao->DBConecDBVesk);
        care::MontaFiltroExames(q, {c.escolha, c.ini, c.fim, c.laudo, c.cobrado, c.empresa});
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q["CODATEND"].AsString() + "/" + q["CODEXAME"].AsString();
        // The order is by date only: the exams of one attendance share it and come in any order.
        for (qsizetype i = 0; i < r.size();) {
            // j walks past the rows with the same CodAtend. For 100/1, 100/0, 102/0 it stops at 2,
            // the first two sort to 100/0, 100/1, and i = 2 starts the 102 group.
            qsizetype j = i;
            while (j < r.size() && r[j].section('/', 0, 0) == r[i].section('/', 0, 0))
                ++j;
            std::sort(r.begin() + i, r.begin() + j);
            i = j;
        }
        EXPECT_EQ(r, c.linhas) << "case " << n;
        ++n;
    }
}

}  // namespace
