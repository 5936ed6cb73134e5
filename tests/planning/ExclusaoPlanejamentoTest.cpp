// The planning wizard's deletes, driven through the wizard on the fixture company: what each level takes
// with it, the refusals, a failure half-way, and the covered exams.
#include <gtest/gtest.h>

#include "PlanejamentoEstacoes.h"
#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "platform/db/Connection.h"

namespace {

using namespace planejamento_teste;

class ExclusaoPlanejamento : public PlanejamentoFixture {};

// A sector goes with everything planned below it, unless employees still work in it; a deactivated sector
// or any sector of a closed workplace goes although they do.
TEST_F(ExclusaoPlanejamento, SectorsGoWithTheirPlanningUnlessEmployeesWorkThere) {
    const struct {
        const char* caso;
        int posto, setor;
        const char* statusSetor;
        const char* recusa;  // null: deleted
    } casos[] = {
        {"company sector without employees", 0, Setor2, "0", nullptr},
        {"company sector with an active employee", 0, Setor1, "0",
         " operação abortada. Ainda existem Funcionários Ativos neste Setor, deve-se primeiramente desativar as funções."},
        {"deactivated company sector", 0, Setor1, "1", nullptr},
        {"open workplace with a sub-located employee", PostoAberto, Setor1, "0",
         "operação abortada. Ainda existem Funcionários sublocados neste Setor, deve-se primeiramente desativar as "
         "funções."},
        {"closed workplace", PostoFechado, Setor1, "0", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sessao->Banco().exec("UPDATE SETORTRA SET Status = ? WHERE CodPosto = ? AND CodSetor = ?",
                             {c.statusSetor, c.posto, c.setor});
        const int antes = linhasPlanejamento(c.posto, c.setor);
        const int outro = linhasPlanejamento(c.posto == 0 ? PostoAberto : 0, Setor1);
        ASSERT_GT(antes, 10);
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, c.posto, c.setor);
            if (c.recusa)
                messages.expectQuestion(true, PerguntaExcluir).expectInfo(u("SUPER, ") + u(c.recusa));
            else
                messages.expectQuestion(true, PerguntaExcluir);
            ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgSetores]);
            EXPECT_EQ(planejamento(w).TbSetorTra.Locate("CodSetor", {c.setor}), c.recusa != nullptr);
            EXPECT_EQ(linhasPlanejamento(c.posto, c.setor), c.recusa ? antes : 0);
            EXPECT_EQ(conta("CliAcObs", "CodPosto = ? AND CodSetor = ?", {c.posto, c.setor}), c.recusa ? 2 : 0);
            // Other places keep their planning; exams still planned elsewhere keep their coverage.
            EXPECT_EQ(linhasPlanejamento(c.posto == 0 ? PostoAberto : 0, Setor1), outro);
            EXPECT_EQ(conta("CliCobEx", "CodCli = ?", {Empresa}), 2);
            // A delete leaves the company in edit for the wizard's save or cancel; a refused one gave it back.
            cancela(w, c.recusa == nullptr);
        });
        EXPECT_EQ(linhasPlanejamento(c.posto, c.setor), antes);
        sessao->Banco().exec("UPDATE SETORTRA SET Status = '0'");
    }
}

