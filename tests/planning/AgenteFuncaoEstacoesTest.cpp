// Two workstations on the fixture company: B's wizard removes agent RUIDO of the company's sector 1, function 1
// while A's clerk has JOAO, an employee of that function, in his employee form: "Não" on his saved dismissal left
// unconfirmed (his occupation open again at once, his register active only at A's OK, so that he reads as dismissed
// meanwhile), or his dismissal left unconfirmed; his form merely open; or A's workstation died with the "Não"
// unsaved. Then what another workstation reads of RUIDO's history and JOAO's PPP.
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AgenteEstacoes.h"
#include "EstacaoQueMorre.h"
#include "planning/UAgRiscoP.h"
#include "platform/ui/MaskEdit.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;

class AgenteFuncaoEstacoes : public AgentePendenteEstacoes {
protected:
    // Every row as SetUp left it, RUIDO planned at the company's function, and JOAO alone there (CARLOS in sector 2,
    // function 2) or beside CARLOS.
    void reiniciaFuncao(bool sozinho) {
        reiniciaTudo();
        auto& banco = sessao->Banco();
        const int setor = sozinho ? Setor2 : Setor1, funcao = sozinho ? Funcao2 : Funcao1;
        banco.exec("UPDATE FUNCIONA SET CodSetor = ?, CodFuncao = ? WHERE CodFunc = ?", {setor, funcao, Carlos});
        banco.exec("UPDATE FuncSTFC SET CodSetor = ?, CodFuncao = ? WHERE CodFunc = ?", {setor, funcao, Carlos});
    }
    // B's press on RUIDO's "E&xcluir" in its wizard at the company's function, handed on to `passo`; then saved.
    void agentesEmpresaB(const std::function<void(TFrmPlanejPCMSO&)>& passo) { agentesB(passo, 0); }
    void excluiAgenteB(TFrmPlanejPCMSO& wb) { ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]); }
    // B's removal in the agent dialog: the end 31/12/2026 typed, "E&xcluir", "Sim", answered with `resposta`.
    void excluiNoDialogoB(TFrmAgRiscoP& a, const QString& resposta) {
        a.EdDtaFinal->setText("31/12/2026");
        mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(resposta);
        ui::press(a.BtnOk);
    }
    // Nothing of B's: RUIDO planned, none of its history written to B's end.
    void nadaDeB() {
        EXPECT_EQ(ruidoPlanejado(0), 1);
        EXPECT_FALSE(historico(0).join(",").contains("2026-12-31")) << historico(0).join(",").toStdString();
    }
    // JOAO as another workstation reads him: status, dismissal date, his occupation's end.
    QStringList joao() {
        return linhas("SELECT F.Status, F.DtaDem, O.DtaFinal FROM FUNCIONA F JOIN FuncSTFC O ON O.CodFunc = F.CodFunc "
                      "WHERE F.CodFunc = 1",
                      {});
    }
};

const QString JoaoAte27Fev = "1:2024-01-01:2025-06-01:2026-02-27", JoaoAte31Dez = "1:2024-01-01:2025-06-01:2026-12-31",
              CarlosAte31Dez = "5:2024-01-01:2025-06-01:2026-12-31";
// JOAO's PPP up to 31/12/2026 (period | factor): dismissed, his leaving's history at the closed workplace (RUIDO
// planned there before his stay), at the company's function and at the open workplace; active, RUIDO's history to
// B's end at the company's function beside what it plans now (nothing: " | NA").
const QStringList PPPDemitido{"01/01/2025 a 27/02/2026 | ruido", "01/06/2025 a 27/02/2026 | ruido",
                              "01/06/2025 a 27/02/2026 | ruido"};
const QStringList PPPAtivo{"01/06/2025 a 31/12/2026 | ruido", " | NA"};

