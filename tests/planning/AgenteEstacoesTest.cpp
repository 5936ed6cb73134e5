// Two workstations on the fixture company's planning: B's wizard removes agent RUIDO of the open workplace's function
// "with history" (the agent dialog's "E&xcluir") while A, at its employee form, changes the stays it is removed for,
// or leaves a change of them unconfirmed (also for RUIDO of the company's function).
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

#include "AgenteEstacoes.h"
#include "planning/UAgRiscoP.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/MaskEdit.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;

// B, in its wizard on the open workplace's function and risk, presses "E&xcluir" on agent RUIDO: told that employees
// are exposed, the agent dialog opens with "Registra histórico PPP" ticked and B types 31/12/2026 as the exposure's
// end. Meanwhile A, at its employee form, deletes JOAO's stay there (entered by mistake), ends it on 28/02/2026 (its
// history written by A's end), or sublocates CARLOS there from 01/02/2026. B presses "E&xcluir", "Sim".
// The stays are read again inside B's removal, the company held: when they differ from those B was told of, the
// removal is refused naming each stay that changed, and another workstation reads the agent still planned and no
// history of B's (before: a history row for JOAO's deleted stay, or none for CARLOS, and the agent gone, so CARLOS's
// exposure was on no PPP). B's next press removes the agent with the history of the stays open then, and each
// employee's PPP states his exposure there. With nothing changed the agent goes with JOAO's history at the first
// press, as always.
TEST_F(AgenteEstacoes, AnAgentRemovedWithHistoryTakesTheStaysAsTheyAreWhenItIsConfirmed) {
    struct Caso {
        const char* nome;
        MudancaEstadaA a;
        const char* recusa;          // the first press's refusal (null: the removal goes through)
        QStringList historicoRecusa;  // the history another workstation reads after the refusal
        QStringList historico;        // and once the agent is removed
        QStringList pppJoao, pppCarlos;  // their PPPs' exposures up to 31/12/2026 then: period | factor
    };
    const QString joao = "1:2025-01-01:2025-06-01:";
    const QString naFuncao = "01/01/2024 a 31/12/2026 | ruido";
    const Caso casos[] = {
        {"nothing changed", MudancaEstadaA::Nenhuma, nullptr, {}, {joao + "2026-12-31"},
         {"01/06/2025 a 31/12/2026 | ruido", naFuncao}, {naFuncao}},
        {"JOAO's stay deleted by A", MudancaEstadaA::ExcluiEstada,
         "JOAO (sublocação de 01/01/2025 excluída)", {}, {}, {naFuncao}, {naFuncao}},
        {"JOAO's stay ended by A on 28/02", MudancaEstadaA::FinalizaEstada,
         "JOAO (sublocação de 01/01/2025 finalizada em 28/02/2026)", {joao + "2026-02-28"}, {joao + "2026-02-28"},
         {"01/06/2025 a 28/02/2026 | ruido", naFuncao}, {naFuncao}},
        {"CARLOS sublocated by A", MudancaEstadaA::SublocaCarlos,
         "CARLOS (sublocado desde 01/02/2026)", {}, {joao + "2026-12-31", "5:2026-02-01:2026-02-01:2026-12-31"},
         {"01/06/2025 a 31/12/2026 | ruido", naFuncao}, {"01/02/2026 a 31/12/2026 | ruido", naFuncao}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        agentesB([&](TFrmPlanejPCMSO& wb) {
            mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
            modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAgRiscoP&>(f);
                ASSERT_EQ(a.BtnOk->text(), "E&xcluir");
                ASSERT_TRUE(a.CheckBHistorico->isChecked());
                a.EdDtaFinal->setText("31/12/2026");
                mudaEstadaA(c.a);
                if (c.recusa) {
                    mensagensB.expectQuestion(true, PerguntaHistorico)
                        .expectInfo(u("SUPER, operação abortada. Os funcionários expostos a este Agente foram alterados em outra "
                                      "estação: ") +
                                    u(c.recusa) + u(". Confira e tente novamente."));
                    ui::press(a.BtnOk);
                    EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
                    EXPECT_EQ(ruidoPlanejado(), 1);
                    EXPECT_EQ(historico(), c.historicoRecusa);
                }
                mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(Exito);
                ui::press(a.BtnOk);
            });
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        });
        EXPECT_EQ(ruidoPlanejado(), 0);
        EXPECT_EQ(historico(), c.historico);
        // Their PPPs state each exposure: the workplace's history, then the agent planned for their own function.
        EXPECT_EQ(ppp(1), c.pppJoao);
        EXPECT_EQ(ppp(Carlos), c.pppCarlos);
    }
}