// A failure half-way through a sector's statements leaves the whole sector as it was and the wizard's earlier
// work pending; the engine's refusal is shown.
TEST_F(ExclusaoPlanejamento, AFailureHalfWayLeavesTheSectorWholeAndTheEarlierWorkPending) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_meio", "BEFORE DELETE", "CLIMEIOP", "disco cheio");
    const int antes = linhasPlanejamento(0, Setor2);
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1);
        ui::press(w.BtnProximo);  // risks
        ASSERT_TRUE(planejamento(w).TbTRiscoP.Locate("CodRisco", {Risco6}));
        exclui(w, TFrmPlanejPCMSO::PgTRisco);
        EXPECT_EQ(conta("TRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor1, Risco6}), 0);
        // Back to the sectors, then the failing delete.
        ui::press(w.BtnAnterior);
        ui::press(w.BtnAnterior);
        ASSERT_TRUE(planejamento(w).TbSetorTra.Locate("CodSetor", {Setor2}));
        messages.expectQuestion(true, PerguntaExcluir).expectError();
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgSetores]);
        EXPECT_EQ(linhasPlanejamento(0, Setor2), antes);
        EXPECT_TRUE(planejamento(w).TbSetorTra.Locate("CodSetor", {Setor2}));
        EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(conta("TRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor1, Risco6}), 0);
        ui::press(w.BtnSalvaContinua);
        cancela(w, false);
    });
    teste::RemoveRecusa(sessao->Banco(), "recusa_meio");
    EXPECT_EQ(linhasPlanejamento(0, Setor2), antes);
    EXPECT_EQ(conta("TRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor1, Risco6}), 0);
}

// A function goes with its planning, refused while an active employee holds it.
TEST_F(ExclusaoPlanejamento, FunctionsGoWithTheirPlanningUnlessEmployeesHoldThem) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1);
        ui::press(w.BtnAnterior);
        messages.expectQuestion(true, PerguntaExcluir)
            .expectInfo(u("SUPER,  operação abortada. Ainda existem Funcionários Ativos nesta Função, deve-se "
                          "primeiramente desativá-la."));
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgFuncao]);
        ui::press(w.BtnAnterior);
        ASSERT_TRUE(planejamento(w).TbSetorTra.Locate("CodSetor", {Setor2}));
        ui::press(w.BtnProximo);
        exclui(w, TFrmPlanejPCMSO::PgFuncao);
        EXPECT_TRUE(planejamento(w).QryFuncaoST.IsEmpty());
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(linhasPlanejamento(0, Setor1, Funcao1), 13);
    EXPECT_EQ(linhasPlanejamento(0, Setor2, Funcao2), 0);
    EXPECT_EQ(conta("SETORTRA", "CodPosto = 0 AND CodSetor = ?", {Setor2}), 1);
    // Exam B is still planned in the open workplace; A in the company's sector 1.
    EXPECT_EQ(conta("CliCobEx"), 2);
}

// Risk 6 takes the clinical exam back to 12 months; the function's last risk takes its exams along; under a
// PPP contract a risk with agents is refused.
TEST_F(ExclusaoPlanejamento, RisksAdjustTheClinicalExamAndTheLastOneTakesTheExams) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1, Risco6);
        exclui(w, TFrmPlanejPCMSO::PgTRisco);
        EXPECT_EQ(valor("SELECT RepInterMeses FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = 0",
                        {Setor1}).toInt(),
                  12);
        ASSERT_TRUE(planejamento(w).TbTRiscoP.Locate("CodRisco", {Risco1}));
        exclui(w, TFrmPlanejPCMSO::PgTRisco);
        EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 0);
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 0);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(conta("FUNCAOST", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 1);
    EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameA}), 1);  // still planned in sector 2

    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1);
        messages.expectQuestion(true, PerguntaExcluir)
            .expectInfo(u("SUPER, operação abortada. Empresa com PPP no Contrato Comercial, deve-se primeiramente "
                          "excluir os Agentes."));
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgTRisco]);
        cancela(w, false);
    });
    EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ?", {Setor2}), 1);
}

// An agent goes with its details and measures; under a PPP contract with exposed employees it is handed to
// the agent dialog, whose cancel leaves it.
TEST_F(ExclusaoPlanejamento, AgentsGoWithTheirDetailsUnlessExposedUnderThePPP) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1, Agente1);
        exclui(w, TFrmPlanejPCMSO::PgAgRisco);
        EXPECT_TRUE(planejamento(w).TbAgRiscoP.IsEmpty());
        ui::press(w.BtnSalvaFecha);
    });
    for (const char* t : {"AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG"})
        EXPECT_EQ(conta(t, "CodPosto = 0 AND CodSetor = ?", {Setor2}), 0) << t;
    EXPECT_EQ(conta("CLIACMET", "CodPosto = 0 AND CodSetor = ?", {Setor2}), 1);  // the sector's own measure

    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
        messages.expectQuestion(true, PerguntaExcluir)
            .expectInfo(u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se "
                          "deseja registrar ou não o Histórico da Exposição no PPP."))
            .expectInfo(u("SUPER, para efeito da geração do histórico você deve informar a Data do Levantamento."));
        modal.expect("FrmAgRiscoP", [](ui::Form& f) { f.Close(); });
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        EXPECT_EQ(w.Contexto().AgenteComExpostos, 0);
        cancela(w, false);
    });
    EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 1);
}

// An exam keeps the company's coverage while another function plans it; its last use takes the coverage;
// the clinical exam is refused.
TEST_F(ExclusaoPlanejamento, ExamsKeepTheirCoverageWhilePlannedElsewhere) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1, Agente1);
        ui::press(w.BtnProximo);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgPerExamP);
        auto pl = planejamento(w);
        ASSERT_TRUE(pl.TbPerExamP.Locate("CodExame", {ExameA}));
        exclui(w, TFrmPlanejPCMSO::PgPerExamP);
        EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameA}), 1);  // planned in sector 1 and the closed workplace
        ASSERT_TRUE(pl.TbPerExamP.Locate("CodExame", {0}));
        messages.expectQuestion(true, PerguntaExcluir)
            .expectInfo(u("SUPER, operação abortada. O Exame Clínico só é excluído junto com a Função."));
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgPerExamP]);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ?", {Setor2}), 2);
    sessao->Banco().exec("DELETE FROM PEREXAMP WHERE CodExame = ? AND CodPosto <> 0", {ExameB});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1, Agente1);
        ui::press(w.BtnProximo);
        ASSERT_TRUE(planejamento(w).TbPerExamP.Locate("CodExame", {ExameB}));
        exclui(w, TFrmPlanejPCMSO::PgPerExamP);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameB}), 0);
}

