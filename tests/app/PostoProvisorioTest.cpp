// A data folder where an earlier version left a workplace under its provisional code (its dates typed before its
// first save): the program's start gives it the next number, with its planning, before anyone logs in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "TempFolders.h"
#include "app/Programa.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "shell/UPrimeiroUsuario.h"

namespace {

void postoProvisorioFalha(const QString& what) { ADD_FAILURE() << what.toStdString(); }

}  // namespace

TEST(PostoProvisorio, TheStartNumbersAWorkplaceLeftUnderItsProvisionalCode) {
    TempFolders temp;
    qputenv("XDG_CONFIG_HOME", (temp.root() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (temp.root() + "/share").toUtf8());
    const QString pasta = temp.root() + "/share/Vesk/dados";
    const db::Schema schema = programa::ProgramSchema();
    {
        auto anterior = db::Database::open({pasta, &schema, "anterior"});
        anterior->exec("UPDATE NroSeq SET Codigo = 4 WHERE Campo = 'CodPosto'");
        anterior->insertRow("CLIENTES", {"CodCli", "Nome", "Status"}, {7, "BETA", "0"});
        anterior->insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "DtaPCMSO"}, {7, -205249194, "FILIAL", QDate(2026, 1, 20)});
        anterior->insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"},
                            {7, -205249194, 1, 1, 1, 1});
    }

    // The folder has no user yet: the start asks for the first one, and the clerk gives up there.
    ui::ScriptedMessages messages{&postoProvisorioFalha};
    ui::ScriptedModal modal{&postoProvisorioFalha};
    modal.expect("FrmPrimeiroUsuario",
                 [](ui::Form& form) { ui::press(static_cast<TFrmPrimeiroUsuario&>(form).BtnCancelar); });
    ExecutaPrograma(*qApp, messages, &modal);
    EXPECT_EQ(modal.pending(), 0);

    auto depois = db::Database::open({pasta, &schema, "depois"});
    const auto conta = [&](const char* sql) { return depois->select(sql).rows.first().first().toInt(); };
    EXPECT_EQ(conta("SELECT count(*) FROM PostoTra WHERE CodCli = 7 AND CodPosto = 5 AND Nome = 'FILIAL' AND "
                    "DtaPCMSO = '2026-01-20'"),
              1);
    EXPECT_EQ(conta("SELECT count(*) FROM AGRISCOP WHERE CodCli = 7 AND CodPosto = 5"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM PostoTra WHERE CodPosto < 0"), 0);
    EXPECT_EQ(conta("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'"), 5);
}
