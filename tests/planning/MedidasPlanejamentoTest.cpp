// The register's proposed measures copied into a planned risk or agent, through the wizard's context on the
// fixture company.
#include <gtest/gtest.h>

#include "CatalogosRiscoFixture.h"
#include "PlanejamentoFixture.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/MedidasPlanejamento.h"

namespace {

using namespace planejamento_teste;

// Fixture that adds the register's risk catalogs on top of the planning fixture, because the
// measure lookups below read them.
class MedidasPlanejamento : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        // Runs after the base SetUp, since it fills the database of the session that the base
        // fixture opens.
        PreencheCatalogosRisco(sessao->Banco());
    }
};

// A measure naming a company action is tied to it (the action added once for the company), any other is
// scheduled on its own; a methodology is stored as typed, quote and all.
TEST_F(MedidasPlanejamento, SeedingTiesMeasuresToTheCompanysActions) {
    // One case per level: the risk case has CodAgRisco 0 and writes type "1", the agent case has
    // agent 9 and writes type "0".
    const struct {
        const char* caso;
        planning::ChavePlanejamento chave;
        const char* tipo;
        QList<int> medidas;  // in code order
    } casos[] = {
        {"risk", {Empresa, 0, Setor2, Funcao2, Risco6, 0}, "1", {MedidaComAcao, MedidaSemAcao}},
        {"agent", {Empresa, 0, Setor2, Funcao2, Risco6, 9}, "0", {MedidaComAcao, MedidaAgente}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiSetores(w, 0);
            common::Sessao& s = *sessao;
            // A nonzero CodAgRisco picks the agent's list from the register; otherwise the risk's
            // own list is used.
            const auto lista = c.chave.CodAgRisco ? planning::MedidasDoAgente(s, RiscoNovo, AgenteNovo)
                                                  : planning::MedidasDoRisco(s, RiscoNovo);
            QList<int> codigos;
            for (const auto& m : lista)
                codigos << m.CodAcoesMet;
            EXPECT_EQ(codigos, c.medidas);
            // SemeiaMedidas returns how many measures it planned, which is 2 in each case, one per
            // listed measure.
            EXPECT_EQ(planning::SemeiaMedidas(w.Contexto(), c.chave, lista), 2);
            const QString onde = "CodSetor = ? AND CodRisco = ? AND CodAgRisco = ? AND CodAcoesMet = ?";
            const QVariantList comAcao{Setor2, Risco6, c.chave.CodAgRisco, MedidaComAcao};
            // The measure tied to the company action is planned with Cronograma '2', priority '2',
            // user 1 and CodAcoesEmp set to AcaoEmpresa.
            EXPECT_EQ(conta("CLIACMET", onde + " AND TipoAcoesMet = ? AND Cronograma = '2' AND CodAcoesEmp = ? AND "
                                               "Prioridade = '2' AND CodUsuario = 1",
                            comAcao + QVariantList{c.tipo, AcaoEmpresa}),
                      1);
            const int outra = c.medidas.last();
            // The measure without an action is planned with Cronograma '1' and no company action.
            EXPECT_EQ(conta("CLIACMET", onde + " AND TipoAcoesMet = ? AND Cronograma = '1' AND CodAcoesEmp IS NULL",
                            QVariantList{Setor2, Risco6, c.chave.CodAgRisco, outra, c.tipo}),
                      1);
            // The company-level action row (type '4', CodPosto 0) exists exactly once, however
            // many measures point at it.
            EXPECT_EQ(conta("CLIACMET", "TipoAcoesMet = '4' AND CodAcoesMet = ? AND CodPosto = 0", {AcaoEmpresa}), 1);
            // The observation sits on MedidaAgente for the agent and on MedidaComAcao for the
            // risk, and it keeps its quote character as typed.
            EXPECT_EQ(valor("SELECT Obs FROM CliAcObs WHERE CodSetor = ? AND CodRisco = ? AND CodAgRisco = ? AND CodAcoesMet = ?",
                            c.chave.CodAgRisco ? QVariantList{Setor2, Risco6, 9, MedidaAgente} : comAcao)
                          .toString(),
                      ObsComAspas);
            // Only one observation row is written for the planned risk or agent.
            EXPECT_EQ(conta("CliAcObs", "CodSetor = ? AND CodRisco = ? AND CodAgRisco = ?", {Setor2, Risco6, c.chave.CodAgRisco}), 1);
            // Cancelling discards the wizard's work, so each case starts from the fixture's rows,
            // as the check after the wizard confirms.
            cancela(w, true);
        });
        EXPECT_EQ(conta("CLIACMET", "CodRisco = ?", {Risco6}), 0);
    }
}

