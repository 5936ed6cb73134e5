#pragma once
// Two workstations on the release fixture's folder: B's session with the register, attendance and planning forms,
// and B's attendance form opened on an attendance of an employee, as B's clerk opens it.
#include <functional>

#include "FuncionarioEstacoes.h"
#include "LiberacaoFixture.h"
#include "care/RegistraFormularios.h"
#include "care/UAtendim.h"
#include "care/regras/BlocoAtendimento.h"
#include "planning/RegistraFormularios.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"

class AtendimentoEmDuasEstacoes : public FuncionarioEstacoes<LiberacaoFixture> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override {
        registers::RegistraFormularios(s.Fabricas());
        care::RegistraFormularios(s.Fabricas(), printing);
        planning::RegistraFormularios(s.Fabricas());
    }
    // B's attendance form on attendance `cod` of employee `codFunc`, on "Atestado", handed to `passo`; still open
    // after it, it is cancelled.
    void abreB(int codFunc, int cod, const std::function<void(care::TFrmAtend&)>& passo) {
        posicionaB(codFunc);
        ASSERT_FALSE(HasFatalFailure());
        care::BlocoAtendimento& ab = b->Atendimento();
        for (db::Table* t : {&ab.TbExameCli, &ab.TbExClinAd, &ab.TbExameAso, &ab.TbRiscoASO})
            if (!t->Active())
                t->Open();
        ab.TbExameCli.Refresh();
        ASSERT_TRUE(ab.TbExameCli.Locate("CodAtend", {cod}));
        modalB.expect("FrmAtend", [&](ui::Form& f) {
            auto& form = static_cast<care::TFrmAtend&>(f);
            form.PageCAtend->SetActivePageIndex(6);
            passo(form);
            if (form.ModalResult() != ui::Form::mrNone)
                return;
            if (ab.TbExameCli.State() != db::dsBrowse)
                mensagensB.expectQuestion(true, u(kSaida));
            ui::press(form.BtnCancelar);
        });
        b->Fabricas().Cria("FrmAtend", *b)->ShowModal();
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_EQ(mensagensB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
    }
};
