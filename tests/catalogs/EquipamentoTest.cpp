// The equipment form's calibration history: written in the item's transaction, under the item's rights.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UEquipamento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;

// Drives the equipment register form, action 12, and checks its calibration history in EquipAfe.
// The history is saved or dropped together with the item. SetUp registers SUPER and a LEITOR whose
// right on CEquipame is "1"; each test logs in as the user it needs. abre queues the handler
// before it runs the action, then checks that the handler was used, which proves the form opened.
// historico counts the history rows on disk.
class Equipamento : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        addUser(2, "LEITOR", "abc", "U", {{"CEquipame", "1"}});
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    void abre(int modo, const std::function<void(catalogs::TFrmEquipamento&)>& passo) {
        modal.expect("FrmEquipamento", [&](ui::Form& f) { passo(static_cast<catalogs::TFrmEquipamento&>(f)); });
        common::CadastroAcao(*sessao, 12, modo);
        // A pending count of 0 proves the form opened and the handler ran; otherwise the test
        // would pass without touching the form.
        EXPECT_EQ(modal.pending(), 0);
    }
    int historico() { return sessao->Banco().select("SELECT * FROM EquipAfe").rows.size(); }
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
};

TEST_F(Equipamento, OneDateAddedTwiceIsOneRowAndANewItemIsAnActiveAudiometer) {
    logAs("SUPER");
    abre(common::CadastroNovo, [&](catalogs::TFrmEquipamento& f) {
        // A new item starts with TipoEquipamento "0" and Status "0".
        EXPECT_EQ(sessao->Catalogos().TbEquipame["TipoEquipamento"].AsString(), "0");
        EXPECT_EQ(sessao->Catalogos().TbEquipame["Status"].AsString(), "0");
        // Adding a date while the date edit is empty is refused with this message, and the delete
        // button stays disabled because nothing was added.
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data da Última Aferição."));
        ui::press(f.BtnNoAfeAudio);
        EXPECT_FALSE(f.BtnExAfeAudio->isEnabled());
        f.DBEdDtaAfericao->setFocus();
        // With the cursor at 0, the eight digits fill the date mask from its start.
        f.DBEdDtaAfericao->setCursorPosition(0);
        QTest::keyClicks(f.DBEdDtaAfericao, "10022026");
        ui::press(f.BtnNoAfeAudio);
        // The same date is added twice, yet historico() below must count one row.
        ui::press(f.BtnNoAfeAudio);
        EXPECT_TRUE(f.BtnExAfeAudio->isEnabled());
        digita(f.findChild<QWidget*>("DBEdDescricao"), "AUDIOMETRO");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(historico(), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Equipamento, CancellingANewItemTakesItsHistoryAlong) {
    logAs("SUPER");
    abre(common::CadastroNovo, [&](catalogs::TFrmEquipamento& f) {
        f.DBEdDtaAfericao->setFocus();
        f.DBEdDtaAfericao->setCursorPosition(0);
        QTest::keyClicks(f.DBEdDtaAfericao, "10022026");
        ui::press(f.BtnNoAfeAudio);
        // The date is held in the form's table before anything is saved; answering yes to the
        // cancel question must drop it along with the item.
        EXPECT_EQ(f.TbEquipAfe.RecordCount(), 1);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(historico(), 0);
    // No item row remains either, so cancel undid the whole unit.
    EXPECT_TRUE(sessao->Banco().select("SELECT * FROM Equipame").rows.isEmpty());
}

TEST_F(Equipamento, AReadOnlyUserCannotChangeTheHistory) {
    sessao->Banco().insertRow("Equipame", {"CodEquipamento", "Descricao", "DtaAfericao"}, {1, "AUDIOMETRO", "2026-02-10"});
    sessao->Banco().insertRow("EquipAfe", {"CodEquipamento", "DtaAfericao"}, {1, "2026-01-10"});
    logAs("LEITOR");
    abre(common::CadastroEditar, [&](catalogs::TFrmEquipamento& f) {
        // The delete button is enabled for an item that has history; the refusal comes when it is
        // pressed, from the user's rights.
        EXPECT_TRUE(f.BtnExAfeAudio->isEnabled());
        messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
        ui::press(f.BtnNoAfeAudio);
        messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
        ui::press(f.BtnExAfeAudio);
        // The refused presses left the item in browse, with no pending edit to save.
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(historico(), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

}  // namespace
