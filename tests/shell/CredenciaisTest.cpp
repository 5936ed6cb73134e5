#include <gtest/gtest.h>

#include "LoginFixture.h"

namespace {

using R = common::Credenciais::Resultado;
using std::chrono::milliseconds;

class Credenciais : public UsersFixture {};

TEST_F(Credenciais, ChecksNameThenHashThenDeactivationAndMovesOnlyOnSuccess) {
    makeUserWithPassword(QStringLiteral("ADMIN"), QStringLiteral("SEGRED"));
    makeUserWithPassword(QStringLiteral("maria"), QStringLiteral("SENHA1"));
    makeUserWithPassword(QStringLiteral("INATIVO"), QStringLiteral("SENHA2"), QStringLiteral("S"));
    // A row written by hand with the password in clear: it can never be used to log in.
    makeUser(QStringLiteral("CLARO"), QStringLiteral("123456"));
    makeUserWithPassword(QStringLiteral("RECEPCAO"), QStringLiteral("ABC123"));

    struct Case {
        const char* fault;
        QString usuario, senha;
        R expected;
    };
    const Case cases[] = {
        {"blank name matches a nameless row", "", "SEGRED", R::UsuarioNaoEncontrado},
        {"unknown user found", "NINGUEM", "SEGRED", R::UsuarioNaoEncontrado},
        {"lookup ignores case", "MARIA", "SENHA1", R::UsuarioNaoEncontrado},
        {"lookup trims or pads", "ADMIN ", "SEGRED", R::UsuarioNaoEncontrado},
        {"wrong password accepted", "ADMIN", "SEGREX", R::SenhaNaoConfere},
        {"password compared without case", "ADMIN", "segred", R::SenhaNaoConfere},
        {"empty password accepted", "ADMIN", "", R::SenhaNaoConfere},
        {"clear text in the table accepted", "CLARO", "123456", R::SenhaNaoConfere},
        {"deactivated user reveals nothing before the password", "INATIVO", "ERRADA", R::SenhaNaoConfere},
        {"deactivated user let in", "INATIVO", "SENHA2", R::UsuarioDesativado},
        {"exact lower-case name not found", "maria", "SENHA1", R::Ok},
        {"right name and password refused", "ADMIN", "SEGRED", R::Ok},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TbUsuarioConect->Locate(QStringLiteral("Usuario"), {QStringLiteral("RECEPCAO")}));
        const R got = credenciais.Confere(*TbUsuarioConect, c.usuario, c.senha);
        EXPECT_EQ(got, c.expected) << c.fault;
        // Only a success changes the current user; every refusal leaves the row where it was.
        EXPECT_EQ(currentUser(), got == R::Ok ? c.usuario : QStringLiteral("RECEPCAO")) << c.fault;
    }
}

TEST_F(Credenciais, RepeatedWrongPasswordsWaitLongerButNeverLockTheAccount) {
    makeUserWithPassword(QStringLiteral("ADMIN"), QStringLiteral("SEGRED"));
    makeUserWithPassword(QStringLiteral("OUTRO"), QStringLiteral("SENHA1"));

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(credenciais.Confere(*TbUsuarioConect, QStringLiteral("ADMIN"), QStringLiteral("ERRADA")),
                  R::SenhaNaoConfere);
    const std::vector<milliseconds> growing = {milliseconds(1000), milliseconds(2000), milliseconds(4000),
                                               milliseconds(5000), milliseconds(5000)};
    EXPECT_EQ(waits, growing);  // the first mistake answers at once
    EXPECT_EQ(credenciais.FalhasSeguidas(QStringLiteral("ADMIN")), 6);

    // Another user's mistakes are counted apart: nobody is slowed by somebody else's typing.
    waits.clear();
    EXPECT_EQ(credenciais.Confere(*TbUsuarioConect, QStringLiteral("OUTRO"), QStringLiteral("ERRADA")),
              R::SenhaNaoConfere);
    EXPECT_TRUE(waits.empty());

    // No lockout: the right password still works at once and starts the count again.
    EXPECT_EQ(credenciais.Confere(*TbUsuarioConect, QStringLiteral("ADMIN"), QStringLiteral("SEGRED")), R::Ok);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(credenciais.FalhasSeguidas(QStringLiteral("ADMIN")), 0);
    EXPECT_EQ(credenciais.Confere(*TbUsuarioConect, QStringLiteral("ADMIN"), QStringLiteral("ERRADA")),
              R::SenhaNaoConfere);
    EXPECT_TRUE(waits.empty());

    // Unknown names cost nothing and are not remembered (no table of every name ever typed).
    EXPECT_EQ(credenciais.Confere(*TbUsuarioConect, QStringLiteral("NINGUEM"), QStringLiteral("X")),
              R::UsuarioNaoEncontrado);
    EXPECT_EQ(credenciais.FalhasSeguidas(QStringLiteral("NINGUEM")), 0);
}

TEST(CredenciaisAtraso, GrowsFromTheSecondFailureAndStopsAtTheCap) {
    const std::pair<int, int> cases[] = {{0, 0},    {1, 0},    {2, 1000},  {3, 2000},
                                         {4, 4000}, {5, 5000}, {40, 5000}, {1 << 30, 5000}};
    for (const auto& [falhas, ms] : cases)
        EXPECT_EQ(common::Credenciais::Atraso(falhas), milliseconds(ms)) << falhas;
}

}  // namespace
