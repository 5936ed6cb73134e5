/*
 * Drives the CID-10 dialog through its two entry points, ConsultaCID10 for looking up and
 * EscolheCID10 for choosing. It checks what the user sees and which row the session's CID10 table
 * ends on. Each test fills the table and queues a handler with espera that plays the user's steps
 * on the modal form. It then calls the entry point, which opens the form and runs that handler,
 * and the handler must close the dialog itself. The helpers change the order, type, pick partial
 * search and press Enter through the widgets' own signals and key events, so the form reacts as it
 * does to a user.
 */
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../common/PrincFixture.h"
#include "CID10Fixture.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UCID10.h"
#include "common/CID10.h"
#include "common/ControlesBusca.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"

namespace {

// The refusal shown when confirming with no row to choose; it begins with the logged user's name,
// ANA, set up in SetUp.
const QString NenhumRegistro = QStringLiteral("ANA, operação abortada. Não foi selecionado nenhum Registro.");

class CID10Test : public PrincFixture {
protected:
    // The CID-10 form factory is registered on the session before the user is added and logged in,
    // so every test can open the form.
    void SetUp() override {
        PrincFixture::SetUp();
        catalogs::RegistraFormularioCID10(sessao->Fabricas());
        addUser(1, QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("S"));
        logAs(QStringLiteral("ANA"));
    }

    // Steps on the open dialog, as the user takes them.
    using Passo = std::function<void(catalogs::TFrmCID10&)>;
    // Queues the handler for the next modal form named "FrmCID10". The dynamic_cast to a reference
    // throws std::bad_cast if that form is of another type.
    void espera(const Passo& passo) {
        modal.expect(QStringLiteral("FrmCID10"), [passo](ui::Form& form) {
            passo(dynamic_cast<catalogs::TFrmCID10&>(form));
        });
    }
    // ASSERT_GE in a void helper only leaves this helper, so a missing label fails the test
    // without setting an index.
    static void ordem(catalogs::TFrmCID10& f, const QString& rotulo) {
        const int i = f.ComboBoxOrdem->findText(rotulo);
        ASSERT_GE(i, 0) << rotulo.toStdString();
        f.ComboBoxOrdem->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
        // emitted here to make the form react as to a real pick.
        emit f.ComboBoxOrdem->activated(i);
    }
    // Typed as a user types (the edit reads in upper case).
    static void digita(catalogs::TFrmCID10& f, const QString& texto) {
        // Cleared first so each call replaces the search text instead of appending to it.
        f.EditBusca->clear();
        QTest::keyClicks(f.EditBusca, texto);
    }
    static void parcial(catalogs::TFrmCID10& f) { f.RbParcial->click(); }
    static void enter(catalogs::TFrmCID10& f) {
        // The window is made active and the edit focused so the Return key event reaches the
        // edit's handler.
        QApplication::setActiveWindow(&f);
        f.EditBusca->setFocus();
        QTest::keyClick(f.EditBusca, Qt::Key_Return);
    }
    // The code on the session table's current row, which is where the dialog leaves the chosen
    // disease.
    QString atual() const { return sessao->TbCID10.FieldByName(QStringLiteral("CID10")).AsString(); }
};

// Fifty rows are enough here; the test only checks the look-up layout and that OK closes without
// choosing.
TEST_F(CID10Test, ConsultationShowsOnlyOkAndNeverChooses) {
    PreencheCID10(sessao->Banco(), 50);
    espera([](catalogs::TFrmCID10& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Vesk - Consulta - CID-10 Código Internacional de Doenças"));
        EXPECT_TRUE(f.BtnConfirma->isHidden());
        EXPECT_EQ(f.BtnCancelar->text(), QStringLiteral("OK"));
        EXPECT_FALSE(f.RadioGroupOpcao->isEnabled());  // until the order is "Descrição"
        ui::press(f.BtnCancelar);
    });
    common::ConsultaCID10(*sessao);
    // After a consultation the session table's Tag is 1; the refused-choice test below checks the
    // same value.
    EXPECT_EQ(sessao->TbCID10.Tag, 1);
}

// Uses the full 14000-row table so the initial search has to find the fixed rows among many
// generated ones.
TEST_F(CID10Test, InitialSearchByCodeOrDescriptionFoldsCaseAndAccents) {
    PreencheCID10(sessao->Banco());
    const struct {
        const char* ordem;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"Código", "A01", "A010"},
        {"Código", "a15", "A150"},
        {"Descrição", "colera n", "A009"},
        {"Descrição", "TETANO", "A34"},
    };
    // Each pass queues a fresh handler. Capturing `c` by reference is sound because the handler
    // runs inside EscolheCID10 in the same pass.
    for (const auto& c : casos) {
        espera([&](catalogs::TFrmCID10& f) {
            EXPECT_EQ(f.Caption(),
                      QStringLiteral("Vesk - Caracterizar Doença - CID-10 Código Internacional de Doenças"));
            ordem(f, QString::fromUtf8(c.ordem));
            digita(f, QString::fromUtf8(c.texto));
            ui::press(f.BtnConfirma);
        });
        // EscolheCID10 returns true only when the user confirmed a row.
        EXPECT_TRUE(common::EscolheCID10(*sessao)) << c.texto;
        EXPECT_EQ(atual(), QString::fromLatin1(c.esperado)) << c.texto;
    }
}

