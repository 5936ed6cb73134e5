/*
 * Exercises the password-change dialog with a supervisor ANA (password ABC) and a user BETO
 * (password XYZ). altera logs a user in, makes the target row current in TbUsuarios, and shows the
 * dialog modally with a queued step. entra then checks a login against a freshly opened Usuarios
 * table. The cases cover refusals that keep the dialog and the password, a supervisor setting
 * another user's password without the current one, an own change that always asks for it, and a
 * failed post that leaves the table in browse with its Tag at 0.
 */
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

#include "../common/PrincFixture.h"
#include "common/Credenciais.h"
#include "common/PasswordHash.h"
#include "catalogs/UAltSenh.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace {

class AltSenha : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, QStringLiteral("ANA"), QStringLiteral("ABC"), QStringLiteral("S"));
        addUser(2, QStringLiteral("BETO"), QStringLiteral("XYZ"), QStringLiteral("U"));
    }
    // `logado` changes the password of `linha`, as the users form shows it; `passo` works the dialog.
    void altera(const QString& logado, const QString& linha, const std::function<void(catalogs::TFrmAltSenha&)>& passo) {
        logAs(logado);
        db::Table& usuarios = sessao->TbUsuarios;
        // The table is opened only if needed. Locate then makes the target row current, and the
        // dialog works on that row.
        if (!usuarios.Active())
            usuarios.Open();
        // ASSERT_TRUE inside this void helper only returns from altera, so a missing row skips the
        // dialog.
        ASSERT_TRUE(usuarios.Locate(QStringLiteral("Usuario"), {linha}));
        modal.expect(QStringLiteral("FrmAltSenha"),
                     [&](ui::Form& f) { passo(dynamic_cast<catalogs::TFrmAltSenha&>(f)); });
        // The form is created and shown modally here. The expectation queued just before runs the
        // step while it is open.
        auto form = ui::Form::create<catalogs::TFrmAltSenha>(context, *sessao);
        form->ShowModal();
    }
    static void preenche(catalogs::TFrmAltSenha& f, const QString& atual, const QString& nova, const QString& conf) {
        // The current-password edit is filled only when it is enabled, so the supervisor case can
        // pass an empty value.
        if (f.EditSenhaAtual->isEnabled())
            f.EditSenhaAtual->setText(atual);
        f.EdNovaSenha->setText(nova);
        f.EdConfNovaSenha->setText(conf);
    }
    bool entra(const QString& usuario, const QString& senha) {
        // A new Table on the session's connection is opened for each check, so it reads the
        // password as stored.
        db::Table t(&sessao->DBConecDBVesk);
        t.SetTableName(QStringLiteral("Usuarios"));
        t.Open();
        return sessao->Credenciais().Confere(t, usuario, senha) == common::Credenciais::Resultado::Ok;
    }
};

TEST_F(AltSenha, EachRefusalKeepsTheDialogOpenAndThePassword) {
    const struct {
        const char* atual;
        const char* nova;
        const char* conf;
        QString mensagem;
        bool limpa;  // both new edits emptied
    } casos[] = {
        {"XYZ", "   ", "NOVA", QStringLiteral("BETO, operação abortada. Nova Senha não preenchida. Verifique !"), false},
        {"XYZ", "NOVA", "", QStringLiteral("BETO, operação abortada. Confirmação da Nova Senha não preenchida. Verifique !"), false},
        {"XY", "NOVA", "NOVA", QStringLiteral("BETO, operação abortada. Senha Atual incorreta. Verifique !"), false},
        {"XYZ", "NOVA", "NOVB", QStringLiteral("BETO, operação abortada. A Nova Senha e a Confirmação não coincidem. "
                                               "Digite-as novamente !"), true},
    };
    // The users form stays open through all the cases, as it is when the dialog is used for real.
    ui::Form usuarios(context, QStringLiteral("FrmUsuarios"));
    for (const auto& c : casos) {
        altera(QStringLiteral("BETO"), QStringLiteral("BETO"), [&](catalogs::TFrmAltSenha& f) {
            EXPECT_TRUE(f.EditSenhaAtual->isEnabled());  // his own row: the current password is asked
            preenche(f, c.atual, c.nova, c.conf);
            messages.expectInfo(c.mensagem);
            ui::press(f.BtnConfirma);
            EXPECT_TRUE(f.isVisible());
            // Only the mismatch case empties both new edits. A blank "   " counts as not filled,
            // and a wrong current password "XY" keeps the typed text.
            EXPECT_EQ(f.EdNovaSenha->text().isEmpty() && f.EdConfNovaSenha->text().isEmpty(), c.limpa) << c.nova;
            ui::press(f.BtnCancelar);
        });
    }
    EXPECT_TRUE(entra(QStringLiteral("BETO"), QStringLiteral("XYZ")));
    // After every refusal, the old password still logs in and the marker on TbUsuarios.Tag is back
    // to 0.
    EXPECT_EQ(sessao->TbUsuarios.Tag, 0);
}

