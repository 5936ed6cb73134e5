// The window of the CID-10 ranges related to an activity: the CNAE register's class while that register is
// open, else the client company's, each range with its chapter.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "care/RegistraFormularios.h"
#include "care/UCIDCNAE.h"
#include "catalogs/RegistraFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/LinkLabel.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// Logs in SUPER and seeds three activities, their ranges, chapters and three companies, so each
// test only opens the window and reads it.
class CIDCNAE : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        // The catalog forms supply FrmCNAE and the care forms supply FrmCIDCNAE; the second test
        // needs both.
        care::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        // The window works on the class, the first four digits, so 25110 is shown as "2511-0" and
        // matches the "2511" ranges below.
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "PctSAT"}, {"25110", u("FABRICAÇÃO DE ESTRUTURAS"), 3.0});
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "PctSAT"}, {"47113", "COMERCIO VAREJISTA", 1.0});
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "PctSAT"}, {"86101", "HOSPITAIS", 2.0});
        // Each range needs its CIDINTER row to get a chapter; S60-S69 falls in XIX, which has no
        // CID10CAP row, so it is listed with an empty description.
        for (const auto& [cnae, cat1, cat2, cap] :
             {std::tuple{"2511", "M40", "M54", "XIII"}, std::tuple{"2511", "I80", "I89", "IX"},
              std::tuple{"2511", "S60", "S69", "XIX"}, std::tuple{"4711", "F32", "F39", "V"}}) {
            insere("CIDCNAE", {{"CNAE", cnae}, {"CAT1", cat1}, {"CAT2", cat2}});
            insere("CIDINTER", {{"CAT1", cat1}, {"CAT2", cat2}, {"CAP", cap}});
        }
        // A range without its chapter row is not listed.
        insere("CIDCNAE", {{"CNAE", "2511"}, {"CAT1", "Z00"}, {"CAT2", "Z09"}});
        insere("CID10CAP", {{"CID10", "XIII"}, {"CAP", "XIII"}, {"DESCR", u("Doenças do sistema osteomuscular")}});
        insere("CID10CAP", {{"CID10", "IX"}, {"CAP", "IX"}, {"DESCR", u("Doenças do aparelho circulatório")}});
        insere("CID10CAP", {{"CID10", "V"}, {"CAP", "V"}, {"DESCR", "Transtornos mentais"}});
        // Company 2's empty activity yields an empty label and no rows.
        for (const auto& [cod, cnae] : {std::pair{1, "47113"}, std::pair{2, ""}, std::pair{3, "86101"}})
            construtores::criaEmpresa(b, {{"CodCli", cod}, {"CodCNAE", cnae}});
        // Opened here so daEmpresa can Locate the company whose activity the window reads.
        sessao->Cadastros().TbClientes.Open();
    }
    struct Visto {
        QString rotulo;
        QStringList linhas;  // "interval|chapter|description"
        bool imprime = false;
    };
    // Walks the query from First to Eof, joining each row's interval, chapter and description with
    // "|".
    static Visto olha(care::TFrmCIDCNAE& f) {
        Visto v{f.LbCNAE->text(), {}, f.BtnImprimir->isEnabled()};
        for (f.QryCIDCNAE.First(); !f.QryCIDCNAE.Eof(); f.QryCIDCNAE.Next())
            v.linhas << f.QryCIDCNAE["INTERVALO"].AsString() + "|" + f.QryCIDCNAE["CAP"].AsString() + "|" +
                            f.QryCIDCNAE["DESCR"].AsString();
        return v;
    }
    // A failed Locate is only reported, so the window still opens on whatever row is current.
    Visto daEmpresa(int codCli) {
        EXPECT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {codCli}));
        Visto v;
        modal.expect("FrmCIDCNAE", [&](ui::Form& form) {
            auto& f = static_cast<care::TFrmCIDCNAE&>(form);
            EXPECT_EQ(f.Caption(), u("Vesk - Doenças Relacionadas - NTEP"));
            v = olha(f);
            // Closing from inside the handler lets ShowModal return with v filled.
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmCIDCNAE", *sessao)->ShowModal();
        return v;
    }
    // printing is built from printers and setup, so these three members must stay declared in this
    // order.
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

TEST_F(CIDCNAE, TheClientsActivityListsItsRangesWithTheirChapters) {
    struct Caso {
        const char* nome;
        int codCli;
        const char* rotulo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"an activity with ranges", 1, "CNAE: 4711-3 - COMERCIO VAREJISTA", {"F32 - F39|V|Transtornos mentais"}},
        {"a company without activity", 2, "", {}},
        {"an activity without ranges", 3, "CNAE: 8610-1 - HOSPITAIS", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Visto v = daEmpresa(c.codCli);
        EXPECT_EQ(v.rotulo, u(c.rotulo));
        EXPECT_EQ(v.linhas, c.linhas);
        // The print button is enabled only when at least one range is listed.
        EXPECT_EQ(v.imprime, !c.linhas.isEmpty());
    }
}

// From the CNAE register its current class is shown, whatever the client's activity; "Imprimir resultado"
// previews the statement.
TEST_F(CIDCNAE, TheCnaeRegistersLinkListsTheClassShown) {
    // Client 1's own activity is 4711, so the 2511 rows below can only come from the CNAE
    // register.
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    db::Table& cnae = sessao->Catalogos().TbCNAE;
    cnae.Open();
    ASSERT_TRUE(cnae.Locate("CodCNAE", {"25110"}));
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        modal.expect("FrmCIDCNAE", [&](ui::Form& lista) {
            auto& f = static_cast<care::TFrmCIDCNAE&>(lista);
            const Visto v = olha(f);
            EXPECT_EQ(v.rotulo, u("CNAE: 2511-0 - FABRICAÇÃO DE ESTRUTURAS"));
            // I80 comes before M40 although M40 was inserted first, and the Z00 range is absent.
            EXPECT_EQ(v.linhas, (QStringList{u("I80 - I89|IX|Doenças do aparelho circulatório"),
                                             u("M40 - M54|XIII|Doenças do sistema osteomuscular"),
                                             "S60 - S69|XIX|"}));
            ASSERT_TRUE(v.imprime);
            // The preview's expectation is set before "Imprimir resultado" is pressed, since
            // pressing it opens the preview modally.
            modal.expect("FrmPreview", [](ui::Form& preview) {
                EXPECT_EQ(preview.Caption(), "Vesk - Demonstrativo NTEP");
                preview.Close();
            });
            ui::press(f.BtnImprimir);
            ui::press(f.BtnOk);
        });
        // The link opens the ranges window nested inside the open FrmCNAE, then "BtnCancelar"
        // leaves the register.
        form.findChild<ui::LinkLabel*>("Label17")->clicked();
        ui::press(form.findChild<QPushButton*>("BtnCancelar"));
    });
    common::CadastroAcao(*sessao, 4, common::CadastroEditar);
    // Cancelling the register must return the CNAE table to browsing.
    EXPECT_EQ(cnae.State(), db::dsBrowse);
}

}  // namespace