// A grade change adds the grade's measures the agent lacks, unscheduled; the all-grades list keeps its own.
TEST_F(MedidasPlanejamento, AGradeAddsOnlyTheMeasuresTheAgentLacks) {
    const struct {
        const char* grau;
        QList<int> lista;
        int novas;
    } casos[] = {
        {"0", {MedidaComAcao, MedidaAgente}, 2},
        {"3", {MedidaComAcao, MedidaAgente, MedidaAlto}, 3},
        {"1", {MedidaComAcao, MedidaAgente}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grau);
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiSetores(w, 0);
            const planning::ChavePlanejamento agente{Empresa, 0, Setor1, Funcao1, Risco1, Agente1};
            // The grade argument filters the register's list: grade "3" also brings MedidaAlto,
            // while grades "0" and "1" give the same two measures.
            const auto lista = planning::MedidasDoAgente(*sessao, RiscoNovo, AgenteNovo, c.grau);
            QList<int> codigos;
            for (const auto& m : lista)
                codigos << m.CodAcoesMet;
            EXPECT_EQ(codigos, c.lista);
            // The fixture agent already has measure 1; a second call adds nothing.
            EXPECT_EQ(planning::AcrescentaMedidasAgente(*sessao, agente, lista), c.novas);
            EXPECT_EQ(planning::AcrescentaMedidasAgente(*sessao, agente, lista), 0);
            // Every added row is unscheduled (Cronograma NULL), has no company action and has type
            // '0', and there are as many of them as the call reported.
            EXPECT_EQ(conta("CLIACMET", "CodPosto = 0 AND CodSetor = ? AND CodAgRisco = ? AND Cronograma IS NULL AND "
                                        "CodAcoesEmp IS NULL AND TipoAcoesMet = '0'",
                            {Setor1, Agente1}),
                      c.novas);
            // Cancelling drops the added rows, so the next grade is measured against the fixture's
            // agent again.
            cancela(w, true);
        });
    }
}

// A risk's own measures go, its agents' stay; an agent's details go, the agent row stays.
TEST_F(MedidasPlanejamento, TheRiskAndAgentCascadesKeepWhatIsNotTheirs) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiSetores(w, 0);
        const planning::ChavePlanejamento risco{Empresa, 0, Setor1, Funcao1, Risco1, 0};
        planning::SemeiaMedidas(w.Contexto(), risco, planning::MedidasDoRisco(*sessao, RiscoNovo));
        // The count does not filter on CodAgRisco, so it includes the rows of the risk's agents as
        // well as the seeded risk measures.
        EXPECT_EQ(conta("CLIACMET", "CodSetor = ? AND CodRisco = ? AND CodPosto = 0", {Setor1, Risco1}), 3);
        planning::ExcluiMedidasRisco(*sessao, risco);
        // The one row left is not the risk's own, so ExcluiMedidasRisco kept it.
        EXPECT_EQ(conta("CLIACMET", "CodSetor = ? AND CodRisco = ? AND CodPosto = 0", {Setor1, Risco1}), 1);
        EXPECT_EQ(conta("CliAcObs", "CodSetor = ? AND CodRisco = ? AND CodPosto = 0", {Setor1, Risco1}), 1);
        planning::ChavePlanejamento agente = risco;
        agente.CodAgRisco = Agente1;
        // ExcluiDetalhesAgente clears every detail table checked below for this agent in sector 1.
        planning::ExcluiDetalhesAgente(*sessao, agente);
        for (const char* t : {"CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG", "CLIACMET", "CliAcObs"})
            EXPECT_EQ(conta(t, "CodPosto = 0 AND CodSetor = ? AND CodAgRisco = ?", {Setor1, Agente1}), 0) << t;
        // The agent's own AGRISCOP row survives the detail cascade.
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 1);
        cancela(w, true);
    });
}

}  // namespace
