// Two workstations on the fixture company's planning: B's wizard removes agent RUIDO of the open workplace's function
// "with history" (the agent dialog's "E&xcluir") while A, at its employee form, changes the stays it is removed for,
// or leaves a change of them unconfirmed (also for RUIDO of the company's function).
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

#include "FuncionariosEstacoes.h"
#include "MensagensFuncao.h"
#include "common/UCalend.h"
#include "planning/UAgRiscoP.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/MemDataSet.h"
#include "reports/UPPPP.h"
#include "platform/ui/MaskEdit.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;

const QDate LevantamentoRuido(2025, 6, 1);

const QString Expostos = u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se deseja "
                           "registrar ou não o Histórico da Exposição no PPP.");
const QString PerguntaHistorico =
    u("SUPER, você está prestes a Excluir este Agente registrando o histórico da exposição nos PPPs. Deseja realmente "
      "prosseguir?");

class AgenteEstacoes : public FuncionariosEstacoes {
protected:
    void SetUp() override {
        FuncionariosEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        contrataCarlos();
    }
    // The open workplace's function as every row starts: JOAO's stay open since 01/01/2025, RUIDO planned (surveyed
    // on 01/06/2025, measured), no history.
    void reinicia() {
        auto& banco = sessao->Banco();
        const Nivel ruido{Empresa, PostoAberto, Setor1, Funcao1, Risco1, Agente1};
        for (const char* t : {"FUNCPOS WHERE CodPostoSub", "HFUNSTFC WHERE CodPosto", "HEPIAG WHERE CodPosto", "AGRISCOP WHERE CodPosto",
                              "EPIAG WHERE CodPosto"})
            banco.exec(QString("DELETE FROM %1 = ?").arg(t), {PostoAberto});
        construtores::planejaAgente(banco, ruido, {{"DtaInicio", LevantamentoRuido}, {"CodTec", 1}, {"Intensidade1", 80}});
        construtores::planejaDetalheAgente(banco, "EPIAG", ruido, {{"CodEPI", 1}, {"EficazEPI", "0"}});
        estadaJoao();
    }
    // B's wizard down to the agents of the place's function (the open workplace's, or the company's), handed to
    // `passo`; then saved and closed.
    void agentesB(const std::function<void(TFrmPlanejPCMSO&)>& passo, int posto = PostoAberto) {
        assistenteB(posto, Setor1, [&](TFrmPlanejPCMSO& wb) {
            auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {Funcao1}));
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {Risco1}));
            ui::press(wb.BtnProximo);
            ASSERT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgAgRisco);
            ASSERT_TRUE(pl.TbAgRiscoP.Locate("CodAgRisco", {Agente1}));
            passo(wb);
        }, true);
    }
    // What another workstation reads of the place's exposure history: CodFunc:DtaInicio:DtaInicioAg:DtaFinal.
    QStringList historico(int posto = PostoAberto) {
        return linhas("SELECT CodFunc, DtaInicio, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodPosto = ? AND CodSetor = ? AND "
                      "CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? ORDER BY CodFunc, DtaInicio",
                      {posto, Setor1, Funcao1, Risco1, Agente1});
    }
    int ruidoPlanejado(int posto = PostoAberto) {
        return conta("AGRISCOP", "CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ?",
                     {posto, Setor1, Funcao1, Risco1, Agente1});
    }
    // The exposure section of employee `codFunc`'s PPP as another workstation prints it up to 31/12/2026: each line's
    // period and factor.
    QStringList ppp(int codFunc) {
        auto& c = sessao->Cadastros();
        if (!c.TbClientes.Active())
            c.TbClientes.Open();
        c.TbClientes.Refresh();
        EXPECT_TRUE(c.TbClientes.Locate("CodCli", {Empresa}));
        if (!c.TbFunciona.Active())
            c.TbFunciona.Open();
        c.TbFunciona.Refresh();
        EXPECT_TRUE(c.TbFunciona.Locate("CodFunc", {codFunc}));
        common::OpcoesRelatorio o;
        o.CodCli = Empresa;
        o.DtaFinalPPP = QDate(2026, 12, 31);
        reports::TQRListFrmPPP f(*sessao, o);
        f.Prepare();
        QStringList r;
        for (f.Exposicao.First(); !f.Exposicao.Eof(); f.Exposicao.Next())
            r << f.Exposicao["C0"].AsString() + " | " + f.Exposicao["C2"].AsString();
        return r;
    }
};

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