// Closing without saving brings a deleted sector back; after "&Salva e continua" it stays deleted.
TEST_F(ExclusaoPlanejamento, CancelBringsTheSectorBackUnlessSaved) {
    const int antes = linhasPlanejamento(0, Setor2);
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2);
        exclui(w, TFrmPlanejPCMSO::PgSetores);
        EXPECT_EQ(linhasPlanejamento(0, Setor2), 0);
        cancela(w, true);
    });
    EXPECT_EQ(linhasPlanejamento(0, Setor2), antes);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2);
        exclui(w, TFrmPlanejPCMSO::PgSetores);
        ui::press(w.BtnSalvaContinua);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        cancela(w, false);
    });
    EXPECT_EQ(linhasPlanejamento(0, Setor2), 0);
}

// The sectors page of the company left open on workstation B while A deletes a sector at its own wizard, or
// reactivates one B shows deactivated (a deactivated sector goes although employees work in it). B's delete reads
// the sector again once the company is held: one deleted is refused naming it, before the question; one
// reactivated is refused by its active employee. Before, B asked about the sector A had deleted, and deleted the
// reactivated sector with its planning while an employee still worked there. Nothing changed, the deactivated
// sector goes as always.
class ExclusaoEstacoes : public PlanejamentoEstacoes {};

TEST_F(ExclusaoEstacoes, ASectorDeletedOrReactivatedElsewhereIsReadAgainBeforeItsDelete) {
    enum class MudancaA { Nenhuma, Exclui, Reativa };
    struct Caso {
        const char* nome;
        int setor;
        MudancaA a;
        const char* recusa;  // null: deleted
        bool pergunta;
    };
    const Caso casos[] = {
        {"deleted at A's wizard", Setor2, MudancaA::Exclui,
         "operação abortada. O Setor ESCRITORIO foi excluído em outra estação.", false},
        {"reactivated by A", Setor1, MudancaA::Reativa,
         " operação abortada. Ainda existem Funcionários Ativos neste Setor, deve-se primeiramente desativar as funções.",
         true},
        {"nothing changed", Setor1, MudancaA::Nenhuma, nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE SETORTRA SET Status = '1' WHERE CodPosto = 0 AND CodSetor = ?", {Setor1});
        const int antes = linhasPlanejamento(0, c.setor);
        assistenteB(0, c.setor, [&](TFrmPlanejPCMSO& wb) {
            if (c.a == MudancaA::Exclui) {
                assistente([&](TFrmPlanejPCMSO& w) {
                    vaiPara(w, 0, c.setor);
                    exclui(w, TFrmPlanejPCMSO::PgSetores);
                    ui::press(w.BtnSalvaFecha);
                });
            }
            if (c.a == MudancaA::Reativa) {
                db::Table setores(&sessao->DBConecDBVesk2);
                setores.SetTableName("SETORTRA");
                setores.Open();
                ASSERT_TRUE(setores.Locate("CodCli;CodPosto;CodSetor", {Empresa, 0, c.setor}));
                setores.Edit();
                setores["Status"].SetAsString("0");
                setores.Post();
            }
            if (c.pergunta)
                mensagensB.expectQuestion(true, PerguntaExcluir);
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgSetores]);
            // Until B's wizard is saved or cancelled: B's delete is pending in its unit.
            EXPECT_EQ(linhasPlanejamento(0, c.setor), c.recusa && c.a != MudancaA::Exclui ? antes : 0);
        }, false);
        // B's wizard cancelled: its own delete undone, A's stays.
        EXPECT_EQ(linhasPlanejamento(0, c.setor), c.a == MudancaA::Exclui ? 0 : antes);
    }
}

