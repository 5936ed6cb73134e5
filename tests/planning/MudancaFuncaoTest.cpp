// Moving the employees of a function being deactivated: a workplace's sub-located employees with their stays
// ended and new ones opened (one already there kept), or their open stays and history re-pointed (a closed stay
// left); the company's active employees with their current occupation and its history (an earlier occupation
// kept); a row held by another workstation asked about, "No" leaving nothing moved; a key clash ending the move.
#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/regras/MudancaFuncao.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace planejamento_teste;
using planning::LocalFuncao;
using planning::MudancaFuncao;

const QDate MudancaInicioSub(2025, 1, 1), MudancaFim(2026, 3, 31);
constexpr int MudancaMatriz1 = 4, MudancaMatriz2 = 5;

class Mudanca : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        using namespace construtores;
        auto& b = sessao->Banco();
        // Employees 1 (the fixture's), 2 and 3 stay at the open workplace's function; 3's PPP flag is "1".
        for (int f : {2, 3}) {
            criaFuncionario(b, Empresa, {{"CodFunc", f}, {"Nome", QString("SUB %1").arg(f)}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1}});
            construtores::insere(b, "FuncPos", {{"CodCli", Empresa}, {"CodFunc", f}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                                  {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", PostoAberto}, {"CodSetorSub", Setor1},
                                  {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", MudancaInicioSub}, {"GFIP", f == 2 ? "01" : ""},
                                  {"PPP", f == 3 ? "1" : "0"}});
        }
        for (int f : {1, 2, 3})
            historico(f, PostoAberto, Setor1, Funcao1, MudancaInicioSub);
        // An earlier, closed stay of employee 1 in the same function, with its history.
        construtores::insere(b, "FuncPos", {{"CodCli", Empresa}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                              {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", PostoAberto}, {"CodSetorSub", Setor1},
                              {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", QDate(2024, 3, 1)}, {"DtaFinal", QDate(2024, 6, 30)}});
        historico(1, PostoAberto, Setor1, Funcao1, QDate(2024, 3, 1));
        // Employees 4 and 5 work at the company's sector 2, function 2 since 2025, each with two history rows and
        // a stay; 5 held the same function before, from 2020 to 2024.
        for (int f : {MudancaMatriz1, MudancaMatriz2}) {
            criaFuncionario(b, Empresa, {{"CodFunc", f}, {"Nome", QString("MATRIZ %1").arg(f)}, {"CodSetor", Setor2}, {"CodFuncao", Funcao2},
                                         {"DtaInicio", MudancaInicioSub}});
            ocupacao(f, MudancaInicioSub, {});
            construtores::insere(b, "FuncPos", {{"CodCli", Empresa}, {"CodFunc", f}, {"CodPosto", 0}, {"CodSetor", Setor2}, {"CodFuncao", Funcao2},
                                  {"DtaInicio", MudancaInicioSub}, {"CodPostoSub", PostoFechado}, {"CodSetorSub", Setor1},
                                  {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", QDate(2025, 6, 1)}});
        }
        ocupacao(MudancaMatriz2, QDate(2020, 1, 1), QDate(2024, 12, 31));
    }
    void historico(int func, int posto, int setor, int funcao, const QDate& inicio, int linhas = 1) {
        using namespace construtores;
        const Campos chave{{"CodCli", Empresa}, {"CodFunc", func}, {"CodPosto", posto}, {"CodSetor", setor}, {"CodFuncao", funcao},
                           {"DtaInicio", inicio}, {"CodRisco", Risco1}, {"CodAgRisco", Agente1}};
        for (int i = 0; i < linhas; ++i) {
            const QDate ag = inicio.addMonths(i);
            construtores::insere(sessao->Banco(), "HFUNSTFC", junta(chave, {{"DtaInicioAg", ag}}));
            construtores::insere(sessao->Banco(), "HEPIAG", junta(chave, {{"DtaInicioAg", ag}, {"DtaFinal", ag.addDays(20)}, {"CodEPI", 1}}));
        }
    }
    void ocupacao(int func, const QDate& inicio, const QVariant& fim) {
        using namespace construtores;
        construtores::insere(sessao->Banco(), "FuncSTFC", {{"CodCli", Empresa}, {"CodFunc", func}, {"CodPosto", 0}, {"CodSetor", Setor2},
                                             {"CodFuncao", Funcao2}, {"DtaInicio", inicio}, {"DtaFinal", fim}});
        construtores::insere(sessao->Banco(), "HRASTFC", {{"CodCli", Empresa}, {"CodFunc", func}, {"CodPosto", 0}, {"CodSetor", Setor2},
                                            {"CodFuncao", Funcao2}, {"DtaInicio", inicio}, {"Atividades", "SOLDA"}});
        historico(func, 0, Setor2, Funcao2, inicio, 2);
    }
    // Every row the moves may touch, to compare before and after.
    QStringList tudo() {
        QStringList r;
        for (const char* t : {"FuncPos", "HFUNSTFC", "HEPIAG", "FuncSTFC", "HRASTFC"})
            r += linhas(QString("SELECT * FROM %1 ORDER BY CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio").arg(t));
        r += linhas("SELECT CodFunc, CodSetor, CodFuncao FROM FUNCIONA ORDER BY CodFunc");
        // Rows alike in the order's columns come in any order.
        r.sort();
        return r;
    }
    // One move in the company's transaction, undone when it fails.
    void move(LocalFuncao atual, LocalFuncao destino, const std::function<void(MudancaFuncao&)>& passo,
              const planning::TentaMudanca& tenta = [](const QString&) { return false; }) {
        db::Connection& c = sessao->DBConecDBVesk2;
        c.StartTransaction();
        MudancaFuncao m(*sessao, Empresa, atual, destino, tenta);
        try {
            passo(m);
        } catch (...) {
            c.Rollback();
            throw;
        }
        c.Commit();
    }
};

const LocalFuncao MudancaSub{PostoAberto, Setor1, Funcao1}, MudancaDestinoSub{PostoAberto, Setor2, Funcao2};

TEST_F(Mudanca, FinalizingEndsTheStaysAndOpensNewOnesTheNextDay) {
    // Employee 3 already has the new stay.
    construtores::insere(sessao->Banco(), "FuncPos",
                         {{"CodCli", Empresa}, {"CodFunc", 3}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                          {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", PostoAberto}, {"CodSetorSub", Setor2},
                          {"CodFuncaoSub", Funcao2}, {"DtaInicioSub", MudancaFim.addDays(1)}, {"PPP", "0"}});
    move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) {
        EXPECT_EQ(m.QuantidadeSublocados(), 3);
        m.FinalizaSublocacoes(MudancaFim);
    });
    EXPECT_EQ(linhas("SELECT CodFunc, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodPostoSub = 1 AND CodSetorSub = 1 ORDER BY CodFunc, "
                     "DtaInicioSub"),
              (QStringList{"1:2024-03-01:2024-06-30", "1:2025-01-01:2026-03-31", "2:2025-01-01:2026-03-31", "3:2025-01-01:2026-03-31"}));
    EXPECT_EQ(linhas("SELECT CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, DtaInicioSub, DtaFinal, GFIP, PPP FROM FuncPos WHERE "
                     "CodSetorSub = 2 ORDER BY CodFunc"),
              (QStringList{"1:0:1:1:2024-01-01:2026-04-01:-:-:0", "2:0:1:1:2024-01-01:2026-04-01:-:01:0",
                           "3:0:1:1:2024-01-01:2026-04-01:-:-:0"}));
}

TEST_F(Mudanca, WithoutFinalizingTheOpenStaysMoveWithTheirHistory) {
    move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) { m.MoveSublocacoes(); });
    EXPECT_EQ(linhas("SELECT CodFunc, CodSetorSub, CodFuncaoSub, DtaInicioSub FROM FuncPos WHERE CodPostoSub = 1 ORDER BY CodFunc, "
                     "DtaInicioSub"),
              (QStringList{"1:1:1:2024-03-01", "1:2:2:2025-01-01", "2:2:2:2025-01-01", "3:2:2:2025-01-01"}));
    for (const char* t : {"HFUNSTFC", "HEPIAG"})
        EXPECT_EQ(linhas(QString("SELECT CodFunc, CodSetor, CodFuncao, DtaInicio FROM %1 WHERE CodPosto = 1 ORDER BY CodFunc, DtaInicio").arg(t)),
                  (QStringList{"1:1:1:2024-03-01", "1:2:2:2025-01-01", "2:2:2:2025-01-01", "3:2:2:2025-01-01"}))
            << t;
}

// A leaving's record names a stay and the history it wrote there by their keys: what names an open stay moved goes
// with it (the stay it ended, reopened since; its exposure row; an agent's removal kept beside that row; a release's
// stay), so that the undo still finds them; what names the closed stay left, or the occupation, stays as it is.
TEST_F(Mudanca, ALeavingsRecordOfAMovedStayGoesWithIt) {
    const auto item = [this](int func, int nro, const char* tipo, int posto, int setor, int funcao, const QDate& inicio,
                             bool sublocacao) {
        construtores::Campos c{{"CodCli", Empresa}, {"CodFunc", func}, {"NroDeslig", 1}, {"Item", nro}, {"Tipo", tipo}};
        if (sublocacao) {
            c = construtores::junta(c, {{"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                                        {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", posto}, {"CodSetorSub", setor},
                                        {"CodFuncaoSub", funcao}, {"DtaInicioSub", inicio}});
        } else {
            c = construtores::junta(c, {{"CodPosto", posto}, {"CodSetor", setor}, {"CodFuncao", funcao}, {"DtaInicio", inicio},
                                        {"CodRisco", Risco1}, {"CodAgRisco", Agente1}, {"DtaInicioAg", inicio}});
        }
        construtores::insere(sessao->Banco(), "FuncDeslig", c);
    };
    int n = 0;
    for (const char* tipo : {"S", "A", "M"})
        item(2, ++n, tipo, PostoAberto, Setor1, Funcao1, MudancaInicioSub, true);
    for (const char* tipo : {"H", "E", "R"})
        item(2, ++n, tipo, PostoAberto, Setor1, Funcao1, MudancaInicioSub, false);
    // Employee 1's closed stay, and an occupation's row of the same sector and function.
    item(1, 1, "S", PostoAberto, Setor1, Funcao1, QDate(2024, 3, 1), true);
    item(1, 2, "H", PostoAberto, Setor1, Funcao1, QDate(2024, 3, 1), false);
    item(1, 3, "O", 0, Setor1, Funcao1, MudancaInicioSub, false);
    move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) { m.MoveSublocacoes(); });
    EXPECT_EQ(linhas("SELECT CodFunc, Tipo, CodPosto, CodSetor, CodFuncao, CodPostoSub, CodSetorSub, CodFuncaoSub FROM "
                     "FuncDeslig ORDER BY CodFunc, Item"),
              (QStringList{"1:S:0:1:1:1:1:1", "1:H:1:1:1:-:-:-", "1:O:0:1:1:-:-:-", "2:S:0:1:1:1:2:2", "2:A:0:1:1:1:2:2",
                           "2:M:0:1:1:1:2:2", "2:H:1:2:2:-:-:-", "2:E:1:2:2:-:-:-", "2:R:1:2:2:-:-:-"}));
}

TEST_F(Mudanca, TheCompanysEmployeesMoveWithTheirCurrentOccupationOnly) {
    move({0, Setor2, Funcao2}, {0, Setor1, Funcao1}, [](MudancaFuncao& m) {
        EXPECT_EQ(m.QuantidadeAtivos(), 2);
        m.MoveFuncionariosMatriz();
    });
    EXPECT_EQ(linhas("SELECT CodFunc, CodSetor, CodFuncao FROM FUNCIONA WHERE CodFunc IN (4, 5) ORDER BY CodFunc"),
              (QStringList{"4:1:1", "5:1:1"}));
    for (const char* t : {"FuncSTFC", "HRASTFC"})
        EXPECT_EQ(linhas(QString("SELECT CodFunc, CodSetor, CodFuncao, DtaInicio FROM %1 WHERE CodFunc IN (4, 5) ORDER BY CodFunc, DtaInicio")
                             .arg(t)),
                  (QStringList{"4:1:1:2025-01-01", "5:2:2:2020-01-01", "5:1:1:2025-01-01"}))
            << t;
    for (const char* t : {"HFUNSTFC", "HEPIAG"})
        EXPECT_EQ(linhas(QString("SELECT CodFunc, CodSetor, CodFuncao, DtaInicio, count(*) FROM %1 WHERE CodFunc IN (4, 5) GROUP BY CodFunc, "
                                 "CodSetor, CodFuncao, DtaInicio ORDER BY CodFunc, DtaInicio")
                             .arg(t)),
                  (QStringList{"4:1:1:2025-01-01:2", "5:2:2:2020-01-01:2", "5:1:1:2025-01-01:2"}))
            << t;
    EXPECT_EQ(linhas("SELECT CodFunc, CodSetor, CodFuncao, CodPostoSub FROM FuncPos WHERE CodFunc IN (4, 5) ORDER BY CodFunc"),
              (QStringList{"4:1:1:2", "5:1:1:2"}));
}

// A stay held by another workstation: the step's message is asked, "Yes" tries again, "No" undoes everything.
TEST_F(Mudanca, ARowHeldElsewhereIsAskedAboutAndNoLeavesNothingMoved) {
    const QStringList antes = tudo();
    const db::Schema schema = programa::ProgramSchema();
    auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
    auto estadia = std::make_unique<db::Table>(&outra->connection("ConecDBVesk2"));
    estadia->SetTableName("FuncPos");
    estadia->Open();
    ASSERT_TRUE(estadia->Locate("CodFunc;CodPostoSub;DtaInicioSub", {2, PostoAberto, MudancaInicioSub}));
    estadia->Edit();
    QStringList perguntas;
    const auto tenta = [&](const QString& m) {
        perguntas << m;
        return perguntas.size() < 2;
    };
    EXPECT_THROW(move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) { m.MoveSublocacoes(); }, tenta), ui::Abort);
    const QString aviso = u("A T E N Ç Ã O. O sistema não conseguiu alterar todos os funcionários (FUNCPOS), provavelmente existe outro "
                            "usuário alterando algum registro. Aguarde um momento e tente novamente.");
    EXPECT_EQ(perguntas, (QStringList{aviso, aviso}));
    EXPECT_EQ(tudo(), antes);
    perguntas.clear();
    EXPECT_THROW(move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) { m.FinalizaSublocacoes(MudancaFim); }, tenta), ui::Abort);
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(tudo(), antes);
    estadia->Cancel();
    estadia.reset();
    outra.reset();
    move(MudancaSub, MudancaDestinoSub, [](MudancaFuncao& m) { m.MoveSublocacoes(); });
    EXPECT_EQ(conta("FuncPos", "CodSetorSub = 2"), 3);
}

// An employee's occupation already at the destination with the same start: the move ends with the engine's
// message, nothing moved, no question.
TEST_F(Mudanca, AKeyClashEndsTheMoveWithNothingMoved) {
    construtores::insere(sessao->Banco(), "HRASTFC",
                         {{"CodCli", Empresa}, {"CodFunc", MudancaMatriz2}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                          {"DtaInicio", MudancaInicioSub}});
    const QStringList antes = tudo();
    int perguntas = 0;
    EXPECT_THROW(move({0, Setor2, Funcao2}, {0, Setor1, Funcao1}, [](MudancaFuncao& m) { m.MoveFuncionariosMatriz(); },
                      [&](const QString&) { return ++perguntas < 5; }),
                 db::EngineError);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(tudo(), antes);
}

}  // namespace
