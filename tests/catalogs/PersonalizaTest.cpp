// The system parameters form: its required values, what its boxes store, the exam-validity rows per kind,
// the chart-of-accounts codes, and that any end but "&Confirma" leaves no table of it in edit.
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "common/SqlHelpers.h"
#include "catalogs/UPersona.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "common/Utf8.h"

namespace {

using common::u;

// The exact prompt the form raises when a required box is empty. Tests arm it with
// messages.expectInfo before each press of Confirma, and it begins with the login name set in
// SetUp.
const QString Obrigatorios = u("SUPER, os campos em vermelho são obrigatórios. Favor verificar !");

// Before each test: log in as SUPER, seed one risk-grade row and three exam-validity rows, then
// open the shared parameters table the form edits.
class Personaliza : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "ABC", "S");
        logAs("SUPER");
        // A fresh folder has a row per risk grade; the form's cases read grade 1's alone.
        sessao->Banco().exec("DELETE FROM Parriemp");
        sessao->Banco().insertRow("Parriemp", {"GrauRisco", "QtdeMinFuncRelAnual"}, {"1", 20});
        // Kind "1" gets two grades (12 and 6 months) and kind "4" gets one (24). So the exams page
        // lists 2 rows for the first kind, the table's maximum validity is 24, and it holds 3 rows
        // in all.
        for (const auto& [tipo, grau, validade] : {std::tuple{"1", "1", 12}, {"1", "2", 6}, {"4", "1", 24}})
            sessao->Banco().insertRow("PAREXAOC", {"TipoExVovezedezir", "GrauRisco", "TipoValidade", "ValidExVovezedezir"},
                                      {tipo, grau, "M", validade});
        // Opened before the form exists, so the form works on this already-open table through
        // sessao and the tests can inspect its state afterwards.
        sessao->TbPSystem.Open();
    }
    // ShowModal blocks, so the test's steps are registered with modal.expect first and run while
    // the form is shown. Checks written after abre returns see the database once the form has
    // closed.
    void abre(const std::function<void(catalogs::TFrmPersonaliza&)>& passo) {
        modal.expect("FrmPersonaliza", [&](ui::Form& f) {
            QApplication::setActiveWindow(&f);  // the keys go through the form first, as on screen
            passo(dynamic_cast<catalogs::TFrmPersonaliza&>(f));
        });
        auto form = ui::Form::create<catalogs::TFrmPersonaliza>(context, *sessao);
        form->ShowModal();
    }
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql);
        return r.rows.isEmpty() ? QVariant(QStringLiteral("<none>")) : r.rows.first().first();
    }
    // Reads the parameters from the table itself, so a value still only typed in TbPSystem reads
    // as the old one.
    QVariant parametro(const char* campo) { return valor(QStringLiteral("SELECT %1 FROM psystem").arg(u(campo))); }
    // Selecting everything first makes the typed text replace a line edit's contents instead of
    // being added to them.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
    }
    template <class W>
    static W* controle(QWidget& f, const char* nome) {
        W* w = f.findChild<W*>(u(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
};

// Confirma with a required value missing shows the prompt and turns to the page of a missing box.
// Here only PctIR is typed, so it goes to Geral; once VlrIR and PctISS are typed it goes to Exames
// for PrxMaxAltAtend.
TEST_F(Personaliza, TheRequiredValuesAreAskedOnTheirPageAndNothingIsPostedBefore) {
    abre([&](catalogs::TFrmPersonaliza& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Personalização do Sistema"));
        EXPECT_TRUE(f.DBEdCodNF->isEnabled());
        f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagExames);
        digita(f.DBEdPctIR, "1.5");  // a typed point is the comma
        messages.expectInfo(Obrigatorios);
        ui::press(f.BtnConfirma);
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), catalogs::TFrmPersonaliza::PagGeral);
        digita(f.DBEdVlrIR, "10");
        digita(f.DBEdPctISS, "5");
        messages.expectInfo(Obrigatorios);
        ui::press(f.BtnConfirma);
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), catalogs::TFrmPersonaliza::PagExames);
        // The refused confirmations wrote nothing: the stored PctIR is still the fresh 0.
        EXPECT_EQ(parametro("PctIR").toDouble(), 0.0);
        digita(f.DBEdPrxMaxAltAtend, "30");
        // With every required value filled, Return in this box ends the form as a confirmation:
        // PctIR 1.5 and 30 are stored and the table is back in browse.
        QTest::keyClick(f.DBEdPrxMaxAltAtend, Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(parametro("PctIR").toDouble(), 1.5);
    EXPECT_EQ(parametro("PrxMaxAltAtend").toInt(), 30);
    EXPECT_EQ(sessao->TbPSystem.State(), db::dsBrowse);
}

