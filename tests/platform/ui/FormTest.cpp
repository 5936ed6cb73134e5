/*
 * Tests ui::Form's life cycle under ScriptedUi, where ShowModal hands the form to the script
 * registered for its name, and that script drives it by pressing buttons and typing. Boxes the
 * form shows must match the messages queued with expectInfo, expectQuestion or expectError, and a
 * question's answer comes from that queue. The tests cover the order of the life hooks, a handler
 * that aborts, a close query that refuses, Enter and Esc bindings, key preview, the register of
 * open forms, an exception thrown in a hook, and an exit handler that opens its own box.
 */
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace {

// A small register-like form: "&Confirma" checks the name and closes with 1, "C&ancelar" has the
// modal result 2, closing while the name was changed asks first.
class TFrmTeste : public ui::Form {
public:
    // The constructor wires the behaviour: BtnOk runs BtnOkClick, which sets the result itself;
    // BtnCancelar carries mrCancel as its modal result; and Enter and Esc are bound to those two
    // buttons.
    explicit TFrmTeste(ui::Context& context, QWidget* parent = nullptr)
        : Form(context, QStringLiteral("FrmTeste"), parent) {
        auto* layout = new QVBoxLayout(this);
        EdNome = new QLineEdit(this);
        BtnOk = new QPushButton(QStringLiteral("&Confirma"), this);
        BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
        layout->addWidget(EdNome);
        layout->addWidget(BtnOk);
        layout->addWidget(BtnCancelar);
        on(BtnOk, &QPushButton::clicked, &TFrmTeste::BtnOkClick);
        // textEdited fires only on the user's typing, not on setText, so text set in code leaves
        // Alterado false and closing then asks nothing.
        on(EdNome, &QLineEdit::textEdited, [this] { Alterado = true; });
        SetButtonModalResult(BtnCancelar, mrCancel);
        BindEnter(BtnOk);
        BindEsc(BtnCancelar);
    }

    QLineEdit* EdNome;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
    bool Alterado = false;
    // Each hook appends its name here, so a test can check both that every hook ran and the order
    // they ran in.
    QStringList life;

protected:
    void FormCreate() override { life << QStringLiteral("create"); }
    void FormShow() override {
        life << QStringLiteral("show");
        SetCaption(QStringLiteral("Vesk - Teste - Visualizando Registro"));
    }
    bool FormCloseQuery() override {
        life << QStringLiteral("closequery");
        // Returning false refuses the close. With nothing typed the question is never asked, and
        // each question that is asked takes the next queued answer.
        return !Alterado || messages().question(QStringLiteral("Atenção !"), QStringLiteral("deseja realmente sair ?"));
    }
    void FormClose() override { life << QStringLiteral("close"); }

private:
    void BtnOkClick() {
        if (EdNome->text().isEmpty()) {
            messages().info(QStringLiteral("Atenção !"), QStringLiteral("é obrigatório o preenchimento do Nome."));
            // The script expects only the info box, so the Abort ends the handler with no box of
            // its own, and the form stays open.
            throw ui::Abort();
        }
        // Alterado is cleared before the result is set, so the close query that follows lets the
        // form close without asking.
        Alterado = false;
        SetModalResult(mrOk);
    }
};

}  // namespace

TEST(Form, DrivenModalFormConfirmsAfterAFailedValidation) {
    ScriptedUi ui;
    ui.messages.expectInfo(QStringLiteral("é obrigatório o preenchimento do Nome."));
    auto form = ui::Form::create<TFrmTeste>(ui.context);
    ui.modal.expect(QStringLiteral("FrmTeste"), [](ui::Form& f) {
        auto& frm = static_cast<TFrmTeste&>(f);
        EXPECT_EQ(frm.Caption(), QStringLiteral("Vesk - Teste - Visualizando Registro"));
        ui::press(frm.BtnOk);  // refused: the name is empty, the form stays
        EXPECT_TRUE(frm.isVisible());
        QTest::keyClicks(frm.EdNome, QStringLiteral("ACME"));
        ui::press(frm.BtnOk);
    });
    // Although the first press aborted, each hook runs only once across both presses, as the life
    // list at the end shows.
    EXPECT_EQ(form->ShowModal(), ui::Form::mrOk);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->life, (QStringList{"create", "show", "closequery", "close"}));
}

