// The security confirmation opened from the main window: the outcome in ResultadoSeguranca, the caller
// ended silently unless confirmed, and a removal of dates that joins the company's transaction.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/ConfirmaSeguranca.h"
#include "common/UConfirm.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

// Runs on the main-window session of PrincFixture: ANA (CClientes 3, CLaudosClientes 4) is logged,
// and BETO has only CClientes 2.
class Confirma : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, QStringLiteral("ANA"), QStringLiteral("SENHA1"), QStringLiteral("U"),
                {{"CClientes", "3"}, {"CLaudosClientes", "4"}});
        addUser(2, QStringLiteral("BETO"), QStringLiteral("SENHA2"), QStringLiteral("U"), {{"CClientes", "2"}});
        logAs(QStringLiteral("ANA"));
    }
    // The user types a password (the user name is the logged user's, already filled) and confirms.
    void answer(const QString& senha, const QString& usuario = {}) {
        // Captures by value because the handler runs later, inside ConfirmaSeguranca, after answer
        // has returned and its reference parameters are gone.
        modal.expect(QStringLiteral("FrmConfirm"), [=](ui::Form& form) {
            auto& f = static_cast<common::TFrmConfirm&>(form);
            EXPECT_EQ(f.EditUsuario->text(), QStringLiteral("ANA"));
            // An empty usuario keeps the logged user checked just above.
            if (!usuario.isEmpty())
                f.EditUsuario->setText(usuario);
            f.EditSenha->setText(senha);
            ui::press(f.BtnConfirma);
            // A refusal keeps the dialog open; cancelling lets ConfirmaSeguranca go on to end the
            // caller.
            if (f.isVisible())
                ui::press(f.BtnCancelar);
        });
    }
};

}  // namespace

TEST_F(Confirma, ConfirmedReturnsTheResultAndAnythingElseEndsTheCallerSilently) {
    answer(QStringLiteral("SENHA1"));
    const common::ResultadoConfirm r = common::ConfirmaSeguranca(*sessao, 0);
    EXPECT_TRUE(r.Confirmado);
    EXPECT_EQ(r.RazaoLiberada, 1);
    EXPECT_EQ(sessao->ResultadoSeguranca, 0);

    // Cancelled.
    modal.expect(QStringLiteral("FrmConfirm"),
                 [](ui::Form& form) { ui::press(static_cast<common::TFrmConfirm&>(form).BtnCancelar); });
    // Any outcome short of a confirmation throws ui::Abort, which ends the caller without a
    // message; ResultadoSeguranca stays 1.
    EXPECT_THROW(common::ConfirmaSeguranca(*sessao, 0), ui::Abort);
    EXPECT_EQ(sessao->ResultadoSeguranca, 1);

    // Another user without the right: the rights message, then given up.
    messages.expectInfo(QStringLiteral("Usuário não habilitado(a) para executar esta opcão."));
    // BETO's CClientes level 2 is refused for op 0, where ANA's 3 passed.
    answer(QStringLiteral("SENHA2"), QStringLiteral("BETO"));
    EXPECT_THROW(common::ConfirmaSeguranca(*sessao, 0), ui::Abort);
    EXPECT_EQ(sessao->ResultadoSeguranca, 1);

    // The same user for an operation of a right he holds.
    answer(QStringLiteral("SENHA1"));
    // ANA holds CLaudosClientes 4, so op 2 confirms and reports her code 1.
    EXPECT_EQ(common::ConfirmaSeguranca(*sessao, 2).UsuarioConfirmado, 1);
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(Confirma, RemovedPPRADatesJoinTheCompanyTransaction) {
    db::Database& b = sessao->Banco();
    criaEmpresa(b, {{"CodCli", 7}, {"PPRA", "0"}});
    b.insertRow(QStringLiteral("CliAdAdm"), {"CodCli", "PlanejOcup", "DtaPPRA"},
                {7, QStringLiteral("0"), QDate(2025, 3, 10)});
    // Two agents on the PPRA date and one on another, so a removal leaves 1 dated.
    for (const auto& [setor, data] : {std::pair{1, QDate(2025, 3, 10)}, {2, QDate(2025, 3, 10)}, {3, QDate(2024, 1, 5)}})
        b.insertRow(QStringLiteral("AGRISCOP"), {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                    {7, 0, setor, 1, 1, 1, data});
    // Company 7 is made current in the session's TbClientes before the dialog runs.
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {7}));
    db::Table adm(&sessao->DBConecDBVesk2);
    adm.SetTableName(QStringLiteral("CliAdAdm.DB"));
    adm.Open();

    const auto datados = [&] {
        return b.select(QStringLiteral("select count(*) from AGRISCOP where DtaInicio is not null")).rows.first().first().toInt();
    };
    // Opened before the dialog, so the removal runs inside the company form's transaction.
    sessao->DBConecDBVesk2.StartTransaction();
    messages.expectQuestion(true);
    answer(QStringLiteral("SENHA1"));
    common::ConfirmDados dados;
    dados.TbCliAdAdm = &adm;
    // Only TbCliAdAdm is supplied, the table opened on the connection that holds the transaction.
    const common::ResultadoConfirm r = common::ConfirmaSeguranca(*sessao, 10, dados);
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_FALSE(r.AcaoDatasNoPosto);
    EXPECT_EQ(datados(), 1);
    EXPECT_EQ(adm.State(), db::dsEdit);
    EXPECT_EQ(adm["PlanejOcup"].AsString(), QStringLiteral("1"));

    // The company form's cancel rolls its transaction back, and the agents keep their dates.
    adm.Cancel();
    sessao->DBConecDBVesk2.Rollback();
    // Back to 3 after the rollback, which shows the agents were cleared inside that transaction
    // and not committed apart.
    EXPECT_EQ(datados(), 3);
}

