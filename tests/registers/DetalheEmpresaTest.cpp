// A company dialog over a detail table the company form did not wire: a change still puts the company into
// edit (its transaction), the form's own handlers run first and come back when the dialog ends.
#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "registers/regras/DetalheEmpresa.h"

namespace {

class DetalheEmpresa : public DialogosFixture {};

TEST_F(DetalheEmpresa, AChangePutsTheCompanyIntoEditAndTheFormsHandlersComeBack) {
    sessao->Banco().insertRow("CobrAd", {"CodCli", "CodPosto", "CodExame"}, {kEmpresa, 0, -40});
    db::Table t(&sessao->DBConecDBVesk2);
    t.SetTableName("CobrAd");
    t.Open();
    int doFormulario = 0;
    t.BeforeEdit = [&](db::DataSet&) { ++doFormulario; };
    {
        registers::DetalheDaEmpresa dialogo(t, cli());
        EXPECT_FALSE(t.BeforeDelete == nullptr);
        t.Edit();
        EXPECT_EQ(doFormulario, 1);
        EXPECT_EQ(cli().State(), db::dsEdit);
        EXPECT_TRUE(emTransacao());
        t["Qtde"].SetAsInteger(3);
        t.Post();
        fechaEmpresa(false);
    }
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(linhas("CobrAd WHERE Qtde = 3"), 0);
    EXPECT_TRUE(t.BeforeDelete == nullptr);
    EXPECT_TRUE(t.AfterPost == nullptr);
    t.Edit();
    EXPECT_EQ(doFormulario, 2);
    EXPECT_EQ(cli().State(), db::dsBrowse);
    t.Cancel();
}

}  // namespace