TEST(Form, CloseQueryMayRefuseTheCancelButton) {
    ScriptedUi ui;
    // The answers are used in order: No for the first Cancel press and Yes for the second.
    ui.messages.expectQuestion(false, QStringLiteral("deseja realmente sair ?"))
        .expectQuestion(true, QStringLiteral("deseja realmente sair ?"));
    auto form = ui::Form::create<TFrmTeste>(ui.context);
    ui.modal.expect(QStringLiteral("FrmTeste"), [](ui::Form& f) {
        auto& frm = static_cast<TFrmTeste&>(f);
        QTest::keyClicks(frm.EdNome, QStringLiteral("x"));
        ui::press(frm.BtnCancelar);  // No: stays open
        EXPECT_TRUE(frm.isVisible());
        // After a refused close the modal result is back at mrNone, so ShowModal keeps waiting for
        // the second press.
        EXPECT_EQ(frm.ModalResult(), ui::Form::mrNone);
        ui::press(frm.BtnCancelar);  // Yes: closes
    });
    EXPECT_EQ(form->ShowModal(), ui::Form::mrCancel);
}

// The same form object is shown twice, and each ShowModal takes the next script registered for
// "FrmTeste".
TEST(Form, EnterAndEscPressTheBoundButtons) {
    ScriptedUi ui;
    auto form = ui::Form::create<TFrmTeste>(ui.context);
    ui.modal.expect(QStringLiteral("FrmTeste"), [](ui::Form& f) {
        auto& frm = static_cast<TFrmTeste&>(f);
        // setText does not fire textEdited, so Alterado stays false: Enter confirms with no info
        // box, and the later Esc closes without a question.
        frm.EdNome->setText(QStringLiteral("ACME"));
        QTest::keyClick(frm.EdNome, Qt::Key_Return);
        // Flushes events posted during the key handling before the script returns and the result
        // is checked.
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_EQ(form->ShowModal(), ui::Form::mrOk);

    ui.modal.expect(QStringLiteral("FrmTeste"), [](ui::Form& f) {
        QTest::keyClick(static_cast<TFrmTeste&>(f).EdNome, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_EQ(form->ShowModal(), ui::Form::mrCancel);
}

// With no BindEnter or BindEsc, both keys leave the form open, and the form is closed only by
// calling Close().
TEST(Form, WithoutBindingsEnterAndEscDoNothing) {
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmVazio"));
    auto* edit = new QLineEdit(&form);
    ui.modal.expect(QStringLiteral("FrmVazio"), [edit](ui::Form& f) {
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(f.isVisible());
        f.Close();
    });
    // A Close() with no modal result set gives mrCancel.
    EXPECT_EQ(form.ShowModal(), ui::Form::mrCancel);
}

TEST(Form, KeyPreviewSeesKeysFirstAndMaySwallowOrReplaceThem) {
    class TFrmKeys : public ui::Form {
    public:
        explicit TFrmKeys(ui::Context& c) : Form(c, QStringLiteral("FrmKeys")) {
            Ed = new QLineEdit(this);
            SetKeyPreview(true);
        }
        QLineEdit* Ed;
        int f10 = 0;

    protected:
        void FormKeyDown(int& key, Qt::KeyboardModifiers) override {
            if (key == Qt::Key_F10) {
                ++f10;
                // Setting the key to 0 inside the preview swallows it, so the edit never sees F10.
                key = 0;
            }
        }
        void FormKeyPress(QChar& key) override {
            if (key == u'.')
                key = u',';  // decimal edits take a typed "." as ","
            else if (key == u'x')
                key = QChar();
        }
    };
    ScriptedUi ui;
    TFrmKeys form(ui.context);
    form.show();
    form.activateWindow();
    form.Ed->setFocus();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(form.Ed, Qt::Key_F10);
    // Traced through FormKeyPress: '1' is kept, 'x' becomes a null QChar and is dropped, '.' turns
    // into ',', and '5' is kept, which gives "1,5".
    QTest::keyClicks(form.Ed, QStringLiteral("1x.5"));
    EXPECT_EQ(form.f10, 1);
    EXPECT_EQ(form.Ed->text(), QStringLiteral("1,5"));
}

// The register looks forms up by name, and a form is in it only while the object exists, so
// leaving the scope removes it.
TEST(Form, AFormCountsAsOpenWhileItExists) {
    ScriptedUi ui;
    ui::OpenForms& forms = ui.context.forms;
    EXPECT_FALSE(forms.exists(QStringLiteral("FrmTeste")));
    {
        auto form = ui::Form::create<TFrmTeste>(ui.context);
        EXPECT_TRUE(forms.exists(QStringLiteral("FrmTeste")));
        EXPECT_EQ(forms.find(QStringLiteral("FrmTeste")), form.get());
        {
            // A second form of the name answers while it lives; the first answers again after it.
            auto segundo = ui::Form::create<TFrmTeste>(ui.context);
            EXPECT_EQ(forms.find(QStringLiteral("FrmTeste")), segundo.get());
        }
        EXPECT_EQ(forms.find(QStringLiteral("FrmTeste")), form.get());
        EXPECT_EQ(forms.as<TFrmTeste>(QStringLiteral("FrmTeste")), form.get());
    }
    EXPECT_FALSE(forms.exists(QStringLiteral("FrmTeste")));
}

TEST(Form, AnErrorInAHandlerOfTheLifeShowsOneBox) {
    class TFrmFalha : public ui::Form {
    public:
        using Form::Form;

    protected:
        // The exception leaves FormShow, yet ShowModal still runs the script and returns its
        // result, and only the one expected error box appears.
        void FormShow() override { throw std::runtime_error("tabela não encontrada"); }
    };
    ScriptedUi ui;
    ui.messages.expectError(QStringLiteral("tabela não encontrada"));
    TFrmFalha form(ui.context, QStringLiteral("FrmFalha"));
    ui.modal.expect(QStringLiteral("FrmFalha"), [](ui::Form& f) { f.SetModalResult(ui::Form::mrOk); });
    EXPECT_EQ(form.ShowModal(), ui::Form::mrOk);
}

// A plain edit's exit handler that keeps the focus on its edit and shows a box (a code not found) runs once
// per exit: the box taking the focus from the edit while the handler runs is no second exit. Tab and Enter alike.
TEST(Form, AnExitHandlersOwnBoxIsNoSecondExit) {
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmSaida"));
    auto* layout = new QVBoxLayout(&form);
    auto* ed = new QLineEdit(&form);
    auto* outro = new QLineEdit(&form);
    layout->addWidget(ed);
    layout->addWidget(outro);
    int saidas = 0;
    // The handler counts its runs and puts the focus back on ed, then opens a modal dialog that a
    // 50 ms timer accepts.
    form.on(ed, &QLineEdit::editingFinished, [&] {
        ++saidas;
        ed->setFocus();
        QDialog caixa(&form);
        QTimer::singleShot(50, &caixa, &QDialog::accept);
        caixa.exec();
    });
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("9"));
    QTest::keyClick(ed, Qt::Key_Tab);
    // The 150 ms wait covers the dialog's 50 ms timer, so the dialog has closed before the count
    // is checked.
    QTest::qWait(150);
    EXPECT_EQ(saidas, 1);
    // The dialog took the activation from the form, so the form is made active again before the
    // next exit.
    QApplication::setActiveWindow(&form);
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("8"));
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::qWait(150);
    EXPECT_EQ(saidas, 2);
    // A later exit after typing again is one exit.
    QApplication::setActiveWindow(&form);
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("7"));
    // Moving the focus away by code also counts as one exit once the text has changed.
    outro->setFocus();
    QTest::qWait(150);
    EXPECT_EQ(saidas, 3);
}

TEST(ScriptedModal, ReportsAnUnexpectedForm) {
    QStringList failures;
    ScriptedUi ui;
    // The failure callback collects reports in place of failing the test, so the test itself can
    // check the unexpected-form report.
    ui::ScriptedModal modal([&](const QString& what) { failures << what; });
    // The context uses the fixture's message queue but this local modal, which has no script for
    // FrmTeste, so ShowModal reports the form once and returns mrCancel.
    ui::Context context{ui.messages, &modal};
    auto form = ui::Form::create<TFrmTeste>(context);
    EXPECT_EQ(form->ShowModal(), ui::Form::mrCancel);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("FrmTeste")));
}
