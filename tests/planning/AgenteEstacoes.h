#pragma once
// B's wizard removing agent RUIDO of the company's sector 1, function 1 or of the open workplace's, while A's clerk
// changes the employees it is removed for at A's employee form (FuncionariosEstacoes): what another workstation then
// reads of RUIDO's planning and history, and each employee's PPP.
#include <QAbstractButton>

#include <functional>

#include "FuncionariosEstacoes.h"
#include "MensagensFuncao.h"
#include "common/UCalend.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MonthCalendar.h"
#include "reports/UPPPP.h"

namespace planejamento_teste {

inline const QDate LevantamentoRuido(2025, 6, 1);

inline const QString Expostos = u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se deseja "
                           "registrar ou não o Histórico da Exposição no PPP.");
inline const QString PerguntaHistorico =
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

// What A's clerk leaves unconfirmed in JOAO's employee form while B removes RUIDO: his dismissal on 27/02/2026 by
// the "Demitido" switch (his occupation and stays ended that day with their history), his stay at the open
// workplace deleted in the occupation window, or "Não" on his dismissal saved before (his occupation and stays
// open again at once, without the leaving's history; his register active only at A's OK).
enum class PendenteA { Demissao, EstadaExcluida, DesfazDemissao };

inline const QString SairSemGravar = u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. "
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
    // JOAO dismissed on 27/02/2026 by A's "Demitido" switch, A's form confirmed.
    void demiteJoaoA() {
        pendenteA(PendenteA::Demissao, [](const std::function<void(bool)>& fechaA) { fechaA(true); });
    }
    static void clicaDemitido(registers::TFrmFunciona& fa, const QString& opcao) {
        for (QAbstractButton* b : fa.RadioGDemitido->findChildren<QAbstractButton*>())
            if (b->text() == opcao) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no option " << opcao.toStdString();
    }
    // A's employee form on JOAO with `pendente` left unconfirmed, handed to `enquanto` with the way A ends it:
    // confirmed ("&Confirma" of each window open) or given up ("C&ancelar").
    void pendenteA(PendenteA pendente, const std::function<void(const std::function<void(bool)>&)>& enquanto) {
        funcionarioA(1, [&](registers::TFrmFunciona& fa) {
            if (pendente == PendenteA::Demissao || pendente == PendenteA::DesfazDemissao) {
                if (pendente == PendenteA::Demissao) {
                    modal.expect("FrmCalend", [](ui::Form& f) {
                        auto& c = static_cast<common::TFrmCalend&>(f);
                        c.Calendar1->SetDate(QDate(2026, 2, 27));
                        ui::press(c.BtnOk);
                    });
                    messages.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
                }
                clicaDemitido(fa, pendente == PendenteA::Demissao ? QStringLiteral("Sim") : u("Não"));
                if (pendente == PendenteA::Demissao) {
                    ASSERT_EQ(sessao->Cadastros().TbFunciona["DtaDem"].AsDate(), QDate(2026, 2, 27));
                } else {
                    ASSERT_TRUE(sessao->Cadastros().TbFunciona["DtaDem"].IsNull());
                }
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

inline const QString EmOutraEstacao =
    u("SUPER, operação abortada. O Funcionário JOAO está sendo alterado em outra estação. Aguarde e tente novamente.");

}  // namespace planejamento_teste
