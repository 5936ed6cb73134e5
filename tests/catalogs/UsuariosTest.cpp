// The users form, opened as the tree opens it (the register procedure, entry 23), by a supervisor and by
// plain users on their own row.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/Credenciais.h"
#include "catalogs/RegistraFormularios.h"
#include "common/SqlHelpers.h"
#include "catalogs/UAltSenh.h"
#include "common/USearch.h"
#include "catalogs/UUsuario.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"
#include "common/Utf8.h"

namespace {

using common::u;

// The no-rights text. The tests prefix it with the user name, as in "BETO, ".
const QString SemDireito = u("você não está habilitado(a) para executar esta opcão.");

// Each test starts with supervisor SUPER and user BETO, who holds only a payables right. The user
// counter is set to 2, so the next user is shown as code 3.
class Usuarios : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        catalogs::RegistraFormularios(sessao->Fabricas());
        addUser(1, "SUPER", "ABC", "S");
        addUser(2, "BETO", "XYZ", "U", {{"CCtaPag", "2"}});
        sessao->TbUsuarios.Open();
        common::ExecutaSQL(*sessao, "update NroSeq set Codigo = 2 where Campo = 'CodUsuario'", sessao->TbUsuarios);
    }
    // The register procedure on entry 23 with `passo` as the form's user; `linha` is the row edited.
    void abre(int modo, const std::function<void(catalogs::TFrmUsuarios&)>& passo, int linha = 0) {
        // Opens the users table only if needed, then locates `linha`. If the row is missing,
        // ASSERT_TRUE returns early and no form is opened.
        db::Table& t = sessao->TbUsuarios;
        if (!t.Active())
            t.Open();
        if (linha) {
            ASSERT_TRUE(t.Locate("CodUsuario", {linha}));
        }
        // dynamic_cast to a reference throws if the opened form is of another type, which fails
        // the test loudly.
        modal.expect("FrmUsuarios", [&](ui::Form& f) { passo(dynamic_cast<catalogs::TFrmUsuarios&>(f)); });
        // Entry 23 of the register procedure opens the users form in `modo` on the current row.
        common::CadastroAcao(*sessao, 23, modo);
    }
    QVariant campo(int cod, const QString& nome) {
        const auto r = sessao->Banco().select(QStringLiteral("SELECT %1 FROM Usuarios WHERE CodUsuario = ?").arg(nome), {cod});
        return r.rows.isEmpty() ? QVariant(QStringLiteral("<none>")) : r.rows.first().first();
    }
    bool entra(const QString& usuario, const QString& senha) {
        // A separate table on the connection, so the check reads the stored password and not
        // TbUsuarios' buffer. It is true only for Resultado::Ok.
        db::Table t(&sessao->DBConecDBVesk);
        t.SetTableName(QStringLiteral("Usuarios"));
        t.Open();
        return sessao->Credenciais().Confere(t, usuario, senha) == common::Credenciais::Resultado::Ok;
    }
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // The password dialog: `atual` typed only when asked.
    void novaSenha(const QString& atual, const QString& nova) {
        // Copied by value because the dialog opens on a later button press, after novaSenha has
        // returned.
        modal.expect("FrmAltSenha", [=](ui::Form& form) {
            auto& f = dynamic_cast<catalogs::TFrmAltSenha&>(form);
            // The current-password field is enabled only when the old password must be given. When
            // it is disabled, the test demands that no old password was meant.
            if (f.EditSenhaAtual->isEnabled())
                f.EditSenhaAtual->setText(atual);
            else
                EXPECT_TRUE(atual.isEmpty());
            f.EdNovaSenha->setText(nova);
            f.EdConfNovaSenha->setText(nova);
            ui::press(f.BtnConfirma);
        });
    }
};

