// The sector assistant's lists: what a sector's template proposes for each function, an exam once per function
// with its first agent's periodicity, the include marks passing from a function to its agents and exams and from
// an agent to its exams, the "todos" boxes, the prefix search; and the wizard's "Assistente.." on the fixture.
#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/UPlanejSetor.h"
#include "planning/regras/ListasAssistenteSetor.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/PageControl.h"

namespace {

using planejamento_teste::PlanejamentoFixture;
using planning::ListasAssistenteSetor;

// Sector 40: functions 7 SOLDADOR and 8 PINTOR; agent 10 of the whole sector, agent 11 of function 7 alone.
// Agent 10 calls for exams 3 (every 12 months) and 4, agent 11 for exams 3 (every 6 months) and 5.
void modeloSetor40(db::Database& b) {
    b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {40, "SOLDA", "0"});
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {7, "SOLDADOR", "0"});
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {8, "PINTOR", "0"});
    b.insertRow("SetorSet", {"CodSetor", "CodFuncao", "CodCBO", "TempoExposicao"}, {40, 7, "724315", "0800"});
    b.insertRow("SetorSet", {"CodSetor", "CodFuncao", "TempoExposicao"}, {40, 8, "0800"});
    b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {1, 10, "RUIDO"});
    b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {1, 11, "CALOR"});
    b.insertRow("SetorRi", {"CodSetor", "CodRisco", "CodAgRisco"}, {40, 1, 10});
    b.insertRow("FuncoSet", {"CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"}, {40, 7, 1, 11});
    for (const auto& [agente, exame, meses] : {std::tuple{10, 3, 12}, std::tuple{10, 4, 12}, std::tuple{11, 3, 6}, std::tuple{11, 5, 6}})
        b.insertRow("EXAMAGRI", {"CodRisco", "CodAgRisco", "CodExame", "RepInterMeses", "Periodico"}, {1, agente, exame, meses, "S"});
}

class ListasSetor : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        modeloSetor40(sessao->Banco());
        listas.Monta(sessao->Banco(), 40);
    }
    // The visible rows of a list as "code:mark" (functions: code; agents: agent; exams: exam).
    static QStringList linhas(db::DataSet& lista, const char* campo) {
        QStringList r;
        for (lista.First(); !lista.Eof(); lista.Next())
            r << lista[campo].AsString() + ":" + lista["Inclui"].AsString();
        lista.First();
        return r;
    }
    void vaiFuncao(int funcao) {
        ASSERT_TRUE(listas.CDSFuncoes.Locate("CodFuncao", {funcao}));
        listas.FiltraFuncao();
    }
    ListasAssistenteSetor listas;
};

TEST_F(ListasSetor, EachFunctionGetsTheSectorsAgentsItsOwnAndTheirExamsOnce) {
    EXPECT_EQ(linhas(listas.CDSFuncoes, "DscFuncao"), (QStringList{"PINTOR:0", "SOLDADOR:0"}));
    struct Caso {
        int funcao;
        QStringList agentes, exames;
    };
    for (const Caso& c : {Caso{7, {"10:0", "11:0"}, {"3:0", "4:0", "5:0"}}, Caso{8, {"10:0"}, {"3:0", "4:0"}}}) {
        vaiFuncao(c.funcao);
        EXPECT_EQ(linhas(listas.CDSRiscos, "CodAgRisco"), c.agentes) << c.funcao;
        EXPECT_EQ(linhas(listas.CDSExames, "CodExame"), c.exames) << c.funcao;
    }
    vaiFuncao(7);
    ASSERT_TRUE(listas.CDSExames.Locate("CodExame", {3}));
    EXPECT_EQ(listas.CDSExames["RepInterMeses"].AsInteger(), 12);  // the first agent's periodicity
    EXPECT_EQ(listas.CDSExames["CodAgRisco"].AsInteger(), 10);
}

// An exam called for by two agents of one function goes with the agent that proposed it.
TEST_F(ListasSetor, LeavingOutAnAgentLeavesOutTheExamsItProposed) {
    struct Caso {
        int agente;
        QStringList exames;
    };
    for (const Caso& c : {Caso{10, {"3:1", "4:1", "5:0"}}, Caso{11, {"3:0", "4:0", "5:1"}}}) {
        listas.Monta(sessao->Banco(), 40);
        vaiFuncao(7);
        ASSERT_TRUE(listas.CDSRiscos.Locate("CodAgRisco", {c.agente}));
        listas.MarcaRisco("1");
        EXPECT_EQ(linhas(listas.CDSExames, "CodExame"), c.exames) << c.agente;
    }
}

