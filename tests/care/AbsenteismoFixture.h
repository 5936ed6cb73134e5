#pragma once

// The employee form's company with what an absence needs: a doctor, the company's activity with one NTEP
// range (M40-M54), two diseases, the CID-10 chooser and a stand-in for the CAT window (the test drives it).
#include <QPushButton>

#include <functional>

#include "AtendimentoFixture.h"
#include "care/UAbsenteismo.h"
#include "care/UAtendim.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UCID10.h"
#include "platform/ui/PageControl.h"

class AbsenteismoFixture : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        medicoENtep();
        sessao->Fabricas().Registra("FrmCat", [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<ui::Form>(s.Contexto(), QStringLiteral("FrmCat"));
        });
    }
    // "&Novo" (or "&Editar") of the employee form's absences, the window handed to `janela`, then the employee
    // form to `depois` (which saves or cancels it).
    void doCadastro(bool novo, const std::function<void(care::TFrmAbsenteismo&)>& janela,
                    const std::function<void(registers::TFrmFunciona&)>& depois) {
        edita(100, [&](registers::TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(4);
            modal.expect("FrmAbsenteismo", [&](ui::Form& w) { janela(static_cast<care::TFrmAbsenteismo&>(w)); });
            ui::press(novo ? f.BtnNovoAbsentei : f.BtnEditaAbsentei);
            depois(f);
        });
    }
    QString afastado() { return valores("SELECT Afastado FROM FUNCIONA WHERE CodFunc = 100").value(0); }
    static QString hoje(common::Sessao& s) { return s.Relogio().today().toString("dd/MM/yyyy"); }
    // The CAT window's stand-in: a report dated 01/04/2026 confirmed (posted), or left unsaved.
    void cat(bool confirma, const std::function<void()>& antes = {}) {
        modal.expect("FrmCat", [this, confirma, antes](ui::Form& w) {
            if (antes)
                antes();
            db::Table& t = atend().TbCat;
            if (confirma) {
                if (t.State() == db::dsBrowse)
                    t.Edit();
                t["DtaEmissao"].SetAsDate(QDate(2026, 4, 1));
                t.Post();
            }
            w.Close();
        });
    }
};