// What A's clerk leaves unconfirmed in JOAO's employee form while B removes RUIDO: his dismissal on 27/02/2026 by
// the "Demitido" switch (his occupation and stays ended that day with their history), or his stay at the open
// workplace deleted in the occupation window.
enum class PendenteA { Demissao, EstadaExcluida };

const QString SairSemGravar = u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. "
                                "Deseja realmente sair ?");

class AgentePendenteEstacoes : public AgenteEstacoes {
protected:
    // Every row as SetUp left it, RUIDO planned (surveyed on 01/06/2025, measured) at the open workplace's function
    // and at the company's, JOAO active with no history.
    void reiniciaTudo() {
        auto& banco = sessao->Banco();
        for (const char* t : {"HEPIAG", "HFUNSTFC", "HRASTFC"})
            banco.exec(QString("DELETE FROM %1").arg(t));
        // Their register complete, so that A's form saves.
        banco.exec("UPDATE FUNCIONA SET Status = '0', DtaDem = NULL, DtaDeslig = NULL, DtaNasc = ?", {QDate(1990, 5, 1)});
        banco.exec("UPDATE FuncSTFC SET DtaFinal = NULL");
        banco.exec("UPDATE FuncPos SET DtaFinal = NULL");
        const Nivel ruido{Empresa, 0, Setor1, Funcao1, Risco1, Agente1};
        banco.exec("DELETE FROM AGRISCOP WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND CodRisco = ?",
                   {Setor1, Funcao1, Risco1});
        construtores::planejaAgente(banco, ruido, {{"DtaInicio", LevantamentoRuido}, {"CodTec", 1}, {"Intensidade1", 80}});
        reinicia();
    }
    // A's employee form on JOAO with `pendente` left unconfirmed, handed to `enquanto` with the way A ends it:
    // confirmed ("&Confirma" of each window open) or given up ("C&ancelar").
    void pendenteA(PendenteA pendente, const std::function<void(const std::function<void(bool)>&)>& enquanto) {
        funcionarioA(1, [&](registers::TFrmFunciona& fa) {
            if (pendente == PendenteA::Demissao) {
                modal.expect("FrmCalend", [](ui::Form& f) {
                    auto& c = static_cast<common::TFrmCalend&>(f);
                    c.Calendar1->SetDate(QDate(2026, 2, 27));
                    ui::press(c.BtnOk);
                });
                messages.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
                for (QAbstractButton* b : fa.RadioGDemitido->findChildren<QAbstractButton*>())
                    if (b->text() == "Sim")
                        b->click();
                ASSERT_EQ(sessao->Cadastros().TbFunciona["DtaDem"].AsDate(), QDate(2026, 2, 27));
                enquanto([&](bool confirma) {
                    if (!confirma)
                        messages.expectQuestion(true, SairSemGravar);
                    ui::press(confirma ? fa.BtnOk : fa.BtnCancelar);
                });
                return;
            }
            ocupacaoA(fa, [&](registers::TFrmFuncSTFC& o) {
                o.PageCOcupacao->SetActivePageIndex(2);
                ASSERT_TRUE(o.TbFuncPos.Locate("CodPostoSub;DtaInicioSub", {PostoAberto, EstadaJoao}));
                messages.expectQuestion(true, PerguntaExcluir);
                ui::press(o.Sublocacoes->BtnExcluir);
                enquanto([&](bool confirma) {
                    if (confirma)
                        messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                    else
                        messages.expectQuestion(true, SairSemGravar);
                    ui::press(confirma ? o.BtnOk : o.BtnCancelar);
                    ui::press(confirma ? fa.BtnOk : fa.BtnCancelar);
                });
            });
        });
    }
};

const QString EmOutraEstacao =
    u("SUPER, operação abortada. O Funcionário JOAO está sendo alterado em outra estação. Aguarde e tente novamente.");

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