TEST_F(Confirma, WorkplaceDatesAreThoseOfTheMainWindowsCurrentWorkplace) {
    db::Database& b = sessao->Banco();
    const QDate d(2025, 3, 10);
    criaPosto(b, criaEmpresa(b, {{"CodCli", 7}, {"PPRA", "0"}}),
              {{"CodPosto", 3}, {"PPRATerceirizado", "1"}, {"PlanejOcup", "0"}, {"DtaPPRA", d}, {"DtaInicio", d}});
    for (const auto& [posto, setor, data] : {std::tuple{3, 1, d}, {3, 2, QDate(2024, 1, 5)}, {0, 1, d}})
        b.insertRow(QStringLiteral("AGRISCOP"), {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                    {7, posto, setor, 1, 1, 1, data});
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {7}));
    sessao->Cadastros().TbPostoTra.Open();
    // Makes workplace 3 current; with no dados given, op 14 works on the session's current
    // workplace.
    ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate(QStringLiteral("CodPosto"), {3}));

    messages.expectQuestion(true);
    answer(QStringLiteral("SENHA1"));
    const common::ResultadoConfirm r = common::ConfirmaSeguranca(*sessao, 14);
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_TRUE(r.AcaoDatasNoPosto);
    const auto datados = [&](int posto) {
        return b.select(QStringLiteral("select count(*) from AGRISCOP where CodPosto = ? and DtaInicio is not null"), {posto})
            .rows.first()
            .first()
            .toInt();
    };
    EXPECT_EQ(datados(3), 1);
    // Posto 0 still has its one D agent: op 14 clears only posto 3.
    EXPECT_EQ(datados(0), 1);  // the company's own planning is not the workplace's
    EXPECT_EQ(sessao->Cadastros().TbPostoTra.State(), db::dsEdit);
    EXPECT_EQ(sessao->Cadastros().TbPostoTra["PlanejOcup"].AsString(), QStringLiteral("1"));
    EXPECT_TRUE(sessao->Cadastros().TbPostoTra["DtaInicio"].IsNull());
    sessao->Cadastros().TbPostoTra.Cancel();
    // Cancelled only if the dialog left it in edit, so a table in browse is not touched.
    if (sessao->Cadastros().TbClientes.State() == db::dsEdit)
        sessao->Cadastros().TbClientes.Cancel();
}