// JOAO dismissed on 27/02/2026 and saved; A's clerk turns "Demitido" back to "Não" and leaves his form open while
// B removes RUIDO from the company's function with history to 31/12/2026 (alone in the function he reads as
// dismissed, so B's press reaches no agent dialog; beside CARLOS the dialog comes for CARLOS alone). Before, B's
// removal went: alone, with no history question; beside CARLOS, with CARLOS's history only; A's OK then made JOAO
// active with his leaving's history gone and RUIDO no longer planned, his PPP's exposure " | NA". Now B is refused
// naming JOAO, nothing of B's written, while A's form is in edit. A's "C&ancelar" keeps him dismissed: B's next press
// removes RUIDO, his leaving's history standing. A's "&Confirma" makes him active: B's next press lists him (told as
// a change where the dialog was already open) and writes his history to B's end. His dismissal left unsaved,
// alone in the function, is refused as before.
TEST_F(AgenteFuncaoEstacoes, AnAgentRemovedAtTheCompanyWaitsForAnUnsavedUndoOfADismissal) {
    struct Caso {
        const char* nome;
        bool sozinho;
        PendenteA a;
        bool confirmaA;
        bool dialogoAntes;       // B's first press reaches the agent dialog (someone reads as exposed)
        bool dialogoDepois;      // (else) B's next press does, once A has ended
        const char* mudanca;     // the exposed employees changed since the dialog's warning, told at B's next press
        QStringList historico;   // RUIDO's history at the company's function at the end
        QStringList pppJoao;
    };
    const Caso casos[] = {
        {"\"Não\" unsaved, alone, given up", true, PendenteA::DesfazDemissao, false, false, false, nullptr,
         {JoaoAte27Fev}, PPPDemitido},
        {"\"Não\" unsaved, alone, confirmed", true, PendenteA::DesfazDemissao, true, false, true, nullptr,
         {JoaoAte31Dez}, PPPAtivo},
        {"\"Não\" unsaved, beside CARLOS, given up", false, PendenteA::DesfazDemissao, false, true, false, nullptr,
         {JoaoAte27Fev, CarlosAte31Dez}, PPPDemitido},
        {"\"Não\" unsaved, beside CARLOS, confirmed", false, PendenteA::DesfazDemissao, true, true, false,
         "JOAO (ativo nesta Função desde 01/01/2024)", {JoaoAte31Dez, CarlosAte31Dez}, PPPAtivo},
        {"dismissal unsaved, alone, given up", true, PendenteA::Demissao, false, true, false, nullptr, {JoaoAte31Dez},
         PPPAtivo},
        {"dismissal unsaved, alone, confirmed", true, PendenteA::Demissao, true, true, false,
         "JOAO (não está mais ativo)", {JoaoAte27Fev}, PPPDemitido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaFuncao(c.sozinho);
        if (c.a == PendenteA::DesfazDemissao)
            demiteJoaoA();
        agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
            pendenteA(c.a, [&](const std::function<void(bool)>& fechaA) {
                if (!c.dialogoAntes) {
                    mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(EmOutraEstacao);
                    excluiAgenteB(wb);
                    nadaDeB();
                    fechaA(c.confirmaA);
                    mensagensB.expectQuestion(true, PerguntaExcluir);
                    if (c.dialogoDepois) {
                        mensagensB.expectInfo(Expostos);
                        modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { excluiNoDialogoB(static_cast<TFrmAgRiscoP&>(f), Exito); });
                    }
                    excluiAgenteB(wb);
                    return;
                }
                mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
                modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                    auto& a = static_cast<TFrmAgRiscoP&>(f);
                    excluiNoDialogoB(a, EmOutraEstacao);
                    EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
                    nadaDeB();
                    fechaA(c.confirmaA);
                    if (c.mudanca) {
                        excluiNoDialogoB(a, u("SUPER, operação abortada. Os funcionários expostos a este Agente foram "
                                              "alterados em outra estação: ") +
                                                u(c.mudanca) + u(". Confira e tente novamente."));
                        nadaDeB();
                    }
                    excluiNoDialogoB(a, Exito);
                });
                excluiAgenteB(wb);
            });
        });
        EXPECT_EQ(ruidoPlanejado(0), 0);
        EXPECT_EQ(historico(0), c.historico);
        EXPECT_EQ(ppp(1), c.pppJoao);
    }
}

// JOAO dismissed and saved. What holds nothing refuses nothing: his employee form merely open at A (nothing
// changed), or A's workstation killed outright with "Não" clicked and unsaved (the next session to meet it undoes
// its work, so JOAO is read dismissed again, his leaving's history standing). B's removal of RUIDO from the
// company's function goes at the first press: alone in the function, at once; beside CARLOS, with CARLOS's history.
TEST_F(AgenteFuncaoEstacoes, AFormMerelyOpenOrAWorkstationThatDiedHoldsNothing) {
    struct Caso {
        const char* nome;
        bool morta;  // A's workstation died with "Não" unsaved; else A's form is merely open
        bool sozinho;
        QStringList historico;
    };
    const Caso casos[] = {
        {"form merely open, alone", false, true, {JoaoAte27Fev}},
        {"form merely open, beside CARLOS", false, false, {JoaoAte27Fev, CarlosAte31Dez}},
        {"workstation died, alone", true, true, {JoaoAte27Fev}},
        {"workstation died, beside CARLOS", true, false, {JoaoAte27Fev, CarlosAte31Dez}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaFuncao(c.sozinho);
        demiteJoaoA();
        const QStringList demitido = joao();
        ASSERT_EQ(demitido, QStringList{"1:2026-02-27:2026-02-27"});
        const auto removeB = [&] {
            agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
                mensagensB.expectQuestion(true, PerguntaExcluir);
                if (!c.sozinho) {
                    mensagensB.expectInfo(Expostos);
                    modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { excluiNoDialogoB(static_cast<TFrmAgRiscoP&>(f), Exito); });
                }
                excluiAgenteB(wb);
            });
        };
        if (c.morta) {
            const QString pronto = temp.root() + "/pronto-" + QString::number(c.sozinho);
            EstacaoQueMorre a(QStringLiteral(DESFAZ_DEMISSAO_WORKER),
                              {folders.programFolder, folders.dataFolder, folders.documentsFolder,
                               QString::number(Empresa), "1", pronto});
            ASSERT_TRUE(a.espera(pronto)) << "A never turned the dismissal back";
            // Every workstation reads A's unsaved "Não": his occupation open again.
            ASSERT_EQ(joao(), QStringList{"1:2026-02-27:-"});
            a.morre();
            removeB();
        } else {
            funcionarioA(1, [&](registers::TFrmFunciona&) { removeB(); });
        }
        EXPECT_EQ(ruidoPlanejado(0), 0);
        EXPECT_EQ(historico(0), c.historico);
        EXPECT_EQ(joao(), demitido);
        EXPECT_EQ(ppp(1), PPPDemitido);
    }
}

}  // namespace
