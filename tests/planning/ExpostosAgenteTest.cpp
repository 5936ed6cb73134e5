// The exposed employees an agent's removal with history is asked about, against the list read when it is
// confirmed: what changed, named as the clerk knows each employee; and what another workstation still holds of them.
#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/ExpostosAgente.h"
#include "planning/regras/ExpostosSeguros.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"

namespace {

using namespace planejamento_teste;

class ExpostosAgente : public PlanejamentoFixture {
protected:
    QList<planning::PeriodoExposicao> expostos(const planning::ChavePlanejamento& c) {
        planning::AbreExpostosFuncao(*sessao, c);
        return planning::ExpostosDaLista(sessao->Planejamento().QryPlanejAux, c.CodPosto != 0);
    }
};

// In the company the exposed are the function's active employees; in a workplace its open stays counted for the PPP.
// Each change between the two readings is named once; the same list names nothing.
TEST_F(ExpostosAgente, EachChangeIsNamedAsTheClerkKnowsIt) {
    struct Caso {
        const char* nome;
        int posto;
        const char* mudanca;  // the statement another workstation's change comes to
        QStringList nomeados;
    };
    const Caso casos[] = {
        {"company: nothing changed", 0, nullptr, {}},
        {"company: JOAO dismissed", 0, "UPDATE FUNCIONA SET Status = '1' WHERE CodFunc = 1", {u("JOAO (não está mais ativo)")}},
        {"company: JOAO moved", 0, "UPDATE FUNCIONA SET CodFuncao = 2 WHERE CodFunc = 1", {u("JOAO (mudou de Função)")}},
        {"company: JOAO's start corrected", 0, "UPDATE FUNCIONA SET DtaInicio = '2024-03-01' WHERE CodFunc = 1",
         {u("JOAO (início alterado de 01/01/2024 para 01/03/2024)")}},
        {"company: JOAO deleted", 0, "DELETE FROM FUNCIONA WHERE CodFunc = 1", {u("Funcionário 1 (excluído)")}},
        {"company: MARIA admitted", 0,
         "INSERT INTO FUNCIONA (CodCli, CodFunc, Nome, CodSetor, CodFuncao, Status, DtaInicio) VALUES (1, 9, 'MARIA', 1, 1, "
         "'0', '2026-02-01')",
         {u("MARIA (ativo nesta Função desde 01/02/2026)")}},
        {"workplace: nothing changed", PostoAberto, nullptr, {}},
        {"workplace: JOAO's stay out of the PPP", PostoAberto, "UPDATE FUNCPOS SET PPP = '1' WHERE CodPostoSub = 1",
         {u("JOAO (sublocação de 01/01/2025 fora do PPP)")}},
        {"workplace: JOAO's stay ended", PostoAberto, "UPDATE FUNCPOS SET DtaFinal = '2026-02-28' WHERE CodPostoSub = 1",
         {u("JOAO (sublocação de 01/01/2025 finalizada em 28/02/2026)")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("DELETE FROM FUNCIONA WHERE CodFunc = 9");
        banco.exec("DELETE FROM FUNCIONA WHERE CodFunc = 1");
        construtores::criaFuncionario(banco, Empresa, {{"CodFunc", 1}, {"Nome", "JOAO"}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                                                       {"DtaInicio", QDate(2024, 1, 1)}});
        banco.exec("UPDATE FUNCPOS SET PPP = '0', DtaFinal = NULL WHERE CodPostoSub = 1");
        const planning::ChavePlanejamento chave{Empresa, c.posto, Setor1, Funcao1, Risco1, Agente1};
        const auto antes = expostos(chave);
        ASSERT_EQ(antes.size(), 1);
        if (c.mudanca)
            banco.exec(c.mudanca);
        const QStringList nomeados = planning::MudancasExpostos(*sessao, chave, antes, expostos(chave));
        EXPECT_EQ(nomeados, c.nomeados);
        if (!nomeados.isEmpty()) {
            EXPECT_EQ(planning::RecusaExpostosAlterados(nomeados),
                      u("operação abortada. Os funcionários expostos a este Agente foram alterados em outra estação: ") +
                          nomeados.join(", ") + u(". Confira e tente novamente."));
        }
    }
}

// Another workstation's unsaved work refuses the removal naming the employee: his row in edit (any of the company's,
// when asked for the company; those the removal decides on, when it holds them), or a row of the agent's exposure
// history its open transaction wrote. Given up there, nothing refuses; held by the removal, the employee is refused
// to the other workstation's edit until the removal ends. History of another agent refuses nothing.
TEST_F(ExpostosAgente, WhatAnotherWorkstationHoldsRefusesNamingTheEmployee) {
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "OUTRA ESTACAO"});
    const QString recusa = u("SUPER, operação abortada. O Funcionário JOAO está sendo alterado em outra estação. Aguarde e "
                             "tente novamente.");
    const QString joao = "CodCli = ? AND CodFunc = ?";
    {
        const QList<qint64> editado = outra->lockRows("FUNCIONA", joao, {Empresa, 1});
        planning::FuncionariosSeguros seguros(*sessao, Empresa);
        messages.expectInfo(recusa).expectInfo(recusa);
        EXPECT_THROW(seguros.RecusaSeEmpresaEmOutraEstacao(), ui::Abort);
        EXPECT_THROW(seguros.Segura({1}), ui::Abort);
        seguros.Segura({});
        planning::FuncionariosSeguros(*sessao, 2).RecusaSeEmpresaEmOutraEstacao();  // another company's employees only
        for (const qint64 linha : editado)
            outra->releaseRow("FUNCIONA", linha);
        seguros.RecusaSeEmpresaEmOutraEstacao();
        seguros.Segura({1, 1});
        EXPECT_THROW(outra->lockRows("FUNCIONA", joao, {Empresa, 1}), db::EngineError);
    }
    for (const qint64 linha : outra->lockRows("FUNCIONA", joao, {Empresa, 1}))
        outra->releaseRow("FUNCIONA", linha);

    db::Connection& conexao = outra->connection("ConecDBVesk");
    conexao.StartTransaction();
    outra->insertRow("HFUNSTFC",
                     {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                      "DtaInicioAg", "DtaFinal"},
                     {Empresa, 1, PostoAberto, Setor1, Funcao1, QDate(2025, 1, 1), Risco1, Agente1, QDate(2025, 6, 1),
                      QDate(2026, 2, 27)},
                     conexao.transaction());
    planning::RecusaHistoricoEmOutraEstacao(*sessao, {Empresa, PostoAberto, Setor1, Funcao1, Risco1, Agente1 + 1});
    messages.expectInfo(recusa);
    EXPECT_THROW(planning::RecusaHistoricoEmOutraEstacao(*sessao, {Empresa, PostoAberto, Setor1, Funcao1, Risco1, Agente1}),
                 ui::Abort);
    planning::RecusaHistoricoEmOutraEstacao(*sessao, {Empresa, 0, Setor1, Funcao1, Risco1, Agente1});  // the company's
    conexao.Rollback();
    planning::RecusaHistoricoEmOutraEstacao(*sessao, {Empresa, PostoAberto, Setor1, Funcao1, Risco1, Agente1});
}

}  // namespace