// B's delete of a level refused by its check or answered "Não" (an agent's: its dialog cancelled) gives back the
// company's edit the press began: B's company form, with no change of its own, is no longer "Alterando Registro", A edits
// the company at once and B's "C&ancela" asks nothing. Before, the company stayed in edit and held for the other
// workstations until B's "C&ancela", whose question spoke of changes to lose though none were made.
TEST_F(ExclusaoEstacoes, ADeleteRefusedOrDeclinedGivesBackTheCompanysEdit) {
    struct Caso {
        const char* nome;
        int pagina;
        Nivel nivel;          // the rows the wizard goes down through to the page
        bool sim;             // the answer to the delete's question
        QStringList mensagens;  // the boxes after it
        bool dialogoAgente;   // the agent dialog opens and is cancelled
    };
    const QString ativosSetor = u("SUPER,  operação abortada. Ainda existem Funcionários Ativos neste Setor, deve-se "
                                  "primeiramente desativar as funções.");
    const QString ativosFuncao = u("SUPER,  operação abortada. Ainda existem Funcionários Ativos nesta Função, deve-se "
                                   "primeiramente desativá-la.");
    const QString comAgentes = u("SUPER, operação abortada. Empresa com PPP no Contrato Comercial, deve-se primeiramente "
                                 "excluir os Agentes.");
    const QString expostos = u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se "
                               "deseja registrar ou não o Histórico da Exposição no PPP.");
    const QString semLevantamento = u("SUPER, para efeito da geração do histórico você deve informar a Data do Levantamento.");
    const QString clinico = u("SUPER, operação abortada. O Exame Clínico só é excluído junto com a Função.");
    using P = TFrmPlanejPCMSO;
    const Caso casos[] = {
        {"a sector with an active employee", P::PgSetores, {Empresa, 0, Setor1}, true, {ativosSetor}, false},
        {"a sector, answered No", P::PgSetores, {Empresa, 0, Setor2}, false, {}, false},
        {"a function with an active employee", P::PgFuncao, {Empresa, 0, Setor1, Funcao1}, true, {ativosFuncao}, false},
        {"a function, answered No", P::PgFuncao, {Empresa, 0, Setor2, Funcao2}, false, {}, false},
        {"a risk with agents under the PPP", P::PgTRisco, {Empresa, 0, Setor2, Funcao2, Risco1}, true, {comAgentes}, false},
        {"a risk, answered No", P::PgTRisco, {Empresa, 0, Setor2, Funcao2, Risco1}, false, {}, false},
        {"an exposed agent, its dialog cancelled", P::PgAgRisco, {Empresa, 0, Setor1, Funcao1, Risco1, Agente1}, true,
         {expostos, semLevantamento}, true},
        {"an agent, answered No", P::PgAgRisco, {Empresa, 0, Setor2, Funcao2, Risco1, Agente1}, false, {}, false},
        {"the clinical exam", P::PgPerExamP, {Empresa, 0, Setor2, Funcao2, Risco1, Agente1}, true, {clinico}, false},
    };
    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
    const int antes = conta("AGRISCOP") + conta("TRISCOP") + conta("FUNCAOST") + conta("SETORTRA") + conta("PEREXAMP");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        assistenteB(0, c.nivel.CodSetor, [&](TFrmPlanejPCMSO& wb) {
            auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
            if (c.pagina >= P::PgFuncao) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {c.nivel.CodFuncao}));
            }
            if (c.pagina >= P::PgTRisco) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {c.nivel.CodRisco}));
            }
            if (c.pagina >= P::PgAgRisco) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbAgRiscoP.Locate("CodAgRisco", {c.nivel.CodAgRisco}));
            }
            if (c.pagina >= P::PgPerExamP) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbPerExamP.Locate("CodExame", {0}));
            }
            ASSERT_EQ(wb.PaginaAtiva(), c.pagina);
            mensagensB.expectQuestion(c.sim, PerguntaExcluir);
            for (const QString& m : c.mensagens)
                mensagensB.expectInfo(m);
            if (c.dialogoAgente)
                modalB.expect("FrmAgRiscoP", [](ui::Form& f) { f.Close(); });
            ui::press(wb.BtnExcluir[c.pagina]);
            EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
            EXPECT_EQ(b->Formularios().find("FrmClientes")->windowTitle(), "Vesk - Empresa - Visualizando Registro");
            // A puts the company into edit while B's wizard is still open.
            db::Table empresa(&sessao->DBConecDBVesk2);
            empresa.SetTableName("CLIENTES");
            empresa.Open();
            ASSERT_TRUE(empresa.Locate("CodCli", {Empresa}));
            EXPECT_NO_THROW(empresa.Edit());
            if (empresa.State() == db::dsEdit)
                empresa.Cancel();
        }, false);
        EXPECT_EQ(conta("AGRISCOP") + conta("TRISCOP") + conta("FUNCAOST") + conta("SETORTRA") + conta("PEREXAMP"), antes);
    }
}

}  // namespace
