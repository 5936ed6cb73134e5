// The function of a planning: its pages by place, the CBO family text, and its deactivation in a workplace,
// which ends the sublocated employees' stay with their PPP history inside the company's transaction.
#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "common/FormularioPorNome.h"
#include "planning/UPlanejFuncaoST.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmPlanejFuncaoST;

const QString PerguntaFinaliza = QString::fromUtf8(
    "SUPER, você está prestes a Desativar esta Função finalizando a permanência dos funcionários sublocados e "
    "registrando histórico da exposição nos PPPs. Deseja realmente prosseguir?");

class PlanejFuncaoST : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        // The contract, the workplace and risk 1 keep a PPP.
        sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
        sessao->Banco().exec("UPDATE RISCOS SET PPP = '0'");
    }
    // The function dialog on a function of the place, as the wizard opens it; `depois` runs in the wizard after
    // it closed, which is then cancelled.
    void funcao(int posto, int setor, int codFuncao, const std::function<void(TFrmPlanejFuncaoST&)>& passo,
                const std::function<void()>& depois = {}) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, posto, setor);
            ui::press(w.BtnProximo);
            auto pl = planejamento(w);
            ASSERT_TRUE(pl.TbFuncaoST.Locate("CodFuncao", {codFuncao}));
            modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) { passo(static_cast<TFrmPlanejFuncaoST&>(f)); });
            common::CriaFormulario(*sessao, "FrmPlanejFuncaoST")->ShowModal();
            if (depois)
                depois();
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    int historico() { return conta("HFUNSTFC"); }
    QVariant fimSublocacao() { return valor("SELECT DtaFinal FROM FUNCPOS WHERE CodPostoSub = ?", {PostoAberto}); }
};

TEST_F(PlanejFuncaoST, TheCompanysFunctionShowsItsCBOTextAndNamesAWorkplacesItsRegistration) {
    construtores::insere(sessao->Banco(), "CBO", {{"CodCBO", "715210"}, {"Nom_Ocup", "PEDREIRO"}});
    construtores::insere(sessao->Banco(), "CBOObs", {{"CodCBO", "715210"}, {"Descr_Familia", "ERGUEM PAREDES"}});
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgAtividadeCBO));
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgNomes));
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgRegistro));
        d.DBEdCodCBO->setFocus();
        d.DBEdCodCBO->Field()->DataSet()->Edit();
        d.DBEdCodCBO->Field()->SetAsString("715210");
        d.DBEdCodCBOExit();
        EXPECT_EQ(d.EdDscCBO->text(), "PEDREIRO");
        EXPECT_TRUE(d.LbCBODetalhe->isEnabled());
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(valor("SELECT AtividadeCBO FROM STFCObs WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?",
                        {Setor1, Funcao1}), "ERGUEM PAREDES");
    });
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgAtividadeCBO));
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgRegistro));
        EXPECT_TRUE(d.DBEdCodCBO->isReadOnly());
        EXPECT_FALSE(d.BtnBuscaCBO->isEnabled());
        ui::press(d.BtnCancelar);
    });
}

// Finalizing writes the history and the stay's end with the planning: cancelling the wizard takes both back.
TEST_F(PlanejFuncaoST, FinalizingTheSublocatedWritesTheirHistoryInTheCompanysTransaction) {
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        ASSERT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgDesativacao));
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgExames));
        EXPECT_TRUE(d.CheckBHistorico->isEnabled() && d.CheckBHistorico->isChecked());
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data Final da Permanência."));
        ui::press(d.BtnOk);
        d.EdDtaFinal->setText("31/03/2026");
        messages.expectQuestion(true, PerguntaFinaliza);
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(fimSublocacao().toDate(), QDate(2026, 3, 31));
        EXPECT_GT(historico(), 0);
        EXPECT_EQ(valor("SELECT Status FROM FUNCAOST WHERE CodPosto = ? AND CodSetor = ? AND CodFuncao = ?",
                        {PostoAberto, Setor1, Funcao1}), "1");
    });
    EXPECT_TRUE(fimSublocacao().isNull());
    EXPECT_EQ(historico(), 0);
}

// An exam another function still plans keeps the company's covered exam when one function drops it.
TEST_F(PlanejFuncaoST, DeletingAnExamAnotherFunctionPlansKeepsItsCoveredExam) {
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
        ASSERT_TRUE(d.DtsPerExamP.DataSet()->Locate("CodExame", {ExameA}));
        messages.expectQuestion(true, PerguntaExcluir);
        ui::press(d.BtnExPerExamP);
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor1, ExameA}), 0);
        EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameA}), 1);
    });
}

// Without a PPP in the contract the final date is asked without the history box, whichever choice was made.
TEST_F(PlanejFuncaoST, WithoutAPPPTheHistoryIsNotOffered) {
    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '1'");
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        EXPECT_TRUE(d.EdDtaFinal->isEnabled());
        EXPECT_FALSE(d.CheckBHistorico->isEnabled());
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::Finaliza]->click();
        EXPECT_FALSE(d.CheckBHistorico->isEnabled());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
}

// A refused update of the stays ends the confirmation at once with the engine's message: no history, no end,
// the dialog still open.
TEST_F(PlanejFuncaoST, ARefusedStayUpdateLeavesNothingWritten) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_funcpos", "BEFORE UPDATE", "FUNCPOS", "disco cheio");
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.EdDtaFinal->setText("31/03/2026");
        messages.expectQuestion(true, PerguntaFinaliza).expectError();
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(historico(), 0);
        EXPECT_TRUE(fimSublocacao().isNull());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    teste::RemoveRecusa(sessao->Banco(), "recusa_funcpos");
}

// The move of employees is still to come: the move choices and a company function with active employees
// answer "Em construção", write nothing and keep the dialog open.
TEST_F(PlanejFuncaoST, TheMoveOfEmployeesIsStillToCome) {
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        messages.expectInfo(u("SUPER,  A T E N Ç Ã O. Ainda existem Funcionários ativos nesta Função, deve-se informar "
                              "um novo Local de Trabalho (Destino) para desativá-la ."))
            .expectInfo(u("Em construção"));
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        EXPECT_FALSE(d.EdDtaFinal->isEnabled());
        EXPECT_FALSE(d.CheckBHistorico->isEnabled());
        messages.expectInfo(u("Em construção"));
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    EXPECT_EQ(conta("FUNCAOST", "Status = '1'"), 0);
    EXPECT_TRUE(fimSublocacao().isNull());
}

}  // namespace
