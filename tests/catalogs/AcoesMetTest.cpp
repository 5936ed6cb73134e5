// The measures, actions and goals: the level a caller leaves on the table, and the company-action link.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UAcoesMet.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBComboBox.h"

namespace {

using common::u;

// Each test runs as the supervisor "SUPER". The catalog forms are registered in the session's
// factories in SetUp, so CadastroAcao can open "FrmAcoesMet" and the queued modal step can run on
// it.
class AcoesMet : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    // Level, responsible, priority, status and link, "|" between them.
    QString linha(int cod) {
        QStringList r;
        // Reads the first row of the select. rows.value(0) gives an empty row when the code does
        // not exist, so linha then returns an empty string, not "||||".
        for (const QVariant& v :
             sessao->Banco()
                 .select("SELECT TipoAcoesMet, Responsavel, Prioridade, Status, CodAcoesCad FROM AcoesMet WHERE CodAcoesMet = ?",
                         {cod})
                 .rows.value(0))
            r << v.toString();
        return r.join('|');
    }
};

TEST_F(AcoesMet, ANewRowTakesTheCallersLevelAndItsDefaults) {
    // Each case sets the table's Tag, which is the level that the new row takes. It then checks
    // the caption and whether the link combo is shown. Tags 0 and 1 share the proposed-measure
    // caption and show the link, while tag 4 gets the action-and-goal caption and hides it.
    struct Caso {
        int tag;
        const char* titulo;
        bool ligacao;
    };
    const Caso casos[] = {{0, "Vesk - Medida de Controle Proposta - Incluindo Novo Registro", true},
                          {1, "Vesk - Medida de Controle Proposta - Incluindo Novo Registro", true},
                          {4, "Vesk - Ação e Meta - Incluindo Novo Registro", false}};
    // Assumes that each new row gets the next code, starting at 1, so the three cases are read
    // back as rows 1, 2 and 3.
    int cod = 0;
    for (const Caso& c : casos) {
        sessao->Catalogos().TbAcoesMet.Tag = c.tag;
        modal.expect("FrmAcoesMet", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmAcoesMet&>(form);
            EXPECT_EQ(f.Caption(), u(c.titulo));
            EXPECT_EQ(f.DBLookupCBAcoesCad->isVisibleTo(&f), c.ligacao);
            EXPECT_EQ(f.findChild<ui::DBComboBox*>("ComboBPrioridade")->currentText(), "3 Meses");
            EXPECT_EQ(f.findChild<ui::DBComboBox*>("ComboBResponsavel")->currentText(), "Empregador");
            f.findChild<QWidget*>("DBEdDescricao")->setFocus();
            QTest::keyClicks(f.findChild<QWidget*>("DBEdDescricao"), "USAR EPI");
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 67, common::CadastroNovo);
        // Worked case for tag 4: the row reads "4|0|3|0|". That is level 4 from Tag, responsible 0
        // and priority 3 as the combos showed ("Empregador", "3 Meses"), status 0 and an empty
        // link.
        EXPECT_EQ(linha(++cod), QString::number(c.tag) + "|0|3|0|") << c.tag;
    }
    // Tag is put back to 0 so that the last case's level does not stay on the catalog table after
    // the test.
    sessao->Catalogos().TbAcoesMet.Tag = 0;
}

TEST_F(AcoesMet, ExcluiEmptiesTheLinkAndALinkedActionCannotBeDeleted) {
    // Row 2 links to action 1 through CodAcoesCad, so action 1 is still referenced when the delete
    // below is tried.
    sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet"}, {1, "PROGRAMA", "4"});
    sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "CodAcoesCad"},
                              {2, "TREINAR", "0", 1});
    sessao->Catalogos().TbAcoesMet.Open();
    messages.expectInfo(u("SUPER, operação abortada. Ainda existem Medidas de Controle com este Registro."));
    // The refusal shows the info message and then leaves CadastroAcao by throwing ui::Abort.
    EXPECT_THROW(common::CadastroAcao(*sessao, 67, common::CadastroExcluir), ui::Abort);

    ASSERT_TRUE(sessao->Catalogos().TbAcoesMet.Locate("CodAcoesMet", {2}));
    // Editing row 2 shows the linked action's description. BtnExAcoesCad empties the link before
    // OK saves it.
    modal.expect("FrmAcoesMet", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmAcoesMet&>(form);
        EXPECT_EQ(f.DBLookupCBAcoesCad->currentText(), "PROGRAMA");
        ui::press(f.BtnExAcoesCad);
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 67, common::CadastroEditar);
    // Only the level survives. Responsible, priority and status were never set on this inserted
    // row, and editing does not fill the defaults that a new row gets.
    EXPECT_EQ(linha(2), "0||||");
}

}  // namespace
