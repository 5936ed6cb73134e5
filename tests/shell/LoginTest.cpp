/*
 * Drives the login password dialog through PedeSenhaLogin as a user would, with scripted message
 * boxes and modal forms that report any mismatch as a test failure. Each test queues a handler
 * with modal.expect that types into the shown TFrmPedSenha and presses a button or key.
 * PedeSenhaLogin returns 1 on success and throws ui::Abort on cancel. LoginEnv hands the dialog
 * the users table, the credential checker, a fixed clock, the program folder and callbacks that
 * record the user label, each date prompt and each termination, so the tests assert side effects
 * through those members.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "LoginFixture.h"
#include "common/Mensagens.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/UPedSen.h"

namespace {

// Expected title of every information box the login shows; it is checked once after all refusal
// cases have run.
const QString Titulo = QStringLiteral("Atenção !");

// The computer's clock as the test sees it: a fixed moment, so nothing depends on the time of day.
const QDateTime Agora(QDate(2026, 3, 10), QTime(14, 30, 15));

// Turns what the scripted messages and modal driver report into a non-fatal gtest failure, so the
// test keeps running after it.
void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

class Login : public UsersFixture {
protected:
    void SetUp() override {
        UsersFixture::SetUp();
        // Five users with hashed passwords: one stored in lower case, one with status "S" and one
        // with a lower-case password, each used by a refusal case below.
        makeUserWithPassword(QStringLiteral("ADMIN"), QStringLiteral("SEGRED"));
        makeUserWithPassword(QStringLiteral("JOAO"), QStringLiteral("123456"));
        makeUserWithPassword(QStringLiteral("maria"), QStringLiteral("SENHA1"));
        makeUserWithPassword(QStringLiteral("INATIVO"), QStringLiteral("SENHA2"), QStringLiteral("S"));
        makeUserWithPassword(QStringLiteral("MINUSC"), QStringLiteral("abc123"));
        // Leaves the cursor on ADMIN, so a refused login can be checked by the current user
        // staying ADMIN.
        ASSERT_TRUE(TbUsuarioConect->Locate(QStringLiteral("Usuario"), {QStringLiteral("ADMIN")}));
        // Built only after the table is open, because LoginEnv takes the table and the fixture's
        // members; the lambdas capture this and store what the dialog reports.
        env.emplace(LoginEnv{context,
                             mensagens,
                             *TbUsuarioConect,
                             credenciais,
                             clock,
                             folders.root(),
                             RetornoDialogo,
                             [this](const QString& s) { lbUsuario = s; },
                             [this](const QString& text, const QString& suffix) {
                                 // Records each prompt as its text and suffix joined by '|', and
                                 // answers with whatever dateAnswer holds at the moment of the
                                 // call.
                                 datePrompts << text + QLatin1Char('|') + suffix;
                                 return dateAnswer;
                             },
                             [this] { ++terminations; }});
    }

    // Types into an edit as the user does, with the focus on it (leaving the previous one).
    static void typeInto(TFrmPedSenha& f, QLineEdit* edit, const QString& text) {
        // Focus first, so leaving the previous edit runs its exit handling (the accent stripping
        // test relies on this), then select all so the typed keys replace the old text.
        edit->setFocus();
        edit->selectAll();
        // An empty value still needs a key: Delete clears the selected text.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        // Letters beyond ASCII (the accented ones) are sent as key events carrying their text.
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(edit, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Activates the form so setFocus and focusWidget behave as on screen; the static_cast relies
    // on the driver passing the form expected under the name FrmPedSenha.
    static TFrmPedSenha& shown(ui::Form& form) {
        auto& f = static_cast<TFrmPedSenha&>(form);
        QApplication::setActiveWindow(&f);
        return f;
    }

    ui::ScriptedMessages messages{&fail};
    ui::ScriptedModal modal{&fail};
    ui::Context context{messages, &modal};
    // Mensagens takes the user's name from the users table's cursor, so a login that moves the
    // cursor changes how later messages are addressed.
    common::Mensagens mensagens{messages, [this] { return currentUser(); }};
    os::Clock clock{[] { return Agora; }};
    // Written by the dialog: 2 while it is shown and after a cancel, 1 after a successful login,
    // as the tests below assert.
    int RetornoDialogo = 0;
    QString lbUsuario;
    int terminations = 0;
    QStringList datePrompts;
    QString dateAnswer;
    std::optional<LoginEnv> env;  // made once the users table is open
};

}  // namespace

// Each case runs the whole dialog once: a refused OK must leave it open with no modal result and
// the focus on the edit to correct, then Cancel aborts the login and counts one termination.
TEST_F(Login, EveryRefusalShowsItsMessageKeepsTheDialogAndFocusesTheEditToFix) {
    struct Case {
        const char* fault;
        QString usuario, senha, data;
        ui::BoxKind kind;
        QString message;
        const char* focus;
    };
    const ui::BoxKind info = ui::BoxKind::Information;
    // Order of checks is pinned by pairs of cases: an empty user with an empty date must report
    // the user, while an unknown user with an empty date must report the date, so the date is
    // checked after the user is filled but before the user is looked up.
    const Case cases[] = {
        {"empty user accepted", "", "SEGRED", "10/03/2026", info,
         "Operação abortada. Usuário não preenchido. Verifique !", "EditUsuario"},
        {"blank user accepted", "   ", "SEGRED", "10/03/2026", info,
         "Operação abortada. Usuário não preenchido. Verifique !", "EditUsuario"},
        {"user checked after the date", "", "", "", info,
         "Operação abortada. Usuário não preenchido. Verifique !", "EditUsuario"},
        {"empty date accepted", "ADMIN", "SEGRED", "", info, "Operação abortada. Data não preenchida. Verifique !",
         "MaskEdData"},
        {"date checked after the user lookup", "NINGUEM", "X", "", info,
         "Operação abortada. Data não preenchida. Verifique !", "MaskEdData"},
        {"31 February accepted", "ADMIN", "SEGRED", "31/02/2026", ui::BoxKind::Error,
         "'31/02/2026' não é uma data válida.", "MaskEdData"},
        {"half-typed date accepted", "ADMIN", "SEGRED", "10/03/", ui::BoxKind::Error,
         "'10/03/' não é uma data válida.", "MaskEdData"},
        {"unknown user accepted", "NINGUEM", "SEGRED", "10/03/2026", info, "Usuário não encontrado. Verifique!",
         "EditUsuario"},
        {"lower-case stored user found", "maria", "SENHA1", "10/03/2026", info,
         "Usuário não encontrado. Verifique!", "EditUsuario"},
        {"wrong password accepted", "ADMIN", "SEGREX", "10/03/2026", info, "A senha digitada não confere.",
         "EditSenha"},
        {"lower-case stored password matched", "MINUSC", "abc123", "10/03/2026", info,
         "A senha digitada não confere.", "EditSenha"},
        {"deactivation told before the password", "INATIVO", "ERRADA", "10/03/2026", info,
         "A senha digitada não confere.", "EditSenha"},
        {"deactivated user let in", "INATIVO", "SENHA2", "10/03/2026", info, "Usuário desativado. Verifique!",
         "EditSenha"},
    };
    // The expected box is queued before the dialog opens because it appears while the modal
    // handler is still pressing OK.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.kind == ui::BoxKind::Error)
            messages.expectError(c.message);
        else
            messages.expectInfo(c.message);
        modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
            TFrmPedSenha& f = shown(form);
            typeInto(f, f.EditUsuario, c.usuario);
            typeInto(f, f.EditSenha, c.senha);
            f.MaskEdData->SetText(c.data);
            ui::press(f.BtnOk);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
            EXPECT_EQ(RetornoDialogo, 2);
            ASSERT_TRUE(f.focusWidget());
            EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.focus));
            ui::press(f.BtnCancelar);
        });
        // Cancel ends with ui::Abort, so a refused attempt never returns a value, and every queued
        // box must have been consumed.
        EXPECT_THROW(PedeSenhaLogin(*env), ui::Abort);
        EXPECT_EQ(messages.pending(), 0);
        // A refused attempt never makes another user current, nor writes the name on the main window.
        EXPECT_EQ(currentUser(), QStringLiteral("ADMIN"));
        EXPECT_TRUE(lbUsuario.isEmpty());
        EXPECT_EQ(clock.offsetMs(), 0);
    }
    // Error boxes are left out: only the information boxes must carry the fixed title.
    for (const ui::Box& box : messages.boxes()) {
        if (box.kind == ui::BoxKind::Information) {
            EXPECT_EQ(box.title, Titulo);
        }
    }
    // One termination per case, since every case ends with Cancel.
    EXPECT_EQ(terminations, static_cast<int>(std::size(cases)));
}

TEST_F(Login, SuccessWithYesterdaysDateMakesItTheWorkingDateAndWritesTheUser) {
    // The entry picture beside the program is shown when present.
    ASSERT_TRUE(QDir(folders.root()).mkpath(QStringLiteral("img")));
    // A small 8x8 JPEG saved as img/img_entr.jpg under the root is enough for the dialog to show a
    // picture.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(folders.root() + QStringLiteral("/img/img_entr.jpg"), "JPG"));

    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        EXPECT_EQ(f.Caption(), QStringLiteral("Vesk® 2008 - Usuário"));
        EXPECT_FALSE(f.ImageImg_Entr->Empty());
        EXPECT_EQ(RetornoDialogo, 2);
        // The date edit starts at the fixed clock's day, both as text and as the date the dialog
        // kept when shown.
        EXPECT_EQ(f.MaskEdData->Text(), QStringLiteral("10/03/2026"));
        EXPECT_EQ(f.DataAoMostrar(), QDate(2026, 3, 10));
        // Typed in lower case with an accent: upper-cased as typed, the accent gone on leaving the edit.
        typeInto(f, f.EditUsuario, QStringLiteral("joão"));
        EXPECT_EQ(f.EditUsuario->text(), QStringLiteral("JOÃO"));
        typeInto(f, f.EditSenha, QStringLiteral("123456"));
        EXPECT_EQ(f.EditUsuario->text(), QStringLiteral("JOAO"));
        f.MaskEdData->SetText(QStringLiteral("09/03/2026"));
        QTest::keyClick(f.EditSenha, Qt::Key_Return);  // Enter acts as "&Ok"
    });
    // Success returns 1, moves the cursor to JOAO and hands the main window the name padded as "
    // JOAO: ".
    EXPECT_EQ(PedeSenhaLogin(*env), 1);
    EXPECT_EQ(RetornoDialogo, 1);
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(currentUser(), QStringLiteral("JOAO"));
    EXPECT_EQ(lbUsuario, QStringLiteral(" JOAO: "));
    // Yesterday at the same time of day, and the time keeps running from there.
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 9), Agora.time()));
}

// With the date left at the clock's day, no offset is applied to the clock.
TEST_F(Login, TodaysDateLeavesTheClockAlone) {
    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        typeInto(f, f.EditUsuario, QStringLiteral("ADMIN"));
        typeInto(f, f.EditSenha, QStringLiteral("SEGRED"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(PedeSenhaLogin(*env), 1);
    EXPECT_EQ(clock.offsetMs(), 0);
    EXPECT_EQ(lbUsuario, QStringLiteral(" ADMIN: "));
}

TEST_F(Login, F10LogsInAnotherUserAndCancellingThereEndsTheProgram) {
    // Each call queues its own handler and runs the dialog at once, expecting success.
    const auto loginAs = [&](const QString& usuario, const QString& senha) {
        modal.expect(QStringLiteral("FrmPedSenha"), [&, usuario, senha](ui::Form& form) {
            TFrmPedSenha& f = shown(form);
            typeInto(f, f.EditUsuario, usuario);
            typeInto(f, f.EditSenha, senha);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(PedeSenhaLogin(*env), 1);
    };
    loginAs(QStringLiteral("JOAO"), QStringLiteral("123456"));
    EXPECT_EQ(lbUsuario, QStringLiteral(" JOAO: "));
    // The second login moves the table cursor, so currentUser and the messages now follow ADMIN.
    loginAs(QStringLiteral("ADMIN"), QStringLiteral("SEGRED"));
    EXPECT_EQ(lbUsuario, QStringLiteral(" ADMIN: "));
    EXPECT_EQ(currentUser(), QStringLiteral("ADMIN"));
    // The messages address the new user at once.
    messages.expectInfo(QStringLiteral("ADMIN, teste"));
    mensagens.MsgUsuario(QStringLiteral("teste"));

    // Esc acts as "C&ancelar": the program ends even though a user is logged in.
    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        f.EditUsuario->setFocus();
        QTest::keyClick(f.EditUsuario, Qt::Key_Escape);
    });
    // Cancel throws even after earlier successes, and counts exactly one termination.
    EXPECT_THROW(PedeSenhaLogin(*env), ui::Abort);
    EXPECT_EQ(RetornoDialogo, 2);
    EXPECT_EQ(terminations, 1);
}

// Three refusals followed by one success produce exactly two recorded waits, 1000 ms and then 2000
// ms, so the slowing grows with each repeated failure.
TEST_F(Login, WrongPasswordsInTheDialogAreSlowedMoreEachTime) {
    for (int i = 0; i < 3; ++i)
        messages.expectInfo(QStringLiteral("A senha digitada não confere."));
    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        typeInto(f, f.EditUsuario, QStringLiteral("ADMIN"));
        for (int i = 0; i < 3; ++i) {
            typeInto(f, f.EditSenha, QStringLiteral("ERRADA"));
            ui::press(f.BtnOk);
        }
        typeInto(f, f.EditSenha, QStringLiteral("SEGRED"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(PedeSenhaLogin(*env), 1);
    const std::vector<std::chrono::milliseconds> expected = {std::chrono::milliseconds(1000),
                                                             std::chrono::milliseconds(2000)};
    EXPECT_EQ(waits, expected);
}

// Three presses: the edit's initial date, then an empty edit, both prompt with the clock's day;
// the third, on an invalid date, shows the error box and no prompt, which is why only two prompts
// are recorded.
TEST_F(Login, CalendButtonOpensThePromptOnTheTypedDateOrToday) {
    messages.expectError(QStringLiteral("'31/02/2026' não é uma data válida."));
    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        dateAnswer = QStringLiteral("05/03/2026");
        ui::press(f.BtnCalend);
        EXPECT_EQ(f.MaskEdData->Text(), QStringLiteral("05/03/2026"));
        f.MaskEdData->SetText(QString());
        dateAnswer = QStringLiteral("  /  /    ");  // cancelled on an empty edit: stays empty
        ui::press(f.BtnCalend);
        EXPECT_EQ(f.MaskEdData->Text(), QStringLiteral("  /  /    "));
        f.MaskEdData->SetText(QStringLiteral("31/02/2026"));
        ui::press(f.BtnCalend);  // an invalid date never reaches the prompt
        ui::press(f.BtnCancelar);
    });
    EXPECT_THROW(PedeSenhaLogin(*env), ui::Abort);
    EXPECT_EQ(datePrompts,
              (QStringList{"10/03/2026| do Sistema", "10/03/2026| do Sistema"}));
}

// The login has a dialog frame: a fixed size and only the close button in its title bar.
TEST_F(Login, DialogFrameWithoutMinimiseOrMaximise) {
    modal.expect(QStringLiteral("FrmPedSenha"), [&](ui::Form& form) {
        TFrmPedSenha& f = shown(form);
        EXPECT_EQ(f.borderStyle(), ui::Form::BorderStyle::Dialog);
        const Qt::WindowFlags flags = f.windowFlags();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        ui::press(f.BtnCancelar);
    });
    EXPECT_THROW(PedeSenhaLogin(*env), ui::Abort);
}
