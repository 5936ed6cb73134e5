// The company form's detail dialogs opened from their buttons: each change rides on the company's edit, so
// the company's save keeps it and the company's cancel undoes it.
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "ClientesFixture.h"
#include <QLabel>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/ControlesBusca.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliEnge.h"
#include "registers/UCliLaudo.h"
#include "registers/UCliPPRAP.h"
#include "registers/UCliTabM.h"
#include "registers/UCobrAd.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

// Tests that each detail dialog opened from a button on the company form writes its rows only when
// company 7 itself is saved. SetUp seeds two services, one exam and a doctor user. `empresa7`
// rebuilds the company, opens it for editing through the register procedure, runs a step, then
// presses OK or Cancel and checks that no transaction is left open. `escolhe` and `dialogo` queue
// scripted answers for the modal forms a button will open, so they must be queued before that
// button is pressed. Most tests run a saving round and a cancelling round, then count the rows
// that remain.
class ClientesDialogos : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        auto& b = sessao->Banco();
        // -40 and -41 lie outside the billing's reserved -1 to -31 range, so the extra-charge
        // search offers them; 7 is a clinical exam that the search must hide.
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-40, "LAUDO DE RUIDO", 250.0, "1"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-41, "TREINAMENTO", 80.0, "2"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {7, "ESPIROMETRIA", 30.0, "0"});
        addUser(2, "DRA", "", "M");
        // Copies each login into Nome, so the doctor's cost dialog shows "DRA" as the doctor's
        // name.
        b.exec("UPDATE Usuarios SET Nome = Usuario");
    }
    // Company 7 opened for editing; `passo` works on the form, then the company is saved (`salva`) or
    // cancelled. The company's tables are emptied first so each round starts alike.
    void empresa7(bool salva, const std::function<void(registers::TFrmClientes&)>& passo, const QString& depois = {}) {
        auto& b = sessao->Banco();
        // Loops call this twice, so a saved first round would otherwise leave rows behind that
        // spoil the second round's counts.
        for (const char* t : {"CLIENTES", "CliAdAdm", "CliLaudo", "CobrAd", "CliTabM", "CLICUSTM", "CliCobEx", "CliPPRAP"})
            b.exec(QString("DELETE FROM %1").arg(t));
        // The table is closed before the rows are rewritten and reopened after `depois`, so the
        // form reads company 7 as this round builds it.
        sessao->Cadastros().TbClientes.Close();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "Status", "CodPrestadora", "TipoDocto", "NroDocto",
                                 "TipoContrato", "PPRA", "CobrPPRA", "PPP", "VlrPPRA", "VlrPPP"},
                    {7, "BETA", "BETA", "2", 1, "1", "11222333000181", "0", "0", "0", "1", 50.0, 30.0});
        b.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {7, "1"});
        // Runs after the base rows and before the table opens, so a test can change company 7 (for
        // example CobrPPRA and VlrPPRA) or seed a detail row the form must find.
        if (!depois.isEmpty())
            b.exec(depois);
        sessao->Cadastros().TbClientes.Open();
        // An ASSERT here only leaves `empresa7`; the calling test goes on.
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        // Queued before CadastroAcao, which opens the form modally and runs this handler inside
        // that modal loop.
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            passo(f);
            // The dialog's change waits for the company's own save.
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            // The dialog's rows sit in the connection's open transaction until the company's OK
            // commits them or its Cancel rolls them back.
            EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
            if (salva) {
                ui::press(f.BtnOk);
            } else {
                // Cancel asks before discarding; answering yes undoes both the company's edit and
                // the dialog's rows.
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        // Zero pending proves every queued form, including the search and the dialog, was really
        // opened.
        EXPECT_EQ(modal.pending(), 0);
        // Whichever button ended the round, the transaction must be closed: committed on save,
        // rolled back on cancel.
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // The service search confirmed on `codigo`.
    void escolhe(db::Table& tabela, const char* campo, int codigo) {
        // `tabela`, `campo` and `codigo` are captured by value or by stable reference because the
        // handler runs later, after `escolhe` has returned.
        modal.expect("FrmSearch", [&tabela, campo, codigo](ui::Form& s) {
            // Positioning the search's table on the code before mrOk is how the chosen row reaches
            // the calling form.
            EXPECT_TRUE(tabela.Locate(campo, {codigo}));
            s.SetModalResult(ui::Form::mrOk);
        });
    }
    template <class Dialogo>
    void dialogo(const char* nome, const std::function<void(Dialogo&)>& passo) {
        // `passo` is copied into the handler for the same reason; the cast relies on `nome` naming
        // a form of type `Dialogo`.
        modal.expect(nome, [passo](ui::Form& f) { passo(static_cast<Dialogo&>(f)); });
    }
};

