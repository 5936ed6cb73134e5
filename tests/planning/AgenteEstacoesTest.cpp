// Two workstations on the fixture company's planning: B's wizard removes agent RUIDO of the open workplace's function
// "with history" (the agent dialog's "E&xcluir") while A, at its employee form, changes the stays it is removed for.
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "FuncionariosEstacoes.h"
#include "MensagensFuncao.h"
#include "planning/UAgRiscoP.h"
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
    // B's wizard down to the agents of the open workplace's function, handed to `passo`; then saved and closed.
    void agentesB(const std::function<void(TFrmPlanejPCMSO&)>& passo) {
        assistenteB(PostoAberto, Setor1, [&](TFrmPlanejPCMSO& wb) {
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
    // What another workstation reads of the workplace's exposure history: CodFunc:DtaInicio:DtaInicioAg:DtaFinal.
    QStringList historico() {
        return linhas("SELECT CodFunc, DtaInicio, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodPosto = ? AND CodAgRisco = ? "
                      "ORDER BY CodFunc, DtaInicio",
                      {PostoAberto, Agente1});
    }
    int ruidoPlanejado() { return conta("AGRISCOP", "CodPosto = ? AND CodAgRisco = ?", {PostoAberto, Agente1}); }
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

}  // namespace
