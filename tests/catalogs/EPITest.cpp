// The EPI form: attenuation values only for hearing protectors, the tenth band named by the item's nature.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UEPI.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "platform/db/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

// Drives the EPI register form, action 5, on one seeded item. SetUp registers types 1 and 2 and an
// imported hearing protector of type 1 and nature "1", with all ten attenuation and deviation
// pairs filled. It then opens the catalog's EPI table so CadastroEditar finds that row current.
// Each test queues its form handler with modal.expect before it calls CadastroAcao, because the
// form runs modally and the handler acts from inside it. The checks against the database run after
// the action returns.
class EPI : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        sessao->Banco().insertRow("TipoEPI", {"CodTipoEPI", "Descricao"}, {1, "PROTETOR AURICULAR"});
        sessao->Banco().insertRow("TipoEPI", {"CodTipoEPI", "Descricao"}, {2, "LUVA"});
        QStringList campos{"CodEPI", "CA", "CodTipoEPI", "Natureza"};
        // Pass i adds At_dB{i} = 20 + i and Desv_Pd{i} = 1.5, so the values run from At_dB1 = 21
        // to At_dB10 = 30, all beside CodEPI 1, CA "5745", type 1 and nature "1".
        QVariantList valores{1, "5745", 1, "1"};
        for (int i = 1; i <= 10; ++i) {
            campos << QStringLiteral("At_dB%1").arg(i) << QStringLiteral("Desv_Pd%1").arg(i);
            valores << 20.0 + i << 1.5;
        }
        sessao->Banco().insertRow("EPI", campos, valores);
        // Opened after the insert so that the seeded item is the current record the edit action
        // opens.
        sessao->Catalogos().TbEPI.Open();
    }
    // Counts rows with the first attenuation or the tenth deviation still set, so 0 after a save
    // means both ends of the bands were emptied.
    int comValores() { return sessao->Banco().select("SELECT * FROM EPI WHERE At_dB1 IS NOT NULL OR Desv_Pd10 IS NOT NULL").rows.size(); }
};

TEST_F(EPI, AnImportedHearingProtectorKeepsItsValuesUnderNRRsf) {
    modal.expect("FrmEPI", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmEPI&>(form);
        // Nature "1" gives the label NRRsf and leaves the bands editable; the new-item test
        // expects NRR and read-only bands for nature "0".
        EXPECT_EQ(f.LbNRR->text(), "NRRsf");
        EXPECT_FALSE(f.Atenuacoes.first()->isReadOnly());
        f.Atenuacoes.first()->setFocus();
        // Selecting first makes the typed 12.5 replace the seeded 21 instead of being appended to
        // it.
        f.Atenuacoes.first()->selectAll();
        QTest::keyClicks(f.Atenuacoes.first(), "12.5");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 5, common::CadastroEditar);
    EXPECT_EQ(sessao->Banco().select("SELECT At_dB1 FROM EPI").rows.first().first().toDouble(), 12.5);
}

// On a new folder the type list is empty when the form opens; a type registered through "< Cadastro >" is then
// shown whole, not cut to the room an empty list took.
TEST_F(EPI, ATypeRegisteredFromTheFormShowsWhole) {
    auto& b = sessao->Banco();
    // The item's type is cleared before the types are deleted, so the row never points at a
    // missing type.
    b.exec("UPDATE EPI SET CodTipoEPI = NULL");
    b.exec("DELETE FROM TipoEPI");
    // Refresh is needed, or the form would read the type the table held before the update.
    sessao->Catalogos().TbEPI.Refresh();
    modal.expect("FrmEPI", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmEPI&>(form);
        EXPECT_EQ(f.DBLookupCBTipoEPI->count(), 0);
        modal.expect("FrmSearch", [&](ui::Form& s) {
            // The type the user registers from the search.
            sessao->Banco().insertRow("TipoEPI", {"CodTipoEPI", "Descricao"}, {3, "PROTETOR AURICULAR TIPO CONCHA"});
            db::Table& tipos = sessao->Catalogos().TbTipoEPI;
            // Refresh and Locate make type 3 the current record that the form takes up when the
            // search closes with mrOk.
            tipos.Refresh();
            ASSERT_TRUE(tipos.Locate("CodTipoEPI", {3}));
            s.SetModalResult(ui::Form::mrOk);
        });
        ui::press(f.BtnTipoEP);
        // Lets the combo relayout around its new text before its width is measured.
        QApplication::processEvents();
        const QComboBox* lista = f.DBLookupCBTipoEPI;
        ASSERT_EQ(lista->currentText(), "PROTETOR AURICULAR TIPO CONCHA");
        // The combo must hold the text plus 30 pixels, so the long name is not cut to the width
        // the empty list had.
        EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->currentText()) + 30, lista->width()) << lista->width();
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 5, common::CadastroEditar);
    EXPECT_EQ(sessao->Banco().select("SELECT CodTipoEPI FROM EPI").rows.first().first().toInt(), 3);
}

// Another type, or none, loses the values on saving.
TEST_F(EPI, AnItemThatIsNoLongerAHearingProtectorLosesItsValues) {
    // Each pass resets the row to type 1 with At_dB1 = 21, so the "type cleared" pass does not
    // start from the values the first pass cleared.
    for (const bool exclui : {false, true}) {
        SCOPED_TRACE(exclui ? "type cleared" : "type changed");
        sessao->Banco().exec("UPDATE EPI SET CodTipoEPI = 1, At_dB1 = 21");
        sessao->Catalogos().TbEPI.Refresh();
        modal.expect("FrmEPI", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmEPI&>(form);
            if (exclui) {
                ui::press(f.BtnExTipoEPI);
            } else {
                // The type is set directly on the table, and HabilitaAtenuacoes is called after it
                // so the edits follow type 2.
                f.TbTipoEPILista.Locate("CodTipoEPI", {2});
                sessao->Catalogos().TbEPI.Edit();
                sessao->Catalogos().TbEPI["CodTipoEPI"].SetAsInteger(2);
                f.HabilitaAtenuacoes();
            }
            // The tenth band is read-only once the item is no longer of type 1.
            EXPECT_TRUE(f.Atenuacoes.last()->isReadOnly());
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 5, common::CadastroEditar);
        EXPECT_EQ(comValores(), 0);
    }
}

TEST_F(EPI, ANewItemIsNationalWithoutValues) {
    modal.expect("FrmEPI", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmEPI&>(form);
        EXPECT_EQ(f.LbNRR->text(), "NRR");
        // The seeded item holds code 1, so the new one gets 2.
        EXPECT_EQ(sessao->Catalogos().TbEPI["CodEPI"].AsInteger(), 2);
        EXPECT_TRUE(f.Atenuacoes.first()->isReadOnly());
        f.findChild<QWidget*>("DBEdCA")->setFocus();
        QTest::keyClicks(f.findChild<QWidget*>("DBEdCA"), "1234");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 5, common::CadastroNovo);
    // A new item is stored with Natureza and Protecao "0", matching the NRR label checked above.
    EXPECT_EQ(sessao->Banco().select("SELECT Natureza, Protecao FROM EPI WHERE CodEPI = 2").rows.first(),
              (QVariantList{"0", "0"}));
}

}  // namespace