TEST_F(ClientesDialogos, AReportFromItsButtonIsSavedOrUndoneWithTheCompany) {
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        empresa7(salva, [&](registers::TFrmClientes& f) {
            // The report buttons and their table live on page 4.
            f.PageCCliente->SetActivePageIndex(4);
            // Queued in the order the button opens them: first the service search, then the report
            // dialog.
            escolhe(sessao->Catalogos().TbExames, "CodExame", -40);
            dialogo<registers::TFrmCliLaudo>("FrmCliLaudo", [&](registers::TFrmCliLaudo& d) {
                EXPECT_EQ(d.EdDscLaudo->text(), "LAUDO DE RUIDO");
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnNovoCliLaudo);
            // The new report is already in the form's table, not yet in the database.
            EXPECT_EQ(f.TbCliLaudo.RecordCount(), 1);
            EXPECT_TRUE(f.BtnEditarCliLaudo->isEnabled());
        });
        // The row is filed under post 0; it survives only the saving round.
        EXPECT_EQ(linhas("CliLaudo WHERE CodCli = 7 AND CodPosto = 0 AND CodExame = -40"), salva ? 1 : 0);
    }
}

// The undated report of the service is opened again instead of a second one.
TEST_F(ClientesDialogos, TheUndatedReportOfTheServiceIsReused) {
    empresa7(true, [&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(4);
        escolhe(sessao->Catalogos().TbExames, "CodExame", -40);
        dialogo<registers::TFrmCliLaudo>("FrmCliLaudo", [&](registers::TFrmCliLaudo& d) {
            // The dialog is expected to open with Tag 1 when it reopens an existing row.
            EXPECT_EQ(d.Tag, 1);
            f.TbCliLaudo.Edit();
            // A value the reopened row does not have, so the count below can tell which row the
            // dialog wrote.
            f.TbCliLaudo["VlrLaudo"].SetAsCurrency(db::Currency(99));
            ui::press(d.BtnOk);
        });
        ui::press(f.BtnNovoCliLaudo);
    }, "INSERT INTO CliLaudo (CodCli, CodPosto, CodExame, Status) VALUES (7, 0, -40, '0')");
    EXPECT_EQ(linhas("CliLaudo"), 1);
    // One row in all, and it carries 99: the existing report was edited, not a second one
    // appended.
    EXPECT_EQ(linhas("CliLaudo WHERE VlrLaudo = 99"), 1);
}

TEST_F(ClientesDialogos, AnExtraChargeFromItsButtonIsSavedOrUndoneWithTheCompany) {
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        empresa7(salva, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            // The financial page's first sub-page holds the extra charges.
            f.PageCFinanceiro->SetActivePageIndex(0);
            escolhe(sessao->Catalogos().TbExames, "CodExame", -41);
            dialogo<registers::TFrmCobrAd>("FrmCobrAd", [&](registers::TFrmCobrAd& d) {
                EXPECT_EQ(d.EdDscCobranca->text(), "TREINAMENTO");
                // Edited on the form's table while the dialog is open, so the saved Qtde proves
                // the dialog's edits ride on the company's save.
                f.TbCobrAd["Qtde"].SetAsInteger(2);
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnNovoCobrAd);
        });
        EXPECT_EQ(linhas("CobrAd WHERE CodCli = 7 AND CodPosto = 0 AND CodExame = -41 AND Qtde = 2"), salva ? 1 : 0);
    }
}

