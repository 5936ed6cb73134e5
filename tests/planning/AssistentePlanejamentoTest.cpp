// The planning wizard's pages: navigation, the place planned, the validity on the left, and the copy assistant
// of the sectors' page given up.
#include <QLabel>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/UAssist_Planej.h"
#include "platform/ui/LinkLabel.h"

namespace {

using namespace planejamento_teste;

class AssistentePlanejamento : public PlanejamentoFixture {};

// With workplaces, "Matriz" leads to the company's own sectors and "Postos de trabalho" to the workplace's,
// which needs its survey date; the validity of the place shown is on the left.
TEST_F(AssistentePlanejamento, ThePlaceChosenDecidesTheSectorsAndTheValidity) {
    sessao->Banco().exec("UPDATE PostoTra SET DtaPPRA = NULL, DtaVisPPRA = NULL WHERE CodPosto = ?", {PostoFechado});
    assistente([&](TFrmPlanejPCMSO& w) {
        EXPECT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgInforme);
        EXPECT_FALSE(w.BtnAnterior->isEnabled());
        vaiSetores(w, 0);
        EXPECT_EQ(w.RadioBtnMatriz->text(), "Matriz (ACME)");
        EXPECT_EQ(w.LbInstrucaoSetor->text().left(40), u("Nesta fase estão os setores já inclusos "));
        EXPECT_TRUE(w.LbInstrucaoSetor->text().contains("na Empresa"));
        EXPECT_EQ(w.LbVigencia->text(), "jan 2026 / jan 2027");
        EXPECT_EQ(w.Contexto().DtaInicioVigencia, QDate(2026, 1, 10));
        EXPECT_EQ(planejamento(w).TbSetorTra.RecordCount(), 2);
        // Back to the places: a workplace without its survey date cannot be planned.
        ui::press(w.BtnAnterior);
        w.RadioBtnPostoTra->click();
        ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {PostoFechado}));
        messages.expectInfo(u("SUPER, operação abortada. Posto de Trabalho sem Data de Levantamento."));
        ui::press(w.BtnProximo);
        EXPECT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgPostoTra);
        ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {PostoAberto}));
        ui::press(w.BtnProximo);
        EXPECT_EQ(w.PostoPlanejado(), PostoAberto);
        EXPECT_EQ(planejamento(w).TbSetorTra.RecordCount(), 1);
        // Down to the exams and back by the path on the left.
        ui::press(w.BtnProximo);
        ui::press(w.BtnProximo);
        EXPECT_EQ(w.LbDscEtapas[TFrmPlanejPCMSO::PgSetores]->text(), "PRODUCAO");
        EXPECT_EQ(w.LbDscEtapas[TFrmPlanejPCMSO::PgFuncao]->text(), "OPERADOR");
        emit w.LbEtapas[TFrmPlanejPCMSO::PgSetores]->clicked();
        EXPECT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
        EXPECT_EQ(w.PostoPlanejado(), PostoAberto);
        cancela(w, false);
    });
}

// A company without workplaces skips the places' page both ways.
TEST_F(AssistentePlanejamento, WithoutWorkplacesThePlacesPageIsSkipped) {
    sessao->Banco().exec("DELETE FROM PostoTra");
    assistente([&](TFrmPlanejPCMSO& w) {
        ui::press(w.BtnProximo);
        EXPECT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
        EXPECT_EQ(w.PostoPlanejado(), 0);
        ui::press(w.BtnAnterior);
        EXPECT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgInforme);
        cancela(w, false);
    });
}

// "Copiar.." opens the sector assistant; cancelled, it leaves nothing behind.
TEST_F(AssistentePlanejamento, TheCopyAssistantCancelledLeavesNothingBehind) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        modal.expect("FrmAssist_Planej", [](ui::Form& f) {
            auto& a = static_cast<planning::TFrmAssist_Planej&>(f);
            EXPECT_EQ(a.windowTitle(), "Vesk - Assistente - Copiar Setor");
            ui::press(a.BtnCancelar);
        });
        ui::press(w.BtnCopiarSetor);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        cancela(w, false);
    });
}

}  // namespace
