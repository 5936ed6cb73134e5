// The about box: the main provider's name and masked CNPJ, the program file's date and time, the system's
// name; nothing but "CNPJ: " without a provider 1.
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/USobre.h"
#include "platform/os/Files.h"
#include "platform/os/OsRelease.h"

namespace {

using Sobre = PrincFixture;

TEST_F(Sobre, ShowsTheMainProviderTheProgramFilesDateAndTheSystemsName) {
    // Provider 1 gets a name and a 14-digit CNPJ, which the box shows masked.
    sessao->Banco().exec("UPDATE Prestado SET Nome = 'CLINICA VIDA', NroDocto = '11222333000181' WHERE CodPrestadora = 1");
    const QString programa = temp.root() + "/vesk";
    // An empty file gives the program a date. The expected text comes from the same DataArquivo
    // call and format, so the check does not depend on the clock.
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString quando = os::DataArquivo(programa).toString("dd/MM/yyyy hh:mm:ss");
    modal.expect("FrmSobre", [&](ui::Form& form) {
        auto& s = static_cast<common::TFrmSobre&>(form);
        EXPECT_EQ(s.Caption(), QString::fromUtf8("Vesk® 2008 - Informações Sobre o Sistema"));
        EXPECT_EQ(s.LbNomeEmpresa->text(), "CLINICA VIDA");
        EXPECT_EQ(s.LbNroDocto->text(), "CNPJ: 11.222.333/0001-81");
        EXPECT_EQ(s.LbVersao->text(), QString::fromUtf8("Versão 2.4   ") + quando);
        EXPECT_EQ(s.LbOS->text(), os::NomeWindows());
        ui::press(s.Button1);
    });
    common::MostraSobre(*sessao, programa);
}

// With Prestado empty there is no provider 1, and the labels keep only their fixed text.
TEST_F(Sobre, WithoutProviderOneOnlyTheLabelsShow) {
    sessao->Banco().exec("DELETE FROM Prestado");
    modal.expect("FrmSobre", [&](ui::Form& form) {
        auto& s = static_cast<common::TFrmSobre&>(form);
        EXPECT_EQ(s.LbNomeEmpresa->text(), "");
        EXPECT_EQ(s.LbNroDocto->text(), "CNPJ: ");
        EXPECT_EQ(s.LbVersao->text(), QString::fromUtf8("Versão 2.4   "));  // no program file there
        ui::press(s.Button1);
    });
    // The path names no file, so no date follows the version.
    common::MostraSobre(*sessao, temp.root() + "/nenhum");
}

}  // namespace
