#pragma once
// Two workstations on an employee fixture's folder (company 1): B's main window positioned on an employee, and B's
// employee form on him, as B's clerk opens them.
#include <functional>

#include "../common/DuasEstacoes.h"
#include "common/CadastroAcao.h"
#include "platform/ui/PageControl.h"
#include "registers/UFunciona.h"
#include "registers/regras/BlocoCadastros.h"

template <class Fixture>
class FuncionarioEstacoes : public DuasEstacoes<Fixture> {
protected:
    // B's main window on company 1 and its employee `codFunc`, as B's clerk found him.
    void posicionaB(int codFunc) {
        db::Table& cli = this->b->Cadastros().TbClientes;
        if (!cli.Active())
            cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {1}));
        db::Table& fb = this->b->Cadastros().TbFunciona;
        if (!fb.Active())
            fb.Open();
        fb.Refresh();
        ASSERT_TRUE(fb.Locate("CodFunc", {codFunc}));
    }
    // B's employee form on employee `codFunc`, page `pagina`, handed to `passo`, then cancelled (asked when changed).
    void editaB(int codFunc, int pagina, const std::function<void(registers::TFrmFunciona&)>& passo) {
        posicionaB(codFunc);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        db::Table& fb = this->b->Cadastros().TbFunciona;
        this->modalB.expect("FrmFunciona", [&](ui::Form& f) {
            auto& form = static_cast<registers::TFrmFunciona&>(f);
            form.PageCFunc->SetActivePageIndex(pagina);
            passo(form);
            if (form.ModalResult() != ui::Form::mrNone)
                return;
            if (fb.State() != db::dsBrowse)
                this->mensagensB.expectQuestion(true);
            ui::press(form.BtnCancelar);
        });
        common::CadastroAcao(*this->b, 24, common::CadastroEditar);
        EXPECT_EQ(this->modalB.pending(), 0);
        EXPECT_EQ(this->mensagensB.pending(), 0);
        EXPECT_FALSE(this->b->DBConecDBVesk.InTransaction());
    }
};