// The extra-charge search offers the catalogue's services and products only: no exam (the clinical exam 0
// and above) and none of the billing's reserved rows (-1 to -31); the exam table's filter is back after it.
TEST_F(ClientesDialogos, TheExtraChargeSearchOffersOnlyServices) {
    // Without these reserved rows the filter's exclusion of -1 to -31 would go untested.
    ASSERT_GT(linhas("EXAMES WHERE CodExame BETWEEN -31 AND -1"), 0) << "a fresh folder has the billing's rows";
    empresa7(false, [&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(3);
        f.PageCFinanceiro->SetActivePageIndex(0);
        db::Table& exames = sessao->Catalogos().TbExames;
        modal.expect("FrmSearch", [&](ui::Form& busca) {
            QList<int> codigos;
            // Walks the exam table as the search sees it, that is, with its filter applied.
            for (exames.First(); !exames.Eof(); exames.Next())
                codigos << exames["CodExame"].AsInteger();
            // Sorted because the table's order is not part of the rule.
            std::sort(codigos.begin(), codigos.end());
            EXPECT_EQ(codigos, (QList<int>{-41, -40}));
            // Cancelling the search adds no charge, so nothing reaches the database.
            busca.SetModalResult(ui::Form::mrCancel);
        });
        ui::press(f.BtnNovoCobrAd);
        // The filter is removed once the search closes, whatever its result.
        EXPECT_FALSE(exames.Filtered());
        sessao->Cadastros().TbClientes.Edit();  // the round ends as the others, on a company in edit
    });
}

TEST_F(ClientesDialogos, ADoctorsCostTableFromItsButtonIsSavedOrUndoneWithTheCompany) {
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        empresa7(salva, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(3);
            // Sub-page 1 holds the doctors' cost tables.
            f.PageCFinanceiro->SetActivePageIndex(1);
            // This search runs over the users table, choosing user 2.
            escolhe(sessao->TbUsuarios, "CodUsuario", 2);
            dialogo<registers::TFrmCliTabM>("FrmCliTabM", [&](registers::TFrmCliTabM& d) {
                EXPECT_EQ(d.EdNomeMed->text(), "DRA");
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnNovoCliTabM);
        });
        EXPECT_EQ(linhas("CliTabM WHERE CodCli = 7 AND CodUsuario = 2"), salva ? 1 : 0);
    }
}

// The dialog covers the exam kind the radio buttons chose.
TEST_F(ClientesDialogos, CoveredExamsFromTheirButtonForTheChosenKind) {
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        empresa7(salva, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(2);
            // Choosing the periodic kind; the dialog's label must follow the radio button.
            f.RadioBtnExPe->click();
            dialogo<registers::TFrmCliCobEx>("FrmCliCobEx", [&](registers::TFrmCliCobEx& d) {
                EXPECT_EQ(d.LbExVovezedezir->text(), u("Periódico"));
                // Queued inside the dialog's handler because the dialog's own "Novo" opens this
                // search.
                modal.expect("FrmSearch", [](ui::Form& s) {
                    auto& busca = static_cast<common::TFrmSearch&>(s);
                    busca.SearchEdit->setFocus();
                    // Typing and Return pick exam 7 (ESPIROMETRIA) the way a user does, instead of
                    // positioning the table directly.
                    QTest::keyClicks(busca.SearchEdit, "ESPIRO");
                    QTest::keyClick(busca.SearchEdit, Qt::Key_Return);
                });
                ui::press(d.BtnNovo);
                EXPECT_EQ(d.TbCliCobEx.RecordCount(), 1);
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnExComplementares);
        });
        EXPECT_EQ(linhas("CliCobEx WHERE CodCli = 7 AND CodExame = 7"), salva ? 1 : 0);
    }
}