TEST_F(Usuarios, ANewUserHasNoRightsNoPasswordAndGetsOneFromASupervisorAfterSaving) {
    logAs("SUPER");
    abre(common::CadastroNovo, [&](catalogs::TFrmUsuarios& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Usuário - Incluindo Novo Registro"));
        // The counter was set to 2, so a new user shows code 3.
        EXPECT_EQ(f.DBEdCodUsuario->text(), "3");
        EXPECT_FALSE(f.BtnAltSenha->isEnabled());
        // The second and third pages stay hidden while inserting.
        EXPECT_FALSE(f.PageControl1->TabVisible(1));
        EXPECT_FALSE(f.PageControl1->TabVisible(2));
        EXPECT_EQ(f.ComboBTipoUsuario->currentText(), u("Usuário"));
        EXPECT_TRUE(f.ComboBTipoUsuario->isEnabled());
        digita(f.DBEdUsuario, "jose");
        // The login name is turned to upper case as it is typed.
        EXPECT_EQ(f.DBEdUsuario->text(), "JOSE");
        digita(f.DBEdNome, "JOSE DA SILVA");
        // Return in the name field saves and closes the form; RetornoDialogo 1 then confirms the
        // save.
        QTest::keyClick(f.DBEdNome, Qt::Key_Return);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(campo(3, "Usuario").toString(), "JOSE");
    EXPECT_EQ(campo(3, "TipoUsuario").toString(), "U");
    // A new user has no password, no rights ("0"), and cannot log in with an empty one.
    EXPECT_TRUE(campo(3, "Senha").isNull());
    EXPECT_EQ(campo(3, "CClientes").toString(), "0");
    EXPECT_EQ(campo(3, "CPersona").toString(), "0");
    EXPECT_FALSE(entra("JOSE", ""));

    // Reopened, the supervisor sets his password without knowing one.
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Usuário - Visualizando Registro"));
        ASSERT_TRUE(f.BtnAltSenha->isEnabled());
        // The supervisor is not asked for the current password.
        novaSenha("", "jo1");
        ui::press(f.BtnAltSenha);
        ui::press(f.BtnCancelar);
    }, 3);
    // The password typed as "jo1" is accepted as "JO1".
    EXPECT_TRUE(entra("JOSE", "JO1"));
    // The users table's Tag is back to 0 after the form closes.
    EXPECT_EQ(sessao->TbUsuarios.Tag, 0);
}

TEST_F(Usuarios, ALoginNameAnotherUserHasIsRefused) {
    logAs("SUPER");
    const QString msg = u("SUPER, operação abortada. Usuário já cadastrado.");
    abre(common::CadastroNovo, [&](catalogs::TFrmUsuarios& f) {
        digita(f.DBEdUsuario, "beto");
        messages.expectInfo(msg);
        // A login held by another user is refused, and the row stays in insert.
        ui::press(f.BtnOk);
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsInsert);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Usuário."));
        // An empty login is refused with the required-field message.
        f.DBEdUsuario->clear();
        ui::press(f.BtnOk);
        // Cancelling a pending insert asks for confirmation, answered yes here.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    // Renaming oneself onto another's login is refused too; keeping one's own is not.
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        // selectAll makes the typed text replace the login instead of appending to it.
        f.DBEdUsuario->selectAll();
        digita(f.DBEdUsuario, "BETO");
        messages.expectInfo(msg);
        ui::press(f.BtnOk);
        f.DBEdUsuario->selectAll();
        digita(f.DBEdUsuario, "SUPER");
        // Keeping one's own login passes the duplicate check and saves.
        ui::press(f.BtnOk);
    }, 1);
    EXPECT_EQ(campo(1, "Usuario").toString(), "SUPER");
    // Still only two users: neither the refused insert nor the rename added a row.
    EXPECT_EQ(sessao->Banco().select("SELECT count(*) FROM Usuarios").rows.first().first().toInt(), 2);
}

TEST_F(Usuarios, APlainUserOnHisOwnRowChangesOnlyHisPassword) {
    logAs("BETO");
    // The refusal text is queued before CadastroAcao, which shows it and then throws ui::Abort.
    messages.expectInfo("BETO, " + SemDireito);
    sessao->TbUsuarios.Open();
    EXPECT_THROW(common::CadastroAcao(*sessao, 23, common::CadastroNovo), ui::Abort);  // no form opens
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        EXPECT_FALSE(f.ComboBTipoUsuario->isEnabled());
        EXPECT_FALSE(f.PageControl1->TabVisible(1));  // no payables right to include
        // Typing in the name is refused, and the row stays in browse.
        messages.expectInfo("BETO, " + SemDireito);
        digita(f.DBEdNome, "X");
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsBrowse);
        ASSERT_TRUE(f.BtnAltSenha->isEnabled());
        // A plain user must give his current password, "XYZ".
        novaSenha("XYZ", "nova");
        ui::press(f.BtnAltSenha);
        ui::press(f.BtnCancelar);
    }, 2);
    EXPECT_TRUE(entra("BETO", "NOVA"));
    EXPECT_FALSE(entra("BETO", "XYZ"));
    // Only the password changed; the type is still "U".
    EXPECT_EQ(campo(2, "TipoUsuario").toString(), "U");
}

