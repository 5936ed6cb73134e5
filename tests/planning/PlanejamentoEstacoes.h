#pragma once
// Two workstations on the planning fixture's folder: B's company form with the planning wizard on a place's
// sectors, as B's clerk opens it.
#include <functional>

#include "DuasEstacoes.h"
#include "PlanejamentoFixture.h"

namespace planejamento_teste {

class PlanejamentoEstacoes : public DuasEstacoes<PlanejamentoFixture> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override {
        registers::RegistraFormularios(s.Fabricas());
        planning::RegistraFormularios(s.Fabricas());
    }
    // B's company form with the wizard on the sector `setor` of place `posto` (0: the company), handed to `passo`;
    // then the wizard saved ("Salvar e fechar") or cancelled.
    void assistenteB(int posto, int setor, const std::function<void(TFrmPlanejPCMSO&)>& passo, bool salva) {
        db::Table& cli = b->Cadastros().TbClientes;
        if (!cli.Active())
            cli.Open();
        cli.Refresh();
        ASSERT_TRUE(cli.Locate("CodCli", {Empresa}));
        modalB.expect("FrmClientes", [&](ui::Form& f) {
            auto& empresa = static_cast<registers::TFrmClientes&>(f);
            modalB.expect("FrmPlanejPCMSO", [&](ui::Form& w) {
                auto& wb = static_cast<TFrmPlanejPCMSO&>(w);
                ui::press(wb.BtnProximo);
                if (posto) {
                    wb.RadioBtnPostoTra->click();
                    ASSERT_TRUE(b->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
                }
                ui::press(wb.BtnProximo);
                ASSERT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
                ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbSetorTra.Locate("CodSetor", {setor}));
                passo(wb);
                if (salva) {
                    ui::press(wb.BtnSalvaFecha);
                    return;
                }
                if (cli.State() != db::dsBrowse)
                    mensagensB.expectQuestion(true);
                ui::press(wb.BtnCancela);
            });
            ui::press(empresa.BtnAssistPlanej);
            ui::press(empresa.BtnCancelar);
        });
        common::CadastroAcao(*b, 22, common::CadastroEditar);
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_EQ(mensagensB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    }
};

}  // namespace planejamento_teste