// 1.000,00 in 3: the generated instalments split the value, they do not add to it; the form keeps the
// value the sum of the instalments for a later change and refreshes the dialog's totals.
TEST_F(ClientesDialogos, PPRAInstalmentsFromTheirButtonSplitTheValue) {
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        empresa7(salva, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(2);
            // The button is enabled only because `depois` sets CobrPPRA to '2' and three
            // instalments.
            ASSERT_TRUE(f.BtnParcelaPPRA->isEnabled());
            dialogo<registers::TFrmCliPPRAP>("FrmCliPPRAP", [&](registers::TFrmCliPPRAP& d) {
                EXPECT_EQ(d.LbQtdeParcelas->text(), "3");
                // Generating the instalments leaves the company's PPRA value at 1000.
                EXPECT_EQ(sessao->Cadastros().TbClientes["VlrPPRA"].AsCurrency(), db::Currency(1000));
                f.TbCliPPRAP.First();
                f.TbCliPPRAP.Edit();
                // The other two instalments add up to 666,67, so raising the first to 333,34 makes
                // a total of 1000,01.
                f.TbCliPPRAP["VlrDocto"].SetAsCurrency(db::Currency::fromString(u("333,34")));
                f.TbCliPPRAP.Post();
                EXPECT_EQ(d.LbVlrTotal->text(), "R$ 1.000,01");
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnParcelaPPRA);
        }, "UPDATE CLIENTES SET CobrPPRA = '2', VlrPPRA = 1000, ParcelaPPRA = 3");
        EXPECT_EQ(linhas("CliPPRAP WHERE CodCli = 7"), salva ? 3 : 0);
        // Saved, the company's value becomes the instalments' sum, 1000.01; cancelled, it stays
        // 1000.
        EXPECT_EQ(linhas(salva ? "CLIENTES WHERE VlrPPRA = 1000.01" : "CLIENTES WHERE VlrPPRA = 1000"), 1);
    }
}

// The PPRA responsible's period from "&Novo" on "Laudos": confirmed, the period and the company are saved
// and the company's responsible follows; left without confirming, only the button's work goes.
TEST_F(ClientesDialogos, AnEngineerPeriodFromItsButtonIsSavedOrUndone) {
    auto& b = sessao->Banco();
    // Supplier 7 and its engineer 1 are the period's responsible.
    b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
    b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {7, 1, "ANA ENGENHEIRA", "0"});
    for (bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        // `empresa7` does not empty CliEngen, so each round clears it here.
        b.exec("DELETE FROM CliEngen");
        // The company is saved in both rounds; only the dialog's confirmation differs.
        empresa7(true, [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(4);
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA NOVA, 5");
            dialogo<registers::TFrmCliEngen>("FrmCliEngen", [&](registers::TFrmCliEngen& d) {
                // The caption ends in the new-record mode the "Novo" button opens.
                EXPECT_EQ(d.Caption(),
                          u("Vesk - Cliente - Responsável pelos Registros Ambientais - Incluindo Novo Registro"));
                db::DataSet& t = *d.DtsTabela.DataSet();
                t["DtaInicio"].SetAsDate(QDate(2026, 1, 15));
                t["CodFor"].SetAsInteger(7);
                t["CodEngenh"].SetAsInteger(1);
                // Both branches answer yes to a question; only the button pressed differs.
                if (confirma) {
                    messages.expectQuestion(true);
                    ui::press(d.BtnOk);
                } else {
                    messages.expectQuestion(true);
                    ui::press(d.BtnCancelar);
                }
            });
            ui::press(f.BtnNovoCliEngen);
            // Cancelling the dialog leaves the form's period table empty.
            EXPECT_EQ(f.TbCliEngen.RecordCount(), confirma ? 1 : 0);
            // The typing made before the button stays either way.
            if (sessao->Cadastros().TbClientes.State() == db::dsBrowse)
                sessao->Cadastros().TbClientes.Edit();
            EXPECT_EQ(sessao->Cadastros().TbClientes["Endereco_F"].AsString(), "RUA NOVA, 5");
        });
        EXPECT_EQ(linhas("CliEngen WHERE CodCli = 7 AND CodFor = 7 AND CodEngenh = 1"), confirma ? 1 : 0);
        // The address typed before the button is saved in both rounds.
        EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Endereco_F = 'RUA NOVA, 5'"), 1);
    }
}

}  // namespace