TEST_F(Usuarios, ADoctorMadePlainUserLosesHisCouncilDataAndNoControlShowsThePassword) {
    logAs("SUPER");
    sessao->Banco().insertRow("Usuarios",
                              {"CodUsuario", "Usuario", "Senha", "TipoUsuario", "MedCoord", "MedExam", "NIT", "RCC", "RCC2", "MedPgto"},
                              {4, "DRA", hashOf("MED"), "M", "S", "S", "12345678901", "CRM1", "CRMT", "0"});
    // The stored hash, compared below to show it is never displayed or rewritten.
    const QString hash = campo(4, "Senha").toString();
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        EXPECT_TRUE(f.PageControl1->TabVisible(1));
        EXPECT_EQ(f.ComboBTipoUsuario->currentText(), u("Médico"));
        // No text field may hold even the first 20 characters of the hash, and no data edit may be
        // bound to Senha.
        for (const QLineEdit* e : f.findChildren<QLineEdit*>())
            EXPECT_FALSE(e->text().contains(hash.left(20))) << e->objectName().toStdString();
        for (const ui::DBEdit* e : f.findChildren<ui::DBEdit*>())
            EXPECT_TRUE(!e->Field() || e->Field()->FieldName().compare("Senha", Qt::CaseInsensitive) != 0);
        f.ComboBTipoUsuario->setFocus();
        // Index 0 is the plain-user type. activated is emitted by hand because setCurrentIndex
        // emits only currentIndexChanged, and the form reacts to activated.
        f.ComboBTipoUsuario->setCurrentIndex(0);
        emit f.ComboBTipoUsuario->activated(0);
        // The type change puts the row into edit.
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsEdit);
        ui::press(f.BtnOk);
    }, 4);
    // Becoming a plain user sets MedCoord and MedExam to "N" and clears NIT and RCC. RCC2 and the
    // password hash stay as they were.
    EXPECT_EQ(campo(4, "TipoUsuario").toString(), "U");
    EXPECT_EQ(campo(4, "MedCoord").toString(), "N");
    EXPECT_EQ(campo(4, "MedExam").toString(), "N");
    EXPECT_TRUE(campo(4, "NIT").isNull());
    EXPECT_TRUE(campo(4, "RCC").isNull());
    EXPECT_EQ(campo(4, "RCC2").toString(), "CRMT");
    EXPECT_EQ(campo(4, "Senha").toString(), hash);
}

TEST_F(Usuarios, CapturarStoresAPictureAndRefusesAnyOtherFile) {
    logAs("SUPER");
    sessao->Banco().insertRow("Usuarios", {"CodUsuario", "Usuario", "TipoUsuario", "Assinatura"}, {4, "DRA", "M", "0"});
    const QString texto = temp.root() + "/assinatura.txt";
    const QString png = temp.root() + "/assinatura.png";
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        QImage img(40, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(png));
    }
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        f.PageControl1->SetActivePageIndex(1);
        ASSERT_TRUE(f.BtnCapturar->isEnabled());
        // EscolheImagem is replaced so no file dialog opens. A file that is not a picture is
        // refused without starting an edit.
        f.EscolheImagem = [&](QWidget*) { return texto; };
        messages.expectInfo(u("SUPER, operação abortada. O arquivo escolhido não é uma imagem."));
        ui::press(f.BtnCapturar);
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsBrowse);
        f.EscolheImagem = [&](QWidget*) { return QString(); };  // the dialog cancelled
        ui::press(f.BtnCapturar);
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsBrowse);
        f.EscolheImagem = [&](QWidget*) { return png; };
        ui::press(f.BtnCapturar);
        // A real picture fills the signature image, and pressing Ok stores it.
        EXPECT_FALSE(f.DBImgAssinatura->Empty());
        ui::press(f.BtnOk);
    }, 4);
    EXPECT_FALSE(campo(4, "ImgAssinatura").isNull());
}