// A's clerk has JOAO's form open with his dismissal pending, or with his stay at the open workplace deleted in the
// occupation window, when B removes RUIDO from the function, at the workplace and at the company. Every workstation
// reads A's unsaved change: before, at the workplace B read no exposed stay and deleted RUIDO with no history
// question, so A's "C&ancelar" left JOAO's stay open with no RUIDO history; at the company B wrote CARLOS's history
// and skipped JOAO's, whose row A's unit held under the same key, so A's "C&ancelar" left his exposure on no PPP.
// Now B's removal is refused naming JOAO while A's form is in edit, and nothing of B's is written; once A has
// given up or confirmed, B's next press writes the history of the stays and employees as they then are (a dismissal
// confirmed is told of first, as the employees changed since the warning).
TEST_F(AgentePendenteEstacoes, AnAgentRemovedWithHistoryWaitsForAnotherWorkstationsUnsavedChange) {
    struct Caso {
        const char* nome;
        int posto;
        PendenteA a;
        bool confirmaA;
        const char* mudanca;   // the exposed employees changed since the warning, told at B's next press
        QStringList historico;  // RUIDO's history at the place at the end, as another workstation reads it
        // JOAO's PPP exposures then, while he is active (period | factor): the place's history beside what his
        // function plans now (" | NA": nothing)
        std::optional<QStringList> pppJoao;
    };
    const QString joaoPosto = "1:2025-01-01:2025-06-01:", joao = "1:2024-01-01:2025-06-01:",
                  carlos = "5:2024-01-01:2025-06-01:2026-12-31";
    const QString ruido = "01/06/2025 a 31/12/2026 | ruido";
    const Caso casos[] = {
        {"workplace, dismissal given up", PostoAberto, PendenteA::Demissao, false, nullptr, {joaoPosto + "2026-12-31"},
         QStringList{ruido, ruido}},
        {"workplace, dismissal confirmed", PostoAberto, PendenteA::Demissao, true, nullptr, {joaoPosto + "2026-02-27"}, {}},
        {"workplace, stay's delete given up", PostoAberto, PendenteA::EstadaExcluida, false, nullptr,
         {joaoPosto + "2026-12-31"}, QStringList{ruido, ruido}},
        {"workplace, stay's delete confirmed", PostoAberto, PendenteA::EstadaExcluida, true, nullptr, {},
         QStringList{ruido}},
        {"company, dismissal given up", 0, PendenteA::Demissao, false, nullptr, {joao + "2026-12-31", carlos},
         QStringList{ruido, " | NA"}},
        {"company, dismissal confirmed", 0, PendenteA::Demissao, true, "JOAO (não está mais ativo)",
         {joao + "2026-02-27", carlos}, {}},
        {"company, stay's delete given up", 0, PendenteA::EstadaExcluida, false, nullptr, {joao + "2026-12-31", carlos},
         QStringList{ruido, " | NA"}},
        {"company, stay's delete confirmed", 0, PendenteA::EstadaExcluida, true, nullptr, {joao + "2026-12-31", carlos},
         QStringList{ruido, " | NA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaTudo();
        // Nothing of B's: RUIDO planned, no history up to the end B typed.
        const auto nadaDeB = [&] {
            EXPECT_EQ(ruidoPlanejado(c.posto), 1);
            EXPECT_FALSE(historico(c.posto).join(",").contains("2026-12-31")) << historico(c.posto).join(",").toStdString();
        };
        // B's removal in the agent dialog: the end typed, "E&xcluir", "Sim".
        const auto exclui = [&](TFrmAgRiscoP& a, const QString& resposta) {
            a.EdDtaFinal->setText("31/12/2026");
            mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(resposta);
            ui::press(a.BtnOk);
        };
        agentesB(
            [&](TFrmPlanejPCMSO& wb) {
                pendenteA(c.a, [&](const std::function<void(bool)>& fechaA) {
                    if (c.posto != 0) {
                        // No stay reads as exposed: the removal would go at once, with no history question.
                        mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(EmOutraEstacao);
                        ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
                        nadaDeB();
                        fechaA(c.confirmaA);
                        const bool exposto = !c.confirmaA;
                        mensagensB.expectQuestion(true, PerguntaExcluir);
                        if (exposto) {
                            mensagensB.expectInfo(Expostos);
                            modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { exclui(static_cast<TFrmAgRiscoP&>(f), Exito); });
                        }
                        ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
                        return;
                    }
                    mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
                    modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                        auto& a = static_cast<TFrmAgRiscoP&>(f);
                        exclui(a, EmOutraEstacao);
                        EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
                        nadaDeB();
                        fechaA(c.confirmaA);
                        if (c.mudanca) {
                            exclui(a, u("SUPER, operação abortada. Os funcionários expostos a este Agente foram alterados "
                                        "em outra estação: ") +
                                          u(c.mudanca) + u(". Confira e tente novamente."));
                            nadaDeB();
                        }
                        exclui(a, Exito);
                    });
                    ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
                });
            },
            c.posto);
        EXPECT_EQ(ruidoPlanejado(c.posto), 0);
        EXPECT_EQ(historico(c.posto), c.historico);
        if (c.pppJoao) {
            EXPECT_EQ(ppp(1), *c.pppJoao);
        }
    }
}

}  // namespace
