// The exam a planned function requires: its defaults, the checks of its confirmation, and the company's
// covered exams kept in step with the kinds every function asks the exam for.
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "common/FormularioPorNome.h"
#include "planning/UPerExamp.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmPerExamp;

class PerExamp : public PlanejamentoFixture {
protected:
    // The exam dialog on `exame` of a function of the company, as the wizard opens it: on a row it inserted
    // (`novo`) or on the existing one; `passo` works the dialog. The wizard is then cancelled, or saved.
    void exame(int setor, int funcao, int codExame, bool novo, const std::function<void(TFrmPerExamp&)>& passo,
               bool salva = true) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, setor, funcao);
            auto pl = planejamento(w);
            ASSERT_TRUE(pl.TbFuncaoST.Locate("CodFuncao", {funcao}));
            if (!pl.TbPerExamP.Active())
                pl.TbPerExamP.Open();
            if (novo) {
                pl.TbPerExamP.Insert();
                for (const char* campo : {"CodCli", "CodPosto", "CodSetor", "CodFuncao"})
                    pl.TbPerExamP[campo].SetValue(pl.TbFuncaoST[campo].Value());
                pl.TbPerExamP["CodExame"].SetAsInteger(codExame);
            } else {
                ASSERT_TRUE(pl.TbPerExamP.Locate("CodExame", {codExame}));
            }
            modal.expect("FrmPerExamp", [&](ui::Form& f) { passo(static_cast<TFrmPerExamp&>(f)); });
            common::CriaFormulario(*sessao, "FrmPerExamp")->ShowModal();
            if (salva)
                ui::press(w.BtnSalvaFecha);
            else
                cancela(w, true);
        });
    }
    QVariantList cobertura(int codExame) {
        return sessao->Banco()
            .select("SELECT ExAd, ExDe, ExMF, ExPe, ExRT, ExAdCoberto, ExDeCoberto, ExMFCoberto, ExPeCoberto, "
                    "ExRTCoberto, VlrExame FROM CliCobEx WHERE CodCli = ? AND CodExame = ?",
                    {Empresa, codExame})
            .rows.value(0);
    }
    void marca(ui::DBCheckBox* caixa, bool marcado) {
        if (caixa->isChecked() != marcado)
            caixa->click();
    }
    // The fixture's exams carry no bands: these make them pass the checks.
    void faixas(int codExame) {
        sessao->Banco().exec("UPDATE PEREXAMP SET LimInfIdade = 18, RepLimInfMeses = 12, LimInterIdade = 19, "
                             "LimSupIdade = 45, RepSupMeses = 12, ValidExD = '0' WHERE CodExame = ?",
                             {codExame});
    }
};

