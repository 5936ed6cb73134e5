// The planning wizard's lock buttons: the checks, the security confirmation, the flag with its caption, and
// a refused post leaving both as they were.
#include <QPushButton>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "platform/db/Connection.h"

namespace {

using namespace planejamento_teste;

class BloqueioPlanejamento : public PlanejamentoFixture {
protected:
    QString bloqueio(const char* tabela, int posto = 0) {
        return valor(QString("SELECT PlanejOcupBloq FROM %1 WHERE CodCli = ?%2")
                         .arg(tabela, posto ? QString(" AND CodPosto = %1").arg(posto) : QString()),
                     {Empresa})
            .toString();
    }
};

// Locking the company's planning refuses every planning change until it is unlocked; the workplaces keep
// their own lock.
TEST_F(BloqueioPlanejamento, TheCompanyLockRefusesChangesUntilUnlocked) {
    assistente([&](TFrmPlanejPCMSO& w) {
        EXPECT_EQ(w.BtnBloqPlanej->text(), "Bloquear Planejamento");
        confirma();
        ui::press(w.BtnBloqPlanej);
        EXPECT_EQ(w.Contexto().ConfirmaBloqueio, 1);
        EXPECT_EQ(w.BtnBloqPlanej->text(), "Desbloquear Planejamento");
        EXPECT_EQ(bloqueio("CliAdAdm"), "0");
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        vaiPara(w, 0, Setor2);
        messages.expectInfo(u("SUPER, operação abortada. Planejamento Bloqueado."));
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgSetores]);
        cancela(w, false);  // the refused delete gave back the company's edit it began
    });
    EXPECT_EQ(bloqueio("PostoTra", PostoAberto), "1");
    EXPECT_EQ(conta("SETORTRA", "CodPosto = 0 AND CodSetor = ?", {Setor2}), 1);
    // Opened again, the button offers the unlock.
    assistente([&](TFrmPlanejPCMSO& w) {
        EXPECT_EQ(w.BtnBloqPlanej->text(), "Desbloquear Planejamento");
        confirma();
        ui::press(w.BtnBloqPlanej);
        EXPECT_EQ(w.BtnBloqPlanej->text(), "Bloquear Planejamento");
        cancela(w, false);
    });
    EXPECT_EQ(bloqueio("CliAdAdm"), "1");
}

// Without the planning's date there is nothing to lock; a cancelled confirmation changes nothing.
TEST_F(BloqueioPlanejamento, ALockNeedsThePlanningDateAndTheConfirmation) {
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaPPRA = NULL");
    assistente([&](TFrmPlanejPCMSO& w) {
        messages.expectInfo(u("SUPER, operação abortada. Deve-se primeiramente preencher da Data do PPRA."));
        ui::press(w.BtnBloqPlanej);
        sessao->Banco().exec("UPDATE CliAdAdm SET DtaPPRA = ?", {QDate(2026, 1, 10)});
        w.Contexto().Empresa().TabelaCliAdAdm().Refresh();
        modal.expect("FrmConfirm", [](ui::Form& f) { ui::press(static_cast<common::TFrmConfirm&>(f).BtnCancelar); });
        ui::press(w.BtnBloqPlanej);
        EXPECT_EQ(w.BtnBloqPlanej->text(), "Bloquear Planejamento");
        cancela(w, false);
    });
    EXPECT_EQ(bloqueio("CliAdAdm"), "1");
}

// The workplace's lock follows the workplace shown; a post the engine refuses leaves flag and caption as they
// were, and the wizard's earlier work pending.
TEST_F(BloqueioPlanejamento, AWorkplaceLockRefusedByTheEngineLeavesFlagAndCaption) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_bloqueio", "BEFORE UPDATE", "PostoTra", "registro em uso");
    assistente([&](TFrmPlanejPCMSO& w) {
        ui::press(w.BtnProximo);
        w.RadioBtnPostoTra->click();
        ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {PostoAberto}));
        EXPECT_EQ(w.BtnBloqPostoTra->text(), "Bloquear");
        confirma();
        messages.expectError();
        ui::press(w.BtnBloqPostoTra);
        EXPECT_EQ(w.BtnBloqPostoTra->text(), "Bloquear");
        EXPECT_EQ(sessao->Cadastros().TbPostoTra["PlanejOcupBloq"].AsString(), "1");
        EXPECT_EQ(sessao->Cadastros().TbPostoTra.State(), db::dsBrowse);
        teste::RemoveRecusa(sessao->Banco(), "recusa_bloqueio");
        confirma();
        ui::press(w.BtnBloqPostoTra);
        EXPECT_EQ(w.BtnBloqPostoTra->text(), "Desbloquear");
        cancela(w, false);
    });
    EXPECT_EQ(bloqueio("PostoTra", PostoAberto), "0");
    EXPECT_EQ(bloqueio("CliAdAdm"), "1");
}

}  // namespace
