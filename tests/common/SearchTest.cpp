// The search dialog over the caller's own table.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "catalogs/regras/Registros.h"
#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/Registros.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"

namespace {

using common::u;

// Logs in a supervisor, seeds three exams and filters TbExames with the catalog's exam filter, as
// a caller would before opening a search.
class Pesquisa : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        for (auto [cod, nome] : {std::pair{5, "AUDIOMETRIA"}, {7, "ESPIROMETRIA"}, {9, "HEMOGRAMA"}})
            sessao->Banco().insertRow("EXAMES", {"CodExame", "Descricao"}, {cod, nome});
        // The filter is set before any search, so the tests can check it is still there
        // afterwards.
        exames().SetFilter(catalogs::FiltroExames());
        exames().SetFiltered(true);
    }
    db::Table& exames() { return sessao->Catalogos().TbExames; }
    // Queues the step to run when FrmSearch shows modally. It then searches TbExames with the
    // given entry, caption "Exames", order field Descricao and key field CodExame. These tests see
    // 1 when the search is confirmed and 2 when it is cancelled.
    int pesquisa(const std::function<void(common::TFrmSearch&)>& passo, int entrada = 13) {
        modal.expect("FrmSearch", [&](ui::Form& f) { passo(static_cast<common::TFrmSearch&>(f)); });
        return common::PesquisaTabela(*sessao, exames(), entrada, "Exames", "Descricao", "CodExame");
    }
};

