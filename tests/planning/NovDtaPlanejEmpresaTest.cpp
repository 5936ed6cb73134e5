// The planning date dialog opened by the company form's date labels: the date saved with the company, and
// "Novo PPRA" ending in the new survey date.
#include <gtest/gtest.h>

#include "EmpresaComPlanejamento.h"
#include "common/UConfirm.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/db/Connection.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/DatasPlanejamento.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

const QDate VisEmpresa(2026, 1, 10);
const QDate DtaPPRA(2026, 1, 20);

// Company 7 with PPRA in its contract and its engineer, surveyed and dated; one agent started on the survey
// date, one without a start.
class DatasEmpresa : public EmpresaComPlanejamento {
protected:
    void SetUp() override {
        EmpresaComPlanejamento::SetUp();
        addUser(3, "CHEFE", "CHEFE1", "S");
        criaBeta({{"PPRA", "0"}, {"CodEngPPRA", 1}}, {{"PlanejOcup", "0"}, {"DtaVisPPRA", VisEmpresa}});
        auto& b = sessao->Banco();
        for (const auto& [setor, inicio] : {std::pair{1, QVariant(VisEmpresa)}, {2, QVariant()}})
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                        {7, 0, setor, 1, 1, 1, inicio});
    }
    // Company 7 opened for editing on its PPRA's page; `passo` works in it, then "C&ancelar".
    void empresa(const std::function<void(registers::TFrmClientes&)>& passo) { editaEmpresa(7, 4, false, passo); }
    // The date dialog answered with `data`, Yes to its question.
    void dialogo(const QDate& data, const char* legenda) {
        modal.expect("FrmNovDtaPlanej", [=, this](ui::Form& form) {
            auto& d = static_cast<planning::TFrmNovDtaPlanej&>(form);
            EXPECT_EQ(d.Caption(), u(legenda));
            d.MaskEdDtaInicio->SetDate(data);
            messages.expectQuestion(true);
            ui::press(d.BtnConfirma);
        });
    }
    QVariant valor(const QString& texto) {
        const auto r = sessao->Banco().select(texto).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
};

// The PPRA date label: the dialog's date moves the agents and is saved with the company at once.
TEST_F(DatasEmpresa, ThePPRADateLabelSavesTheDateWithTheCompany) {
    empresa([&](registers::TFrmClientes& f) {
        ASSERT_TRUE(registers::RotuloClicavel(f.LbDtaPPRA));
        dialogo(DtaPPRA, "Vesk -  Data do PPRA");
        emit f.LbDtaPPRA->clicked();
        EXPECT_EQ(f.UsuarioConfirmado(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_TRUE(registers::RotuloClicavel(f.LbDtaValPPRA));
    });
    EXPECT_EQ(valor("SELECT DtaPPRA FROM CliAdAdm WHERE CodCli = 7").toDate(), DtaPPRA);
    EXPECT_EQ(valor("SELECT DtaValPPRA FROM CliAdAdm WHERE CodCli = 7").toDate(), QDate(2027, 1, 20));
    EXPECT_EQ(valor("SELECT CodUsuarioPPRA FROM CliAdAdm WHERE CodCli = 7").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM AGRISCOP WHERE DtaInicio = '2026-01-20'").toInt(), 2);
}

// "Novo PPRA": the confirmation, the cycle archived and cleared, then the new survey date through the dialog.
TEST_F(DatasEmpresa, NewPPRAEndsInTheSurveyDate) {
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaPPRA = '2026-01-20', DtaValPPRA = '2027-01-20'");
    empresa([&](registers::TFrmClientes& f) {
        modal.expect("FrmConfirm", [&](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("CHEFE");
            c.EditSenha->setText("CHEFE1");
            messages.expectQuestion(true);
            ui::press(c.BtnConfirma);
        });
        dialogo(QDate(2027, 1, 5), "Vesk -  Levantamento do PPRA");
        ui::press(f.BtnNoDtaPPRA);
        EXPECT_TRUE(registers::RotuloClicavel(f.LbDtaPPRA));
    });
    EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA WHERE CodCli = 7").toInt(), 1);
    EXPECT_EQ(valor("SELECT DtaVisPPRA FROM CliAdAdm WHERE CodCli = 7").toDate(), QDate(2027, 1, 5));
    EXPECT_TRUE(valor("SELECT DtaPPRA FROM CliAdAdm WHERE CodCli = 7").isNull());
    EXPECT_EQ(valor("SELECT CodUsuarioPPRA FROM CliAdAdm WHERE CodCli = 7").toInt(), 3);
}

}  // namespace