// A function left out takes its agents and exams with it; included again, all of them come back, also those
// left out one by one before.
TEST_F(ListasSetor, AFunctionsMarkPassesToAllItsAgentsAndExams) {
    vaiFuncao(7);
    ASSERT_TRUE(listas.CDSExames.Locate("CodExame", {5}));
    listas.CDSExames.Edit();
    listas.CDSExames["Inclui"].SetAsString("1");
    listas.CDSExames.Post();
    listas.MarcaFuncao("1");
    EXPECT_EQ(linhas(listas.CDSRiscos, "CodAgRisco"), (QStringList{"10:1", "11:1"}));
    EXPECT_EQ(linhas(listas.CDSExames, "CodExame"), (QStringList{"3:1", "4:1", "5:1"}));
    listas.MarcaFuncao("0");
    EXPECT_EQ(linhas(listas.CDSExames, "CodExame"), (QStringList{"3:0", "4:0", "5:0"}));
    vaiFuncao(8);
    EXPECT_EQ(linhas(listas.CDSRiscos, "CodAgRisco"), (QStringList{"10:0"}));
}

TEST_F(ListasSetor, TodosFlipsEveryFunctionAndPassesItOn) {
    listas.MarcaTodasFuncoes(false);
    EXPECT_EQ(linhas(listas.CDSFuncoes, "CodFuncao"), (QStringList{"8:1", "7:1"}));
    vaiFuncao(7);
    EXPECT_EQ(linhas(listas.CDSExames, "CodExame"), (QStringList{"3:1", "4:1", "5:1"}));
    listas.MarcaTodasFuncoes(true);
    vaiFuncao(8);
    EXPECT_EQ(linhas(listas.CDSRiscos, "CodAgRisco"), (QStringList{"10:0"}));
}

TEST_F(ListasSetor, TheSearchMovesToTheFirstDescriptionBeginningWithTheText) {
    struct Caso {
        const char* texto;
        bool acha;
        const char* funcao;
    };
    for (const Caso& c : {Caso{"SOL", true, "SOLDADOR"}, Caso{"pin", true, "PINTOR"}, Caso{"DADOR", false, "PINTOR"}}) {
        listas.CDSFuncoes.First();
        EXPECT_EQ(listas.BuscaFuncao(c.texto), c.acha) << c.texto;
        EXPECT_EQ(listas.CDSFuncoes["DscFuncao"].AsString(), c.funcao) << c.texto;
    }
}

class AssistenteSetor : public PlanejamentoFixture {};

TEST_F(AssistenteSetor, ASectorWithoutTemplateFunctionsCannotRunTheAssistant) {
    assistente([&](planning::TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, planejamento_teste::Setor1);
        messages.expectInfo(QString::fromUtf8("SUPER, não é possível executar o Assistente do Setor, não existe nenhum "
                                              "parâmetro neste Setor."));
        ui::press(w.BtnAssistSetor);
        cancela(w, false);
    });
}

// The lists of the sector's template, the boxes of a function without agents disabled, a page change that does
// not flip the rows; "&Confirma" passes the lock check and copies, inside the company's unsaved work.
TEST_F(AssistenteSetor, TheAssistantProposesTheTemplateAndConfirmingCopiesIntoTheCompanysWork) {
    auto& b = sessao->Banco();
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {7, "SOLDADOR", "0"});
    b.insertRow("SetorSet", {"CodSetor", "CodFuncao", "TempoExposicao"}, {planejamento_teste::Setor1, 7, "0800"});
    const int antes = linhasPlanejamento(0, planejamento_teste::Setor1);
    assistente([&](planning::TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, planejamento_teste::Setor1);
        modal.expect("FrmPlanejSetor", [&](ui::Form& f) {
            auto& a = static_cast<planning::TFrmPlanejSetor&>(f);
            EXPECT_EQ(a.EdDscSetor->text(), "PRODUCAO");
            EXPECT_EQ(a.Listas.CDSFuncoes.RecordCount(), 1);
            EXPECT_FALSE(a.DBCheckBIncRisco->isEnabled());
            a.CheckBSelecTudo2->click();  // risks: all left out (none here)
            a.PageCPlanejSetor->SetActivePageIndex(planning::TFrmPlanejSetor::PgExames);
            EXPECT_TRUE(a.CheckBSelecTudo2->isChecked());
            a.PageCPlanejSetor->SetActivePageIndex(planning::TFrmPlanejSetor::PgRiscos);
            EXPECT_FALSE(a.CheckBSelecTudo2->isChecked());
            EXPECT_EQ(a.Listas.CDSFuncoes["Inclui"].AsString(), "0");
            ui::press(a.BtnOk);
        });
        ui::press(w.BtnAssistSetor);
        EXPECT_EQ(w.Contexto().RetornoAssistSetor, 2);
        cancela(w, true);
    });
    EXPECT_EQ(linhasPlanejamento(0, planejamento_teste::Setor1), antes);  // cancelling the wizard took it back
}

}  // namespace