TEST_F(CID10Test, CodeShowsWithItsPointAndSexInWords) {
    PreencheCID10(sessao->Banco(), 20);
    espera([&](catalogs::TFrmCID10& f) {
        digita(f, QStringLiteral("A000"));
        db::Table& t = sessao->TbCID10;
        // The stored code "A000" is displayed with a point after its third character, "A00.0".
        EXPECT_EQ(t.FieldByName(QStringLiteral("CID10")).DisplayText(), QStringLiteral("A00.0"));
        // From the fixture's values, RESTRSEXO "5" reads as "Ambos" and "3" (A34) reads as
        // "Mulheres".
        EXPECT_EQ(t.FieldByName(QStringLiteral("DscSexo")).AsString(), QStringLiteral("Ambos"));
        digita(f, QStringLiteral("A34"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("DscSexo")).AsString(), QStringLiteral("Mulheres"));
        // The grid's first column follows the chosen order: "Código" by default, "Descrição" after
        // changing it.
        EXPECT_EQ(f.DBGridCID10->ColumnTitle(0), QStringLiteral("Código"));
        ordem(f, QStringLiteral("Descrição"));
        EXPECT_EQ(f.DBGridCID10->ColumnTitle(0), QStringLiteral("Descrição"));
        EXPECT_TRUE(f.RadioGroupOpcao->isEnabled());
        ui::press(f.BtnCancelar);
    });
    // Cancel leaves the choice unmade, so EscolheCID10 returns false.
    EXPECT_FALSE(common::EscolheCID10(*sessao));
}

// Both fixed "Cólera devida a Vibrio cholerae" rows contain "cholerae", so a partial search by
// description lists exactly A000 and A001.
TEST_F(CID10Test, PartialListsEveryMatchAndConfirmsTheRowChosenThere) {
    PreencheCID10(sessao->Banco());
    espera([&](catalogs::TFrmCID10& f) {
        ordem(f, QStringLiteral("Descrição"));
        parcial(f);
        // In partial mode the order combo is disabled.
        EXPECT_FALSE(f.ComboBoxOrdem->isEnabled());
        digita(f, QStringLiteral("cholerae"));
        enter(f);
        ASSERT_TRUE(f.QryCID10.Active());
        EXPECT_EQ(f.QryCID10.RecordCount(), 2);
        // The query is moved directly, as a click on the second line of the list would move it.
        f.QryCID10.Next();  // the user picks the second disease of the list
        EXPECT_EQ(f.QryCID10.FieldByName(QStringLiteral("CID10")).AsString(), QStringLiteral("A001"));
        ui::press(f.BtnConfirma);
    });
    EXPECT_TRUE(common::EscolheCID10(*sessao));
    // Confirming copies the query's current row into the session table, so the table lands on
    // A001.
    EXPECT_EQ(atual(), QStringLiteral("A001"));  // the table follows the list, not the row it stood on
}

TEST_F(CID10Test, NoRowToChooseIsRefusedAndKeepsTheDialogOpen) {
    PreencheCID10(sessao->Banco(), 30);
    espera([&](catalogs::TFrmCID10& f) {
        ordem(f, QStringLiteral("Descrição"));
        parcial(f);
        // With empty text Enter runs no search and the query stays closed, yet confirming is still
        // refused with the same message.
        enter(f);  // empty text: no search runs
        EXPECT_FALSE(f.QryCID10.Active());
        messages.expectInfo(NenhumRegistro);
        ui::press(f.BtnConfirma);
        digita(f, QStringLiteral("inexistente"));
        enter(f);
        EXPECT_TRUE(f.QryCID10.Active());
        messages.expectInfo(NenhumRegistro);
        ui::press(f.BtnConfirma);
        // A refused confirmation leaves the dialog open; only Cancel closes it.
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(common::EscolheCID10(*sessao));
    EXPECT_EQ(sessao->TbCID10.Tag, 1);
}

// No fill step: the table is empty, so even the initial search mode has no row to confirm.
TEST_F(CID10Test, EmptyTableHasNothingToChooseInInitialEither) {
    espera([&](catalogs::TFrmCID10& f) {
        messages.expectInfo(NenhumRegistro);
        ui::press(f.BtnConfirma);
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(common::EscolheCID10(*sessao));
}

}  // namespace