TEST_F(Personaliza, BoxesStoreZeroWhenTickedExceptThePlanningOneAndWithoutTheInvoiceCounterItsEditIsOff) {
    // Filling the required values lets Confirma pass at once. Deleting the CodNF counter row is
    // what leaves the invoice-number box disabled.
    common::ExecutaSQL(*sessao, "update psystem set PctIR = 1, VlrIR = 10, PctISS = 2, PrxMaxAltAtend = 5", sessao->TbPSystem);
    common::ExecutaSQL(*sessao, "delete from NroSeq where Campo = 'CodNF'", sessao->TbPSystem);
    sessao->TbPSystem.Refresh();
    abre([&](catalogs::TFrmPersonaliza& f) {
        EXPECT_FALSE(f.DBEdCodNF->isEnabled());
        auto* nfe = controle<ui::DBCheckBox>(f, "DBCheckBNFe");
        auto* bloq = controle<ui::DBCheckBox>(f, "DBCheckBBloqPlanejVencido");
        ASSERT_TRUE(nfe && bloq);
        EXPECT_TRUE(nfe->isChecked());   // "0" in a fresh folder
        EXPECT_TRUE(bloq->isChecked());  // "1": allowed
        // Each click flips its box. For NFe a tick stores "0", so unticked stores "1"; the
        // planning box stores the reverse, so its cleared box stores "0".
        nfe->click();
        bloq->click();
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(parametro("NFe").toString(), "1");
    EXPECT_EQ(parametro("BloqPlanejVencido").toString(), "0");
}

// Each case puts different tables in edit and then leaves with Escape. After every case the stored
// seed values must be unchanged and both shared tables back in browse.
TEST_F(Personaliza, ClosingWithoutConfirmingCancelsEveryTableItPutInEdit) {
    // Each table alone (the parameters row untouched), then all of them.
    const struct {
        bool psystem, parriemp, parexoc, nroseq;
    } casos[] = {{false, true, false, false}, {false, false, true, false}, {false, false, false, true},
                 {true, true, true, true}};
    for (const auto& c : casos) {
        abre([&](catalogs::TFrmPersonaliza& f) {
            if (c.psystem)
                digita(f.DBEdPctIR, "9");
            if (c.parriemp) {
                f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagPlanejamento);
                // The grade row is edited through its dataset rather than a widget, so the table
                // is in edit even with no key typed.
                sessao->TbParriemp.Edit();
                sessao->TbParriemp["QtdeMinFuncRelAnual"].SetAsInteger(99);
            }
            if (c.parexoc) {
                f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagExames);
                f.TbParExOc.Edit();
                f.TbParExOc["ValidExVovezedezir"].SetAsInteger(99);
            }
            if (c.nroseq)
                digita(f.DBEdCodNF, "777");
            // Escape closes the form without Confirma; this is the path that must cancel whatever
            // was left in edit.
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        EXPECT_EQ(parametro("PctIR").toDouble(), 0.0);
        // The seed values from SetUp: 20 for grade 1, 24 as the largest validity, and the counter
        // still 0.
        EXPECT_EQ(valor("SELECT QtdeMinFuncRelAnual FROM Parriemp").toInt(), 20);
        EXPECT_EQ(valor("SELECT max(ValidExVovezedezir) FROM PAREXAOC").toInt(), 24);
        EXPECT_EQ(valor("SELECT Codigo FROM NroSeq WHERE Campo = 'CodNF'").toInt(), 0);
        EXPECT_EQ(sessao->TbPSystem.State(), db::dsBrowse);
        EXPECT_EQ(sessao->TbParriemp.State(), db::dsBrowse);
    }
    // Nothing stays locked: the rows can be edited again.
    sessao->TbParriemp.Edit();
    sessao->TbParriemp.Cancel();
}

// The kind combo filters the validity rows. Index 3 shows kind "4"'s single row of 24, and index 1
// shows an empty list whose new rows take kind "2".
TEST_F(Personaliza, EachExamKindShowsItsOwnValidityRowsAndANewRowTakesTheKindInDays) {
    abre([&](catalogs::TFrmPersonaliza& f) {
        f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagExames);
        EXPECT_EQ(f.TbParExOc.RecordCount(), 2);
        f.ComboBTipoExame->setCurrentIndex(3);  // "Periódico"
        EXPECT_EQ(f.TbParExOc.RecordCount(), 1);
        EXPECT_EQ(f.TbParExOc["ValidExVovezedezir"].AsInteger(), 24);
        f.ComboBTipoExame->setCurrentIndex(1);  // "Demissional"
        EXPECT_TRUE(f.TbParExOc.IsEmpty());
        f.findChild<QWidget*>("DBGridParExOc")->setFocus();
        // Insert in the grid starts a row that the form prefills with the selected kind and "D"
        // (days), unlike the seeded rows' "M".
        QTest::keyClick(f.findChild<QWidget*>("DBGridParExOc"), Qt::Key_Insert);
        ASSERT_EQ(f.TbParExOc.State(), db::dsInsert);
        EXPECT_EQ(f.TbParExOc["TipoExVovezedezir"].AsString(), "2");
        EXPECT_EQ(f.TbParExOc["TipoValidade"].AsString(), "D");
        f.TbParExOc["GrauRisco"].SetAsString("3");
        f.TbParExOc["ValidExVovezedezir"].SetAsInteger(30);
        // The required parameters are set directly so that Confirma gets past the required-values
        // check and posts the new validity row.
        sessao->TbPSystem.Edit();
        sessao->TbPSystem["PctIR"].SetAsFloat(1);
        sessao->TbPSystem["VlrIR"].SetAsFloat(1);
        sessao->TbPSystem["PctISS"].SetAsFloat(1);
        sessao->TbPSystem["PrxMaxAltAtend"].SetAsInteger(1);
        ui::press(f.BtnConfirma);
    });
    // Joining both columns checks the unit and the number in one value: "D" with 30 gives "D30".
    EXPECT_EQ(valor("SELECT TipoValidade || ValidExVovezedezir FROM PAREXAOC WHERE TipoExVovezedezir = '2'").toString(), "D30");
}

TEST_F(Personaliza, AChangedGroupEmptiesTheSubaccountAndASubaccountBringsItsCostCentre) {
    sessao->Banco().insertRow("ContaGru", {"CodContaGrupo", "Descricao", "TipoConta"}, {"01", "RECEITAS", "0"});
    sessao->Banco().insertRow("ContaGru", {"CodContaGrupo", "Descricao", "TipoConta"}, {"02", "SERVICOS", "0"});
    // Subaccount 0101 belongs to group 02 and carries cost centre 7, which the next insert names.
    sessao->Banco().insertRow("ContaSub", {"CodContaGrupo", "CodContaSub", "Descricao", "CodCentroCusto"}, {"02", "0101", "EXAMES", 7});
    sessao->Banco().insertRow("CentCust", {"CodCentroCusto", "Descricao"}, {7, "CLINICA"});
    // The starting subaccount 9999 belongs to no group; it must be cleared once the group changes.
    common::ExecutaSQL(*sessao, "update psystem set CodContaGrupo = '01', CodContaSub = '9999'", sessao->TbPSystem);
    sessao->TbPSystem.Refresh();
    abre([&](catalogs::TFrmPersonaliza& f) {
        f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagFinanceiro);
        auto* grupo = controle<ui::DBEdit>(f, "DBEdCodContaGrupo");
        auto* sub = controle<ui::DBEdit>(f, "DBEdCodContaSub");
        digita(grupo, "03");
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        // An unknown group raises the not-found prompt when focus leaves the box.
        QTest::keyClick(grupo, Qt::Key_Return);  // Enter moves on, the exit checks
        // The exit handling runs after the key event, so pending events are processed before the
        // next box is typed into.
        QCoreApplication::processEvents();
        digita(grupo, "02");
        QTest::keyClick(grupo, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Moving to group 02 empties the subaccount, since the old one may not belong to the new
        // group.
        EXPECT_TRUE(sessao->TbPSystem["CodContaSub"].IsNull());
        digita(sub, "0101");
        QTest::keyClick(sub, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(sessao->TbPSystem["CodCentroCusto"].AsInteger(), 7);
        EXPECT_EQ(f.findChild<QLineEdit*>("EditDescCentroCusto")->text(), "CLINICA");
        // Cancelar discards it all, so the stored group is still the starting 01.
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(parametro("CodContaGrupo").toString(), "01");
}

// "&Confirma" saves the four tables as one: a refusal of any of them (a second row of a risk grade, a second
// validity of a kind and grade, the invoice counter's row refused) leaves none of them written and the form
// open with what was typed, so that mending the refused row and confirming again saves everything.
TEST_F(Personaliza, ARefusalOfAnyTableUndoesTheWholeSaveAndKeepsTheTyping) {
    // Each case makes exactly one table refuse its row during the same Confirma.
    enum Recusa { Parriemp, ParExOc, NroSeq };
    for (const Recusa recusa : {Parriemp, ParExOc, NroSeq}) {
        SCOPED_TRACE(recusa);
        abre([&](catalogs::TFrmPersonaliza& f) {
            digita(f.DBEdPctIR, "9");
            digita(f.DBEdVlrIR, "10");
            digita(f.DBEdPctISS, "5");
            digita(f.DBEdCodNF, "777");
            f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagPlanejamento);
            sessao->TbParriemp.Append();
            // Grade "1" already exists from SetUp, so a second row of it is refused; "3" is new.
            sessao->TbParriemp["GrauRisco"].SetAsString(recusa == Parriemp ? "1" : "3");
            sessao->TbParriemp["QtdeMinFuncRelAnual"].SetAsInteger(50);
            f.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagExames);
            f.TbParExOc.Append();
            // The list shows kind "1", which already has grade "2", so that row is a duplicate;
            // "4" is not.
            f.TbParExOc["GrauRisco"].SetAsString(recusa == ParExOc ? "2" : "4");
            f.TbParExOc["ValidExVovezedezir"].SetAsInteger(40);
            digita(f.DBEdPrxMaxAltAtend, "30");
            // Saved so the NroSeq case can put the normal handler back before the second
            // confirmation.
            const db::DataSet::Event antes = f.TbNroSeq.BeforePost;
            if (recusa == NroSeq)
                f.TbNroSeq.BeforePost = [](db::DataSet&) { throw db::EngineError(QStringLiteral("recusado")); };
            // One error box is armed; the pending count below checks that it was actually shown.
            messages.expectError();
            ui::press(f.BtnConfirma);
            EXPECT_EQ(messages.pending(), 0);
            // No transaction is left open after the refusal, and none of the values below reached
            // the database.
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            EXPECT_EQ(parametro("PctIR").toDouble(), 0.0);
            // The seed counts from SetUp: 1 grade row and 3 validity rows.
            EXPECT_EQ(valor("SELECT count(*) FROM Parriemp").toInt(), 1);
            EXPECT_EQ(valor("SELECT count(*) FROM PAREXAOC").toInt(), 3);
            EXPECT_EQ(valor("SELECT Codigo FROM NroSeq WHERE Campo = 'CodNF'").toInt(), 0);
            // Still as typed: the form's edits and rows wait for another try.
            EXPECT_EQ(sessao->TbPSystem.State(), db::dsEdit);
            EXPECT_DOUBLE_EQ(sessao->TbPSystem["PctIR"].AsFloat(), 9);
            EXPECT_EQ(sessao->TbParriemp.State(), db::dsInsert);
            EXPECT_EQ(sessao->TbParriemp["QtdeMinFuncRelAnual"].AsInteger(), 50);
            EXPECT_EQ(f.TbParExOc.State(), db::dsInsert);
            EXPECT_EQ(f.TbParExOc["ValidExVovezedezir"].AsInteger(), 40);
            EXPECT_EQ(f.TbNroSeq["Codigo"].AsInteger(), 777);
            // The refused row mended, the save goes through whole.
            switch (recusa) {
            case Parriemp: sessao->TbParriemp["GrauRisco"].SetAsString("3"); break;
            case ParExOc: f.TbParExOc["GrauRisco"].SetAsString("4"); break;
            case NroSeq: f.TbNroSeq.BeforePost = antes; break;
            }
            // With the refused row mended, this confirmation posts all four tables and closes the
            // form.
            ui::press(f.BtnConfirma);
        });
        EXPECT_DOUBLE_EQ(parametro("PctIR").toDouble(), 9);
        EXPECT_EQ(valor("SELECT QtdeMinFuncRelAnual FROM Parriemp WHERE GrauRisco = '3'").toInt(), 50);
        EXPECT_EQ(valor("SELECT ValidExVovezedezir FROM PAREXAOC WHERE GrauRisco = '4'").toInt(), 40);
        EXPECT_EQ(valor("SELECT Codigo FROM NroSeq WHERE Campo = 'CodNF'").toInt(), 777);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        // The next case starts from the fixture's rows again.
        sessao->Banco().exec("DELETE FROM Parriemp WHERE GrauRisco = '3'");
        sessao->Banco().exec("DELETE FROM PAREXAOC WHERE GrauRisco = '4'");
        sessao->Banco().exec("UPDATE NroSeq SET Codigo = 0 WHERE Campo = 'CodNF'");
        sessao->Banco().exec("UPDATE psystem SET PctIR = 0");
        sessao->TbPSystem.Refresh();
        sessao->TbParriemp.Refresh();
    }
}

}  // namespace