TEST_F(Pesquisa, TypingFindsTheRowEnterConfirmsAndTheTableKeepsItsFilterOrderAndRow) {
    const int r = pesquisa([&](common::TFrmSearch& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Pesquisa - Exames");
        EXPECT_TRUE(f.BtnOk->isEnabled());
        f.SearchEdit->setFocus();
        QTest::keyClicks(f.SearchEdit, "esp");
        // Typed in lower case, the text shows in upper case. The table moves to the first
        // description starting with "ESP", which is code 7.
        EXPECT_EQ(f.SearchEdit->text(), "ESP");
        EXPECT_EQ(exames()["CodExame"].AsInteger(), 7);
        QTest::keyClick(f.SearchEdit, Qt::Key_Return);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(exames()["CodExame"].AsInteger(), 7);
    EXPECT_TRUE(exames().Filtered());
    // Afterwards the table is still filtered, still indexed on Descricao, and still on the row
    // chosen in the dialog.
    EXPECT_EQ(exames().IndexFieldNames(), "Descricao");
}

TEST_F(Pesquisa, AnEmptyTableHasNothingToConfirmEnterAndDoubleClickIncluded) {
    // This filter replaces the catalog's filter; no seeded exam passes it.
    exames().SetFilter("CodExame > 1000");
    const int r = pesquisa([&](common::TFrmSearch& f) {
        EXPECT_FALSE(f.BtnOk->isEnabled());
        QTest::keyClick(f.SearchEdit, Qt::Key_Return);
        // On an empty grid neither Enter nor a double click may close the dialog. processEvents
        // lets any queued reaction run before the result is read.
        emit f.DBGridPesq->doubleClicked(QModelIndex());
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(sessao->RetornoDialogo, 2);
}

TEST_F(Pesquisa, MaintenanceGoesThroughTheRegisterProcedureAndDeletingTheLastRowDisablesConfirm) {
    // Only code 9 stays visible, so deleting it empties the table.
    exames().SetFilter("CodExame = 9");
    const int r = pesquisa([&](common::TFrmSearch& f) {
        ASSERT_TRUE(f.BtnOk->isEnabled());
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        // The delete asks the confirmation queued above, addressed to the logged-in user.
        ui::press(f.BtnExcluir);
        EXPECT_TRUE(exames().IsEmpty());
        EXPECT_FALSE(f.BtnOk->isEnabled());
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(r, 2);
    // The row is gone from the database itself, not merely hidden by the filter.
    EXPECT_TRUE(sessao->Banco().select("SELECT 1 FROM EXAMES WHERE CodExame = 9").rows.isEmpty());

}

// The maintenance buttons are offered only when the search is opened with a register's entry.
TEST_F(Pesquisa, MaintenanceButtonsShowOnlyWithARegistersEntry) {
    // 13 is the fixture's default entry; 0 opens the search as a plain pick-list.
    for (int entrada : {13, 0}) {
        SCOPED_TRACE(entrada);
        pesquisa(
            [&](common::TFrmSearch& f) {
                for (QPushButton* b : {f.BtnEditar, f.BtnNovo, f.BtnExcluir})
                    EXPECT_EQ(b->isHidden(), entrada == 0) << b->objectName().toStdString();
                EXPECT_FALSE(f.BtnAtualizar->isHidden());
                ui::press(f.BtnCancelar);
            },
            entrada);
    }
}

// The users register's row rule (anyone but a supervisor sees only himself) holds in a search opened with its
// entry, from any form, and in the register procedure; a pick-list without the entry lists every user. The
// caller's filter is back afterwards, on the row chosen.
TEST_F(Pesquisa, APlainUserSeesAndMaintainsOnlyHisOwnUserRow) {
    addUser(2, "ANA", "abc", "U");
    addUser(3, "DR", "", "M");
    logAs("ANA");
    db::Table& usuarios = sessao->TbUsuarios;
    // The caller's filter admits codes 1 and 2, SUPER and ANA, and leaves DR out.
    usuarios.SetFilter("CodUsuario < 3");
    usuarios.SetFiltered(true);
    // Opens the search with the given entry, lists the rows the table shows while the dialog is
    // up, goes back to the first row and confirms.
    const auto lista = [&](int entrada) {
        QStringList vistos;
        modal.expect("FrmSearch", [&](ui::Form& f) {
            for (usuarios.First(); !usuarios.Eof(); usuarios.Next())
                vistos << usuarios["Usuario"].AsString();
            usuarios.First();
            ui::press(static_cast<common::TFrmSearch&>(f).BtnOk);
        });
        EXPECT_EQ(common::PesquisaTabela(*sessao, usuarios, entrada, u("Usuários"), "Usuario", "CodUsuario"), 1);
        return vistos;
    };
    // With entry 23 the plain user ANA sees only her own row.
    EXPECT_EQ(lista(23), QStringList{"ANA"});
    EXPECT_EQ(usuarios["Usuario"].AsString(), "ANA");
    EXPECT_EQ(usuarios.Filter(), "CodUsuario < 3");
    EXPECT_TRUE(usuarios.Filtered());
    // Without the entry, both rows of the caller's filter show, in Usuario order.
    EXPECT_EQ(lista(0), (QStringList{"ANA", "SUPER"}));

    // Another user's row is refused by the register procedure, whatever way the table reached it.
    ASSERT_TRUE(usuarios.Locate("Usuario", {"SUPER"}));
    messages.expectInfo(u("ANA, você não está habilitado(a) para executar esta opcão."));
    // Editing SUPER's row as ANA shows the info message and aborts the operation, with no form
    // opened.
    EXPECT_THROW(common::CadastroAcao(*sessao, 23, common::CadastroEditar), ui::Abort);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(Pesquisa, ChoosingAnOrderBringsItsColumnToTheFront) {
    pesquisa([&](common::TFrmSearch& f) {
        // The order combo lists the columns by their display labels.
        const QString codigo = exames().FieldByName("CodExame").DisplayLabel();
        const int i = f.OrdemComboBox->findText(codigo);
        ASSERT_GE(i, 0);
        f.OrdemComboBox->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would emit it.
        emit f.OrdemComboBox->activated(i);
        EXPECT_EQ(f.DBGridPesq->ColumnTitle(0), codigo);
        // Choosing the order also sets the table's index field to that column.
        EXPECT_EQ(exames().IndexFieldNames(), "CodExame");
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
