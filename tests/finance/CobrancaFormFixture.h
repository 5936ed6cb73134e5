#pragma once

#include <QPushButton>

#include "CobrancaFixture.h"
#include "common/Utf8.h"
#include "finance/UGerCobr.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/ModalDriver.h"

// The billing form opened on account 1 for March 2026, driven as a user does: generate, accept, preview.
class CobrancaFormFixture : public CobrancaFixture {
protected:
    // `impressao`: the printing the form prints through, the fixture's when none is given.
    std::unique_ptr<finance::TFrmGerCobr> abre(report::Printing* impressao = nullptr) {
        auto f = ui::Form::create<finance::TFrmGerCobr>(context, *sessao, impressao ? impressao : &printing);
        f->Show();
        f->EdCodCtaInt->setText("1");
        f->EdCodCtaIntExit();
        f->EdMes->setText("3");
        f->EdAno->setText("2026");
        f->EdAnoExit();
        return f;
    }
    void gera(finance::TFrmGerCobr& f, int empresas, const QString& usuario = "SUPER") {
        messages.expectQuestion(true, usuario + common::u(", foram selecionadas %1 Empresas. Deseja realmente prosseguir ?").arg(empresas));
        ui::press(f.BtnGerCobranca);
    }
    void aceita(finance::TFrmGerCobr& f) {
        messages.expectQuestion(true, common::u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita "
                                        "realmente essa cobrança ?"));
        ui::press(f.BtnAceita);
    }
    void previa(const QString& titulo) {
        modal.expect("FrmPreview", [titulo](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(titulo)) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
};