// A new exam opens on the defaults; an exam already covered for other kinds gains only the kind asked now,
// keeping what the contract says of coverage and price.
TEST_F(PerExamp, ANewExamTakesTheDefaultsAndMarksOnlyItsKindsOnTheCoveredExam) {
    sessao->Banco().exec("UPDATE CliCobEx SET ExPe = '1', ExAd = '1', ExAdCoberto = '0', ExDeCoberto = '0', "
                         "ExMFCoberto = '0', ExPeCoberto = '1', ExRTCoberto = '0', VlrExame = 7 WHERE CodExame = ?",
                         {ExameB});
    exame(Setor1, Funcao1, ExameB, true, [&](TFrmPerExamp& d) {
        EXPECT_TRUE(d.windowTitle().endsWith(" - Incluindo Novo Registro"));
        EXPECT_EQ(d.Modo(), 0);
        EXPECT_EQ(d.EdDscExame->text(), "ACUIDADE VISUAL");
        EXPECT_TRUE(d.DBCheckBExAd->isChecked() && d.DBCheckBExDe->isChecked() && d.DBCheckBExPe->isChecked());
        EXPECT_EQ(d.EdAcimaIdade->text(), "45");
        EXPECT_TRUE(d.PanelValidExD->isEnabled());
        for (auto* c : {d.DBCheckBExAd, d.DBCheckBExMF, d.DBCheckBExRT, d.DBCheckBExDe})
            marca(c, false);
        EXPECT_FALSE(d.PanelValidExD->isEnabled());
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valor("SELECT Periodico || Admissional || TConvocacao || CAST(LimSupIdade AS VARCHAR(4)) FROM PEREXAMP "
                    "WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND CodExame = ?",
                    {Setor1, Funcao1, ExameB}),
              "SNF45");
    EXPECT_EQ(cobertura(ExameB), (QVariantList{"1", "0", "0", "0", "0", "0", "0", "0", "1", "0", 7.0}));
}

// Unticking a kind leaves the covered exam's column marked while another function still asks the exam for
// it, and unmarks it when none does; a change of the repeat months alone leaves the covered exam alone.
TEST_F(PerExamp, AKindDroppedByOneFunctionStaysCoveredWhileAnotherAsksForIt) {
    faixas(ExameA);
    const auto tiraPeriodico = [&](int setor, int funcao) {
        exame(setor, funcao, ExameA, false, [&](TFrmPerExamp& d) {
            EXPECT_EQ(d.Modo(), 1);
            EXPECT_TRUE(d.windowTitle().endsWith(" - Visualizando Registro"));
            marca(d.DBCheckBExPe, false);
            ui::press(d.BtnOk);
        });
    };
    tiraPeriodico(Setor1, Funcao1);
    EXPECT_EQ(cobertura(ExameA).value(3), "0");  // the closed workplace and sector 2 still ask it
    sessao->Banco().exec("UPDATE PEREXAMP SET Periodico = 'N' WHERE CodPosto <> 0 AND CodExame = ?", {ExameA});
    tiraPeriodico(Setor2, Funcao2);
    EXPECT_EQ(cobertura(ExameA).value(3), "1");

    sessao->Banco().exec("UPDATE CliCobEx SET ExAd = '1' WHERE CodExame = ?", {ExameA});
    exame(Setor2, Funcao2, ExameA, false, [&](TFrmPerExamp& d) {
        db::Field* meses = d.findChild<ui::DBEdit*>("DBEdRepInterMeses")->Field();
        meses->DataSet()->Edit();
        meses->SetAsInteger(6);
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valor("SELECT RepInterMeses FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = ?",
                    {Setor2, ExameA}).toInt(), 6);
    EXPECT_EQ(cobertura(ExameA).value(0), "1");
}

// Each refusal names its field and leaves the row in edit; the exposure time, once chosen and valid, clears
// the age bands.
TEST_F(PerExamp, TheChecksOfTheConfirmation) {
    exame(Setor1, Funcao1, ExameB, true, [&](TFrmPerExamp& d) {
        for (auto* c : {d.DBCheckBExAd, d.DBCheckBExMF, d.DBCheckBExPe, d.DBCheckBExRT, d.DBCheckBExDe})
            marca(c, false);
        messages.expectInfo(u("SUPER, é necessário informar em que Exame Vovezedezir este Parâmetro será Usado"));
        ui::press(d.BtnOk);
        marca(d.DBCheckBExDe, true);
        d.ComboBValidExD->setFocus();
        d.ComboBValidExD->setCurrentIndex(2);
        emit d.ComboBValidExD->activated(2);
        EXPECT_FALSE(d.DBEdValidadeExD->isReadOnly());
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento correto da Validade do Exame (Demissional)."));
        ui::press(d.BtnOk);
        d.DBEdValidadeExD->Field()->SetAsInteger(2);
        d.ComboBTConvocacao->setCurrentIndex(1);
        emit d.ComboBTConvocacao->activated(1);
        EXPECT_TRUE(d.PanelTempoExposicao->isVisibleTo(&d));
        EXPECT_FALSE(d.PanelFaixaEtaria->isVisibleTo(&d));
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento correto do Tempo de Exposição."));
        ui::press(d.BtnOk);
        for (const char* c : {"DBEdLimTempFuncao", "DBEdRepLimInfTempFuncaoM", "DBEdRepLimSupTempFuncaoM"})
            d.findChild<ui::DBEdit*>(c)->Field()->SetAsInteger(5);
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valor("SELECT TConvocacao || CAST(LimInfIdade AS VARCHAR(4)) || CAST(LimSupIdade AS VARCHAR(4)) || "
                    "CAST(ValidadeExD AS VARCHAR(4)) || ValidExD FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? "
                    "AND CodExame = ?",
                    {Setor1, ExameB}),
              "T0022");
}

// The exam row and its covered exam are one unit: the covered row refused leaves neither written, the
// dialog open on the row as typed, and the engine's message shown.
TEST_F(PerExamp, ARefusedCoveredExamLeavesTheExamUnsaved) {
    faixas(ExameA);
    sessao->Banco().exec("UPDATE PEREXAMP SET Periodico = 'N' WHERE CodPosto <> 0 OR CodSetor <> ?", {Setor1});
    teste::RecusaEscrita(sessao->Banco(), "recusa_cob", "BEFORE UPDATE", "CliCobEx", "registro bloqueado");
    exame(Setor1, Funcao1, ExameA, false, [&](TFrmPerExamp& d) {
        marca(d.DBCheckBExPe, false);
        messages.expectError();
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.DBCheckBExPe->isChecked());
        EXPECT_EQ(valor("SELECT Periodico FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = ?",
                        {Setor1, ExameA}), "S");
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    }, false);
    teste::RemoveRecusa(sessao->Banco(), "recusa_cob");
    EXPECT_EQ(valor("SELECT Periodico FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = ?",
                    {Setor1, ExameA}), "S");
}

// A covered row missing is reported after the save, which stands.
TEST_F(PerExamp, AMissingCoveredExamIsReportedAfterTheSave) {
    faixas(ExameA);
    sessao->Banco().exec("DELETE FROM CliCobEx WHERE CodExame = ?", {ExameA});
    exame(Setor1, Funcao1, ExameA, false, [&](TFrmPerExamp& d) {
        marca(d.DBCheckBExAd, false);
        messages.expectInfo(u("SUPER, Atenção, o sistema não encontrou este Exame no \"CliCobEx\". Recomendamos que entre "
                              "em contato com suporte e informe este erro."));
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valor("SELECT Admissional FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = ?",
                    {Setor1, ExameA}), "N");
}

}  // namespace
