// The attendance form's lists: a disease checked against the company's NTEP ranges and painted when the nexus
// is confirmed, a disease listed twice, a procedure added by hand with its validity, and deletes that join the
// attendance's transaction (a risk deleted from a browsing attendance is undone by "C&ancelar").
#include <QLineEdit>
#include <QPushButton>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/UExamSol.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UCID10.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/USearch.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"

namespace {

using care::TFrmAtend;
using care::TFrmNovAtend;

const char* const kSair =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";

class ListasAtendimento : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        medicoENtep();
    }
    // A saved periodic attendance of JOAO, opened again browsing and handed to `passo`.
    void atendimentoSalvo(const std::function<void(TFrmAtend&)>& passo) {
        assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        atend().TbExameCli.Refresh();
        modal.expect("FrmAtend", [&](ui::Form& w) { passo(static_cast<TFrmAtend&>(w)); });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    }
    // "&Novo" of the diseases, choosing `cid` in the CID-10 dialog.
    void doenca(TFrmAtend& f, const char* cid) {
        modal.expect("FrmCID10", [this, cid](ui::Form& w) {
            ASSERT_TRUE(sessao->TbCID10.Locate("CID10", {QString(cid)}));
            ui::press(static_cast<catalogs::TFrmCID10&>(w).BtnConfirma);
        });
        ui::press(f.BtnNoExameCID);
    }
};