TEST_F(Usuarios, APriceListErrorIsShownAndKeepsTheFormWithTheChanges) {
    logAs("SUPER");
    sessao->Banco().insertRow("Exames", {"CodExame", "Descricao"}, {7, "AUDIOMETRIA"});
    // DRA is a doctor with MedPgto "2", for whom the price-list page offers new lines.
    sessao->Banco().insertRow("Usuarios", {"CodUsuario", "Usuario", "TipoUsuario", "MedPgto"}, {4, "DRA", "M", "2"});
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        f.PageControl1->SetActivePageIndex(1);
        ASSERT_TRUE(f.BtnNovoPgto->isEnabled());
        // The search is confirmed on its current row, the only exam.
        modal.expect("FrmSearch", [](ui::Form& form) {
            auto& s = dynamic_cast<common::TFrmSearch&>(form);
            ui::press(s.BtnOk);
        });
        ui::press(f.BtnNovoPgto);
        // The line appears in the form's set and is already in UsuPgto, before Ok.
        ASSERT_EQ(f.CdsUsuPgto.RecordCount(), 1);
        EXPECT_EQ(sessao->Banco().select("SELECT count(*) FROM UsuPgto").rows.first().first().toInt(), 1);
        // The same exam again adds nothing.
        modal.expect("FrmSearch", [](ui::Form& form) { ui::press(dynamic_cast<common::TFrmSearch&>(form).BtnOk); });
        ui::press(f.BtnNovoPgto);
        EXPECT_EQ(f.CdsUsuPgto.RecordCount(), 1);

        // Editing a line puts the user row into edit as well.
        f.CdsUsuPgto.Edit();
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsEdit);
        f.CdsUsuPgto["VLRINTERNO"].SetAsCurrency(db::Currency(35));
        f.CdsUsuPgto.Post();
        // Meanwhile the line is gone: applying the change fails.
        common::ExecutaSQL(*sessao, "delete from UsuPgto", sessao->TbUsuarios);
        messages.expectError();
        // The failed apply shows an error and the form stays open (mrNone). Both the edit and the
        // one pending line change are kept.
        ui::press(f.BtnOk);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->TbUsuarios.State(), db::dsEdit);
        EXPECT_EQ(f.CdsUsuPgto.ChangeCount(), 1);
        // Cancelling with changes pending asks for confirmation.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    }, 4);
    // DtaAlt stays null because nothing was saved.
    EXPECT_TRUE(campo(4, "DtaAlt").isNull());
}

TEST_F(Usuarios, TheCodeShownMayDifferFromTheCodeSavedAndEnterInTheClinicCodeMovesOn) {
    logAs("SUPER");
    abre(common::CadastroNovo, [&](catalogs::TFrmUsuarios& f) {
        // The code shown is 3. After the counter moves to 5, the user is saved as 6.
        EXPECT_EQ(f.DBEdCodUsuario->text(), "3");
        digita(f.DBEdUsuario, "ANA");
        // Another workstation took numbers meanwhile.
        common::ExecutaSQL(*sessao, "update NroSeq set Codigo = 5 where Campo = 'CodUsuario'", sessao->TbUsuarios);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(campo(6, "Usuario").toString(), "ANA");

    sessao->Banco().insertRow("Prestado", {"CodPrestadora", "Nome"}, {9, "CLINICA CREDENCIADA"});
    // UsuarioC '0' is set on user 6 before the clinic field is tried, and Refresh makes TbUsuarios
    // see it.
    common::ExecutaSQL(*sessao, "update Usuarios set UsuarioC = '0' where CodUsuario = 6", sessao->TbUsuarios);
    sessao->TbUsuarios.Refresh();
    abre(common::CadastroEditar, [&](catalogs::TFrmUsuarios& f) {
        // The form is made active so Return reaches its key handling as it would for a user.
        QApplication::setActiveWindow(&f);
        f.PageControl1->SetActivePageIndex(2);
        ASSERT_TRUE(f.DBEdCodCredenciada->isEnabled());
        digita(f.DBEdCodCredenciada, "9");
        // Return in the clinic code fills the clinic name and moves on without closing the form.
        QTest::keyClick(f.DBEdCodCredenciada, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(f.EditNomeCredenciada->text(), "CLINICA CREDENCIADA");
        ui::press(f.BtnOk);
    }, 6);
    // The clinic code 9 is saved on the user.
    EXPECT_EQ(campo(6, "CodCredenciada").toInt(), 9);
}

}  // namespace