TEST_F(AltSenha, ASupervisorSetsAnotherUsersPasswordWithoutKnowingIt) {
    altera(QStringLiteral("ANA"), QStringLiteral("BETO"), [&](catalogs::TFrmAltSenha& f) {
        EXPECT_FALSE(f.EditSenhaAtual->isEnabled());
        EXPECT_EQ(f.Caption(), QStringLiteral("Vesk - Alterando Senha"));
        preenche(f, {}, QStringLiteral("NOVÃ1"), QStringLiteral("NOVÃ1"));
        // On success, the dialog closes itself with no message.
        ui::press(f.BtnConfirma);
        EXPECT_FALSE(f.isVisible());
    });
    // Stored as the login will compare it (accents removed) and only as a hash.
    const QString guardada = sessao->Banco().select(QStringLiteral("SELECT Senha FROM Usuarios WHERE CodUsuario = 2"))
                                 .rows.value(0).value(0).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("NOVA")));
    EXPECT_TRUE(common::ConfereSenha(QStringLiteral("NOVA1"), guardada));
    EXPECT_TRUE(entra(QStringLiteral("BETO"), QStringLiteral("NOVA1")));
    EXPECT_FALSE(entra(QStringLiteral("BETO"), QStringLiteral("XYZ")));
}

TEST_F(AltSenha, OwnPasswordNeedsTheCurrentOneEvenForASupervisor) {
    // Even the supervisor's own row enables the current-password edit and needs ABC.
    altera(QStringLiteral("ANA"), QStringLiteral("ANA"), [&](catalogs::TFrmAltSenha& f) {
        EXPECT_TRUE(f.EditSenhaAtual->isEnabled());
        preenche(f, QStringLiteral("ABC"), QStringLiteral("ANA2"), QStringLiteral("ANA2"));
        ui::press(f.BtnConfirma);
    });
    EXPECT_TRUE(entra(QStringLiteral("ANA"), QStringLiteral("ANA2")));
}

TEST_F(AltSenha, AUserChangesHisOwnPasswordWhileTheUsersFormIsOpen) {
    ui::Form usuarios(context, QStringLiteral("FrmUsuarios"));  // its before-edit rule admits only the marker
    altera(QStringLiteral("BETO"), QStringLiteral("BETO"), [&](catalogs::TFrmAltSenha& f) {
        preenche(f, QStringLiteral("XYZ"), QStringLiteral("BETO1"), QStringLiteral("BETO1"));
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(sessao->TbUsuarios.Tag, 0);
    EXPECT_TRUE(entra(QStringLiteral("BETO"), QStringLiteral("BETO1")));
}

TEST_F(AltSenha, TheMarkerComesDownWhenThePostFails) {
    db::Table& t = sessao->TbUsuarios;
    const auto anterior = t.BeforePost;
    // The BeforePost hook throws, so the post fails. The previous hook is kept and restored
    // afterwards.
    t.BeforePost = [](db::DataSet&) { throw std::runtime_error("Disco cheio."); };
    altera(QStringLiteral("ANA"), QStringLiteral("BETO"), [&](catalogs::TFrmAltSenha& f) {
        preenche(f, {}, QStringLiteral("NOVA"), QStringLiteral("NOVA"));
        messages.expectError();
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        // After the error, the dialog stays open, the marker is down and the table is back in
        // browse. BETO's old password XYZ still logs in.
        EXPECT_EQ(t.Tag, 0);
        EXPECT_EQ(t.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    t.BeforePost = anterior;
    EXPECT_TRUE(entra(QStringLiteral("BETO"), QStringLiteral("XYZ")));
}

}  // namespace