// M54.5 lies in the CNAE's range M40-M54: the question; Yes records the nexus and paints the row aqua. M55.0
// is outside and asks nothing; choosing a listed disease again adds nothing; a company without CNAE never asks.
TEST_F(ListasAtendimento, DiseasesAndTheNtepNexus) {
    atendimentoSalvo([&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(5);
        EXPECT_FALSE(f.BtnExExameCID->isEnabled());
        messages.expectQuestion(true, u("SUPER, ATENÇÂO. Essa Doença (M54.5) tem Nexo Causal com o CNAE da Empresa (2511), "
                                        "conforme o intervalo da CID-10 (M40 - M54) do NTEP. Deseja realmente "
                                        "prosseguir?"));
        doenca(f, "M545");
        doenca(f, "M550");
        messages.expectQuestion(true);
        doenca(f, "M545");
        EXPECT_TRUE(f.BtnExExameCID->isEnabled());
        f.DBGridExameCID->Sync();
        const auto celula = [&](int row, int role) { return f.DBGridExameCID->model()->index(row, 0).data(role); };
        EXPECT_EQ(celula(0, Qt::DisplayRole).toString(), "M54.5");
        EXPECT_EQ(celula(0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
        EXPECT_FALSE(celula(1, Qt::BackgroundRole).isValid());
        EXPECT_EQ(f.DBGridExameCID->model()->index(0, 2).data().toString(), "Sim");
        ui::press(f.BtnOk);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT CID10, Nexo, CodUsuario FROM EXAMECID ORDER BY CID10"),
              QStringList({"M545|0|1", "M550|1|1"}));
}

// A procedure added by hand takes its validity from the function's planning row and opens the result dialog
// in insert; the audiometry is drawn in bold; deleting a risk from a browsing attendance puts it in edit, so
// "C&ancelar" undoes the delete.
TEST_F(ListasAtendimento, ProcedureAddedAndRiskDeleteUndone) {
    sessao->Banco().exec("UPDATE PEREXAMP SET RepLimInfMeses = 6, RepInterMeses = 6, RepSupMeses = 6, TConvocacao = 'F', "
                         "LimInfIdade = 99 WHERE CodExame = 2");
    atendimentoSalvo([&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(4);
        modal.expect("FrmSearch", [this](ui::Form& w) {
            ASSERT_TRUE(sessao->Catalogos().TbExames.Locate("CodExame", {2}));
            ui::press(static_cast<common::TFrmSearch&>(w).BtnOk);
        });
        modal.expect("FrmExameSolic", [&](ui::Form& w) {
            auto& d = static_cast<care::TFrmExameSolic&>(w);
            EXPECT_EQ(d.Caption(), u("Vesk - Resultado do Procedimento - Incluindo Novo Registro"));
            EXPECT_EQ(atend().TbExameAso["Validade"].AsInteger(), 6);
            EXPECT_EQ(atend().TbExameAso["PPP"].AsString(), "1");
            ui::press(d.BtnOk);
        });
        ui::press(f.BtnNoExameSolic);
        EXPECT_EQ(atend().TbExameCli.State(), db::dsEdit);
        f.PageCAtend->SetActivePageIndex(3);
        ASSERT_TRUE(f.BtnExRiscoASO->isEnabled());
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
        ui::press(f.BtnExRiscoASO);
        messages.expectQuestion(true, u(kSair));
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(linhas("RISCOASO"), 2);
    EXPECT_EQ(linhas("EXAMEASO WHERE CodExame = 2"), 0);
}

// The "CID-10" link of the attendance form opens the lookup only for a user with the CID-10 right, as the
// main window's link does; without it the user is refused and no lookup opens.
TEST_F(ListasAtendimento, CidLinkFollowsTheRight) {
    for (const char* direito : {"1", "0"}) {
        SCOPED_TRACE(direito);
        const bool pode = QString(direito) == "1";
        sessao->Banco().exec("DELETE FROM Usuarios WHERE CodUsuario = 2");
        addUser(2, "MARIA", "abc", "N",
                {{"CExVovezedezir", "4"}, {"CFunciona", "4"}, {"CFuncFClinica", "4"}, {"CExOcupObsExamC", "4"},
                 {"CExOcupReceitua", "4"}, {"CExOcupExameAso", "4"}, {"CExOcupAso", "4"}, {"CCID10", direito}});
        logAs("MARIA");
        assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            if (pode)
                modal.expect("FrmCID10", [](ui::Form& c) { ui::press(static_cast<catalogs::TFrmCID10&>(c).BtnCancelar); });
            else
                messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
            emit f.LbCID10->clicked();
            EXPECT_EQ(modal.pending(), 0);
            messages.expectQuestion(true, u(kSair).replace("SUPER", "MARIA"));
            ui::press(f.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        logAs("SUPER");
    }
}

// "Alterar Ocupação" opens the sector and function links: a sector chosen in the catalog, confirmed, is the
// attendance's; a standard prescription chosen with "&Receituários" fills the prescription; both saved by the
// attendance's "&Confirma".
TEST_F(ListasAtendimento, OccupationChangedAndStandardPrescription) {
    auto& b = sessao->Banco();
    b.insertRow("TEXRECEI", {"CodReceitPadrao", "Descricao", "Receituario"}, {1, "ANALGESICO", "DIPIRONA 500MG"});
    atendimentoSalvo([&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        ASSERT_TRUE(f.LbAlteraOcupacao->isEnabled());
        EXPECT_FALSE(f.LbSetor->isEnabled());
        emit f.LbAlteraOcupacao->clicked();
        EXPECT_TRUE(f.LbSetor->isEnabled());
        modal.expect("FrmSearch", [this](ui::Form& w) {
            ASSERT_TRUE(sessao->Catalogos().TbSetores.Locate("CodSetor", {8}));
            ui::press(static_cast<common::TFrmSearch&>(w).BtnOk);
        });
        messages.expectQuestion(true, u("SUPER, Deseja realmente alterar o Setor do Exame?"));
        emit f.LbSetor->clicked();
        EXPECT_EQ(f.EdDscSetor->text(), "EXPEDICAO");
        f.PageCAtend->SetActivePageIndex(2);
        modal.expect("FrmSearch", [this](ui::Form& w) {
            ASSERT_TRUE(sessao->Catalogos().TbTexRecei.Locate("CodReceitPadrao", {1}));
            ui::press(static_cast<common::TFrmSearch&>(w).BtnOk);
        });
        ui::press(f.BtnReceituarios);
        EXPECT_EQ(f.DBMemoReceituario->Text(), "DIPIRONA 500MG");
        ui::press(f.BtnOk);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT CodSetor, CodFuncao FROM ExameCli"), QStringList{"8|9"});
    EXPECT_EQ(valores("SELECT Receituario FROM RECEITUA"), QStringList{"DIPIRONA 500MG"});
}

}  // namespace
