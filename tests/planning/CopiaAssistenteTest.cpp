// The assistant's copy of planning rows through the copy engine: a function into a sector that holds it
// (only what it lacks, texts and numbers only where empty, ASO by the destination), a sector into a new sector
// of a workplace (texts with quotes, the validity start, the tie to the company's function) and again into it
// (only what was taken away comes back), the tie rule's cases, and a new function from a sector template (an
// agent in both template lists written once with its measures once, the first agent asking for an exam giving
// it, a catalog agent without sources keeping its media).
#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/regras/CopiaModeloSetor.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "platform/db/Connection.h"

namespace {

using namespace planejamento_teste;
using planning::CopiaNiveis;
using planning::OpcoesCopia;
using planning::SetorDeOrigem;

const QDate InicioAssistente(2026, 2, 1);

class CopiaAssistente : public PlanejamentoFixture {
protected:
    // One confirmation's copy into place `posto` (its ASO flag `aso`) inside the company's transaction.
    void copia(int posto, const QString& aso, const SetorDeOrigem& origem, const OpcoesCopia& opcoes,
               const std::function<void(CopiaNiveis&)>& passo) {
        db::Connection& c = sessao->DBConecDBVesk2;
        c.StartTransaction();
        CopiaNiveis copia(*sessao, planning::RegrasAssistente(Empresa, posto, aso, origem, InicioAssistente, opcoes), [](int) { return 0; });
        passo(copia);
        c.Commit();
    }
};

// The company's own function into the open workplace's function of the same code, which lacks risk 6, the
// agent's media, exam A, its exposed employees and its PPRA text; what it holds stays as it is.
TEST_F(CopiaAssistente, AFunctionAlreadyAtTheDestinationGetsOnlyWhatItLacks) {
    auto& b = sessao->Banco();
    b.exec("UPDATE FUNCAOST SET CodCBO = '724315', QtdeFunc = 5 WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 1");
    b.exec("UPDATE STFCObs SET AtividadeCBO = 'OUTRA', AtividadePPRA = 'SOLDA D''AGUA' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 1");
    b.exec("UPDATE PostoTra SET ASO = '1' WHERE CodCli = 1 AND CodPosto = 1");
    b.exec("DELETE FROM CLIMEIOP WHERE CodCli = 1 AND CodPosto = 1");
    b.exec("UPDATE AGRISCOP SET TipoExposicao = 'H' WHERE CodCli = 1 AND CodPosto = 1");
    OpcoesCopia o;
    o.CBO = o.DscCBO = false;  // a workplace's function takes no CBO
    o.QtdeFunc = true;
    copia(PostoAberto, "1", {Empresa, 0, Setor1, Funcao1}, o,
          [](CopiaNiveis& c) { planning::CopiaFuncoesPlanej(c, {Empresa, 0, Setor1, Funcao1}, Setor1, Funcao1); });

    const QString chave = "CodCli = 1 AND CodPosto = 1 AND CodSetor = 1 AND CodFuncao = 1";
    EXPECT_EQ(linhas("SELECT CodCBO, QtdeFunc FROM FUNCAOST WHERE " + chave), (QStringList{"-:5"}));
    EXPECT_EQ(linhas("SELECT AtividadeCBO, AtividadePPRA FROM STFCObs WHERE " + chave), (QStringList{"ATIVIDADE:SOLDA D'AGUA"}));
    EXPECT_EQ(linhas("SELECT CodRisco, ASO FROM TRISCOP WHERE " + chave + " ORDER BY CodRisco"), (QStringList{"1:0", "6:1"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco, TipoExposicao, DtaInicio FROM AGRISCOP WHERE " + chave), (QStringList{"1:H:-"}));
    EXPECT_EQ(conta("CLIMEIOP", chave), 1);
    EXPECT_EQ(conta("CLIFONTG", chave), 1);
    EXPECT_EQ(conta("CLIACMET", chave), 1);
    EXPECT_EQ(linhas("SELECT CodExame, RepInterMeses FROM PEREXAMP WHERE " + chave + " ORDER BY CodExame"),
              (QStringList{"0:24", "2:12", "3:12"}));
    EXPECT_EQ(conta("CliCobEx", "CodCli = 1"), 2);
}

// The company's sector 2 into the open workplace, which lacks it: its notes with a quote, its measure, its
// function tied to the company's, the agents from the validity start, the source's ASO flags (the workplace's
// is "0"), every exam with the new ones covered.
TEST_F(CopiaAssistente, ASectorIntoANewSectorOfAWorkplace) {
    auto& b = sessao->Banco();
    b.exec("UPDATE STObs SET ObsAmbiente = 'GALPAO D''AGUA', ObsMedica = 'AUDIO' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 2");
    b.exec("UPDATE TRISCOP SET ASO = '1' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 2");
    b.exec("UPDATE PostoTra SET ASO = '0' WHERE CodCli = 1 AND CodPosto = 1");
    b.exec("DELETE FROM CliCobEx WHERE CodExame = 3");
    const SetorDeOrigem origem{Empresa, 0, Setor2};
    copia(PostoAberto, "0", origem, OpcoesCopia{}, [&](CopiaNiveis& c) {
        planning::CopiaSetorObsMedidas(c, origem, Setor2);
        planning::CopiaFuncoesPlanej(c, origem, Setor2);
    });
    const QString chave = "CodCli = 1 AND CodPosto = 1 AND CodSetor = 2";
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"GALPAO D'AGUA:AUDIO"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, TipoAcoesMet, CodAcoesMet FROM CLIACMET WHERE " + chave + " ORDER BY TipoAcoesMet"),
              (QStringList{"2:0:1", "0:3:2"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, CodSetorReg, CodFuncaoReg FROM FUNCAOST WHERE " + chave), (QStringList{"2:2:2"}));
    EXPECT_EQ(linhas("SELECT CodRisco, ASO FROM TRISCOP WHERE " + chave), (QStringList{"1:1"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco, DtaInicio, ASO FROM AGRISCOP WHERE " + chave), (QStringList{"1:2026-02-01:0"}));
    for (const char* t : {"CLIFONTG", "CLIMEIOP", "CLIVIAPE"})
        EXPECT_EQ(conta(t, chave), 1) << t;
    EXPECT_EQ(linhas("SELECT CodExame FROM PEREXAMP WHERE " + chave + " ORDER BY CodExame"), (QStringList{"0", "2", "3"}));
    EXPECT_EQ(conta("CliCobEx", "CodCli = 1 AND CodExame = 3"), 1);
    EXPECT_EQ(conta("SETORTRA", chave), 0);  // the sector row is the form's
}

// The same sector copied again into that sector, after some of its rows were taken away and a text emptied:
// only those come back, once; and a copy that finds the sector holding everything adds nothing.
TEST_F(CopiaAssistente, ASectorCopiedAgainGetsBackOnlyWhatWasTakenAway) {
    auto& b = sessao->Banco();
    b.exec("UPDATE STObs SET ObsAmbiente = 'GALPAO', ObsMedica = 'AUDIO' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 2");
    const SetorDeOrigem origem{Empresa, 0, Setor2};
    const auto copiaSetor = [&] {
        copia(PostoAberto, "0", origem, OpcoesCopia{}, [&](CopiaNiveis& c) { planning::CopiaSetorPlanej(c, origem, Setor2); });
    };
    const QString chave = "CodCli = 1 AND CodPosto = 1 AND CodSetor = 2";
    const QStringList tabelas{"STObs", "FUNCAOST", "STFCObs", "PEREXAMP", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE",
                              "CLIACMET", "CliAcObs"};
    const auto contagens = [&] {
        QStringList r;
        for (const QString& t : tabelas)
            r << QString("%1=%2").arg(t).arg(conta(t, chave));
        return r;
    };
    copiaSetor();
    const QStringList primeira = contagens();
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"GALPAO:AUDIO"}));

    b.exec("UPDATE STObs SET ObsAmbiente = 'MEU GALPAO', ObsMedica = NULL WHERE " + chave);
    b.exec("DELETE FROM CLIMEIOP WHERE " + chave);
    b.exec("DELETE FROM CLIACMET WHERE " + chave + " AND TipoAcoesMet = '0'");
    copiaSetor();
    EXPECT_EQ(contagens(), primeira);
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"MEU GALPAO:AUDIO"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, TipoAcoesMet, CodAcoesMet FROM CLIACMET WHERE " + chave + " ORDER BY TipoAcoesMet"),
              (QStringList{"2:0:1", "0:3:2"}));

    copiaSetor();
    EXPECT_EQ(contagens(), primeira);
}

// A new workplace function's tie to the company's function, by where the source is, and none at the company.
TEST_F(CopiaAssistente, ANewWorkplaceFunctionIsTiedByTheSourcesPlace) {
    struct Caso {
        const char* nome;
        SetorDeOrigem origem;
        int posto, setor, funcao;
        const char* vinculoOrigem;  // the source's own tie, "" for none
        QString esperado;
    };
    const Caso casos[] = {
        {"the company's own function: that sector under the new code", {Empresa, 0, Setor1, Funcao1}, PostoAberto, Setor1, Funcao2, "",
         "1:2"},
        {"a workplace's function tied to a function the company holds: that tie", {Empresa, PostoFechado, Setor1, Funcao1}, PostoAberto,
         Setor2, Funcao1, "2:2", "2:2"},
        {"a workplace's function without a tie: the source sector under the new code", {Empresa, PostoFechado, Setor1, Funcao1},
         PostoAberto, Setor2, Funcao1, "", "1:1"},
        {"a workplace's function whose sector and new code the company lacks: none", {Empresa, PostoFechado, Setor1, Funcao1}, PostoAberto,
         Setor2, Funcao2, "", "-:-"},
        {"into the company itself: none", {Empresa, PostoFechado, Setor1, Funcao1}, 0, Setor2, Funcao1, "2:2", "-:-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& b = sessao->Banco();
        const QStringList v = QString(c.vinculoOrigem).split(':');
        b.exec("UPDATE FUNCAOST SET CodSetorReg = ?, CodFuncaoReg = ? WHERE CodCli = 1 AND CodPosto = 2",
               {v.size() == 2 ? QVariant(v[0].toInt()) : QVariant(), v.size() == 2 ? QVariant(v[1].toInt()) : QVariant()});
        OpcoesCopia o;
        o.Riscos = false;
        copia(c.posto, "0", c.origem, o, [&](CopiaNiveis& x) { planning::CopiaFuncoesPlanej(x, c.origem, c.setor, c.funcao); });
        EXPECT_EQ(linhas("SELECT CodSetorReg, CodFuncaoReg FROM FUNCAOST WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?",
                         {c.posto, c.setor, c.funcao}),
                  (QStringList{c.esperado}));
        b.exec("DELETE FROM FUNCAOST WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {c.posto, c.setor, c.funcao});
        b.exec("DELETE FROM STFCObs WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {c.posto, c.setor, c.funcao});
        b.exec("DELETE FROM PEREXAMP WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {c.posto, c.setor, c.funcao});
        b.exec("DELETE FROM CLIACMET WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {c.posto, c.setor, c.funcao});
        b.exec("DELETE FROM CliAcObs WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {c.posto, c.setor, c.funcao});
    }
}

// The ASO flag of a new risk or agent.
TEST_F(CopiaAssistente, TheAsoFlagFollowsAWorkplaceThatListsRisks) {
    EXPECT_EQ(planning::DefineASODestino(1, "1", "0"), "1");
    EXPECT_EQ(planning::DefineASODestino(1, "2", "0"), "1");
    EXPECT_EQ(planning::DefineASODestino(1, "0", "0"), "0");
    EXPECT_EQ(planning::DefineASODestino(1, "0", "1"), "1");
    EXPECT_EQ(planning::DefineASODestino(0, "1", "0"), "0");
}

// Function 1 new to the company's sector 2 from template sector 900: the template sector's agents (risk 1: agents
// 1 and 2) and the function's own (agent 1 again, agent 3); risk 1's catalog measure once; agent 1's measure;
// exam A asked by agents 1 (12 months) and 2 (6 months) once, from agent 1; agent 2 has no sources but media.
TEST_F(CopiaAssistente, ANewFunctionFromASectorTemplate) {
    using namespace construtores;
    auto& b = sessao->Banco();
    constexpr int Modelo = 900;
    criaSetorCatalogo(b, {{"CodSetor", Modelo}, {"Descricao", "MODELO"}});
    construtores::insere(b, "CBOObs", {{"CodCBO", "724315"}, {"Descr_Familia", "SOLDADORES"}});
    construtores::insere(b, "SetorSet", {{"CodSetor", Modelo}, {"CodFuncao", Funcao1}, {"CodCBO", "724315"}, {"TempoExposicao", "0600"},
                           {"AtividadePPRA", "SOLDA D'AGUA"}});
    for (int a : {2, 3})
        criaAgenteCatalogo(b, Risco1, {{"CodAgRisco", a}, {"Descricao", QString("AGENTE %1").arg(a)}});
    for (int a : {1, 2})
        construtores::insere(b, "SetorRi", {{"CodSetor", Modelo}, {"CodRisco", Risco1}, {"CodAgRisco", a}});
    for (int a : {1, 3})
        construtores::insere(b, "FuncoSet", {{"CodSetor", Modelo}, {"CodFuncao", Funcao1}, {"CodRisco", Risco1}, {"CodAgRisco", a}});
    construtores::insere(b, "AgRFontG", {{"CodRisco", Risco1}, {"CodAgRisco", 1}, {"CodFontGera", 4}});
    construtores::insere(b, "AgRMeioP", {{"CodRisco", Risco1}, {"CodAgRisco", 2}, {"CodMeioProp", 5}});
    construtores::insere(b, "AcoesMet", {{"CodAcoesMet", 70}, {"Descricao", "MEDIDA 70"}, {"Prioridade", "A"}});
    construtores::insere(b, "AcoesMet", {{"CodAcoesMet", 71}, {"Descricao", "MEDIDA 71"}, {"Prioridade", "A"}});
    construtores::insere(b, "RisMEDCO", {{"CodRisco", Risco1}, {"CodAcoesMet", 70}, {"Prioridade", "A"}});
    construtores::insere(b, "AGRMEDCO", {{"CodRisco", Risco1}, {"CodAgRisco", 1}, {"CodAcoesMet", 71}, {"GrauRiscoT", "0"}, {"Prioridade", "A"}});
    construtores::insere(b, "EXAMAGRI", {{"CodRisco", Risco1}, {"CodAgRisco", 1}, {"CodExame", ExameA}, {"RepInterMeses", 12}, {"Periodico", "S"}});
    construtores::insere(b, "EXAMAGRI", {{"CodRisco", Risco1}, {"CodAgRisco", 2}, {"CodExame", ExameA}, {"RepInterMeses", 6}, {"Periodico", "S"}});
    b.exec("DELETE FROM CliCobEx WHERE CodExame = 2");

    copia(0, "0", {}, OpcoesCopia{}, [&](CopiaNiveis& c) { planning::CopiaFuncaoCadGeral(c, Modelo, Setor2, Funcao1); });

    const QString chave = "CodCli = 1 AND CodPosto = 0 AND CodSetor = 2 AND CodFuncao = 1";
    EXPECT_EQ(linhas("SELECT CodCBO, PPRA, AtividadePPRA, TempoExposicao, ImprPCMSO, Convocacao, Status, CodSetorReg FROM FUNCAOST WHERE " +
                     chave),
              (QStringList{"724315:0:1:0600:0:0:0:-"}));
    EXPECT_EQ(linhas("SELECT AtividadeCBO, AtividadePPRA FROM STFCObs WHERE " + chave), (QStringList{"SOLDADORES:SOLDA D'AGUA"}));
    EXPECT_EQ(linhas("SELECT CodRisco FROM TRISCOP WHERE " + chave), (QStringList{"1"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco, DtaInicio, EficazEPC, Nocivo, Status FROM AGRISCOP WHERE " + chave + " ORDER BY CodAgRisco"),
              (QStringList{"1:2026-02-01:0:1:0", "2:2026-02-01:0:1:0", "3:2026-02-01:0:1:0"}));
    EXPECT_EQ(linhas("SELECT TipoAcoesMet, CodAgRisco, CodAcoesMet FROM CLIACMET WHERE " + chave + " ORDER BY TipoAcoesMet DESC"),
              (QStringList{"1:0:70", "0:1:71"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco, CodFontGera FROM CLIFONTG WHERE " + chave), (QStringList{"1:4"}));
    EXPECT_EQ(linhas("SELECT CodRisco, CodAgRisco, CodMeioProp FROM CLIMEIOP WHERE " + chave), (QStringList{"1:2:5"}));
    EXPECT_EQ(linhas("SELECT CodExame, RepInterMeses FROM PEREXAMP WHERE " + chave), (QStringList{"2:12"}));
    EXPECT_EQ(conta("CliCobEx", "CodCli = 1 AND CodExame = 2"), 1);
}

}  // namespace
