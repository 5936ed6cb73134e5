// Two workstations started on the same empty data folder both ask for the first user. The one that saves
// second finds the other's user stored: it says so, keeps nothing of its own and goes on to the login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "TempFolders.h"
#include "app/Programa.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"

namespace {

void primeiroUsuarioFalha(const QString& what) { ADD_FAILURE() << what.toStdString(); }

}  // namespace

TEST(PrimeiroUsuario, SavedMeanwhileByAnotherWorkstationLeadsToTheLogin) {
    TempFolders temp;
    qputenv("XDG_CONFIG_HOME", (temp.root() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (temp.root() + "/share").toUtf8());
    const QString pasta = temp.root() + "/share/Vesk/dados";
    const db::Schema schema = programa::ProgramSchema();

    ui::ScriptedMessages messages{&primeiroUsuarioFalha};
    ui::ScriptedModal modal{&primeiroUsuarioFalha};
    modal.expect("FrmPrimeiroUsuario", [&](ui::Form& form) {
        // The other workstation saves its first user while this one is being filled in.
        {
            auto outra = db::Database::open({pasta, &schema, "outra"});
            outra->insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                             {1, "MARIA", "MARIA", "S", "N"});
        }
        auto& f = static_cast<TFrmPrimeiroUsuario&>(form);
        f.EditUsuario->setText("SUPER");
        f.EditSenha->setText("ABC123");
        f.EditConfirma->setText("ABC123");
        f.EditFantasia->setText("CLINICA");
        messages.expectInfo(QString::fromUtf8("O primeiro usuário foi cadastrado em outra estação enquanto este era "
                                              "preenchido. Entre com o usuário cadastrado lá."));
        ui::press(f.BtnOk);
    });
    bool pediuSenha = false;
    modal.expect("FrmPedSenha", [&](ui::Form& form) {
        pediuSenha = true;
        ui::press(static_cast<TFrmPedSenha&>(form).BtnCancelar);
    });

    ExecutaPrograma(*qApp, messages, &modal);

    EXPECT_TRUE(pediuSenha);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    auto depois = db::Database::open({pasta, &schema, "depois"});
    const auto usuarios = depois->select("SELECT Usuario FROM Usuarios ORDER BY CodUsuario").rows;
    ASSERT_EQ(usuarios.size(), 1);
    EXPECT_EQ(usuarios.first().first().toString(), "MARIA");
    // The provider's name typed here went with the rest of this workstation's first start.
    for (const auto& linha : depois->select("SELECT Fantasia FROM Prestado").rows)
        EXPECT_NE(linha.first().toString(), "CLINICA");
}
