// The document item dialog over a hand-entered movement and its items: the document's value follows each
// item's amount (new, quantity changed, not calculated, instalment only), a quantity of 0 is refused, a
// branch's item in a head office's document shows the branch, and, through the movement form, a refused post or
// delete of an item leaves the movement's total as it was.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FinanceiroFixture.h"
#include "RecusaEscrita.h"
#include "finance/ItensDocumento.h"
#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "finance/UCtaMov.h"
#include "finance/UCtaMv.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;
using db::Currency;
using finance::TFrmCtaMv;

class ItemDocumento : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        itens = std::make_unique<db::Table>(&sessao->DBConecDBVesk2);
        itens->SetTableName(QStringLiteral("CtaMovMv"));
        insere("CTAMOV", {{"CodDoctoInt", 40}, {"CodCliFor", 7}, {"VlrTotal", 500.0}, {"TipoOrigem", "3"},
                          {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}, {"Status", "0"}});
    }
    // The test stands in for the document's form: it ends the document's edit and closes the items itself
    // (`desisteDoDocumento`), after checking what the dialog left; nothing is ended here for it.
    void TearDown() override {
        if (itens && itens->Active()) {
            ADD_FAILURE() << "the items were left open: the test ends the document's work itself";
            EXPECT_TRUE(SessaoLimpa(*sessao));  // what they hold, before closing them lets it go
        }
        itens.reset();
        FinanceiroFixture::TearDown();
    }
    // The document's form given up: its cancel rolls back the transaction its edit began.
    void desisteDoDocumento() {
        db::Table& mov = sessao->Financeiro().TbCtaMov;
        EXPECT_EQ(mov.State(), db::dsEdit);
        mov.Cancel();
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        itens->Close();
    }
    void item(int exame, double unitario, int qtde, const char* calcula, int codCli = 7, const char* origem = "5") {
        insere("CtaMovMv", {{"CodDoctoInt", 40}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", exame},
                            {"VlrUnitario", unitario}, {"Qtde", qtde}, {"Parcela", 0}, {"TipoOrigem", origem},
                            {"Calcula", calcula}});
    }
    // The movement in edit in its transaction, the items ranged on it; `exame` 0 appends a new item.
    db::Table& abre(int exame) {
        db::Table& mov = sessao->Financeiro().TbCtaMov;
        mov.Open();
        mov.Refresh();
        EXPECT_TRUE(mov.Locate("CodDoctoInt", {40}));
        sessao->DBConecDBVesk2.StartTransaction();
        mov.Edit();
        itens->Open();
        itens->SetRange({40}, {40});
        if (exame == 0) {
            itens->Append();
            (*itens)["CodDoctoInt"].SetAsInteger(40);
            (*itens)["CodCli"].SetAsInteger(7);
            (*itens)["CodPosto"].SetAsInteger(0);
            (*itens)["CodExame"].SetAsInteger(9);
            (*itens)["TipoOrigem"].SetAsString("5");
            (*itens)["Calcula"].SetAsString("0");
        } else {
            EXPECT_TRUE(itens->Locate("CodExame", {exame}));
        }
        return mov;
    }
    void mostra(int tipoEmpresa, const std::function<void(TFrmCtaMv&)>& passo) {
        auto dialogo = ui::Form::create<TFrmCtaMv>(context, *sessao, sessao->Financeiro().TbCtaMov, *itens,
                                                   QStringLiteral("CodCliFor"), tipoEmpresa);
        modal.expect("FrmCtaMv", [&](ui::Form& f) { passo(static_cast<TFrmCtaMv&>(f)); });
        dialogo->ShowModal();
    }

    std::unique_ptr<db::Table> itens;
};

// The document's value moves by the item's new amount less what it counted before.
TEST_F(ItemDocumento, TheDocumentsValueFollowsTheItem) {
    struct Caso {
        const char* nome;
        int exame;  // 0: a new item
        std::function<void(db::DataSet&)> muda;
        const char* diferenca;
    };
    const Caso casos[] = {
        {"new item, 80 x 2", 0, [](db::DataSet& i) { i["VlrUnitario"].SetAsFloat(80); i["Qtde"].SetAsInteger(2); }, "160"},
        {"quantity 2 to 3 at 80", 1, [](db::DataSet& i) { i.Edit(); i["Qtde"].SetAsInteger(3); }, "80"},
        {"not calculated, 3 x 10", 2, [](db::DataSet& i) { i.Edit(); i["Calcula"].SetAsString("1"); }, "-20"},
        {"instalment only", 1, [](db::DataSet& i) { i.Edit(); i["Parcela"].SetAsInteger(4); }, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("DELETE FROM CtaMovMv");
        item(1, 80, 2, "0");
        item(2, 10, 3, "0");
        db::Table& mov = abre(c.exame);
        const Currency antes = mov["VlrTotal"].AsCurrency();
        mostra(0, [&](TFrmCtaMv& f) {
            EXPECT_EQ(f.Caption(), c.exame ? u("Vesk - Item - Visualizando Registro") : u("Vesk - Item - Incluindo Novo Registro"));
            EXPECT_FALSE(f.DBLookupComboBFilial->isVisible());
            c.muda(*itens);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(mov["VlrTotal"].AsCurrency() - antes, Currency::fromString(c.diferenca));
        EXPECT_EQ(itens->State(), db::dsBrowse);
        EXPECT_EQ(mov.State(), db::dsEdit) << "the document is saved by its own form";
        desisteDoDocumento();
    }
}

// Unit value and quantity are required; the item stays in edit and the document unchanged.
TEST_F(ItemDocumento, UnitValueAndQuantityAreRequired) {
    item(1, 80, 2, "0");
    db::Table& mov = abre(1);
    mostra(0, [&](TFrmCtaMv& f) {
        itens->Edit();
        (*itens)["Qtde"].SetAsInteger(0);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Quantidade."));
        ui::press(f.BtnOk);
        (*itens)["Qtde"].SetAsInteger(1);
        (*itens)["VlrUnitario"].SetAsFloat(0);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Valor"));
        ui::press(f.BtnOk);
        EXPECT_EQ(itens->State(), db::dsEdit);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(mov["VlrTotal"].AsCurrency(), Currency(500));
    EXPECT_EQ(itens->State(), db::dsBrowse);
    desisteDoDocumento();
}

// A branch's item in a head office's document shows the branch's name and number, read-only; the head
// office's own item says "Empresa Matriz".
TEST_F(ItemDocumento, ABranchsItemShowsTheBranch) {
    criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "MATRIZ"}, {"TipoEmpresa", "1"}});
    criaEmpresa(sessao->Banco(), {{"CodCli", 8}, {"Nome", "FILIAL 'SUL'"}, {"NroDocto", "11222333000262"},
                                  {"TipoEmpresa", "3"}, {"CodMatriz", 7}});
    item(1, 80, 1, "0", 8, "0");
    item(2, 10, 1, "0", 7, "0");
    abre(1);
    mostra(1, [&](TFrmCtaMv& f) {
        EXPECT_FALSE(f.DBLookupComboBFilial->isHidden());
        EXPECT_FALSE(f.DBLookupComboBFilial->isEnabled());
        EXPECT_EQ(f.DBLookupComboBFilial->currentText(), u("FILIAL 'SUL' - 11222333000262"));
        ui::press(f.BtnCancelar);
    });
    ASSERT_TRUE(itens->Locate("CodExame", {2}));
    mostra(1, [&](TFrmCtaMv& f) {
        EXPECT_TRUE(f.DBLookupComboBFilial->isHidden());
        EXPECT_EQ(f.LbCodCli->text(), u("Empresa Matriz"));
        ui::press(f.BtnCancelar);
    });
    desisteDoDocumento();
}

// The user's route to a movement's items: the register's "Editar" opens the movement form, whose item buttons
// open the item dialog; the movement form is confirmed or cancelled at the end, and another workstation reads
// what was saved.
class ItemNoMovimento : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}});
        // A hand-entered receipt of two items of 50.
        cod_ = criaMovimento(sessao->Banco(), {{"CodCliFor", 7}, {"TipoOrigem", "3"}, {"Status", "0"}, {"VlrTotal", 100.0}});
        for (int exame : {1, 2})
            insere("CtaMovMv", {{"CodDoctoInt", cod_}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", exame}, {"VlrUnitario", 50.0},
                                {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
    }
    void edita(const std::function<void(finance::TFrmCtaMov&)>& passo) {
        db::Table& t = sessao->Financeiro().TbCtaMov;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod_}));
        modal.expect("FrmCtaMov", [&](ui::Form& f) { passo(static_cast<finance::TFrmCtaMov&>(f)); });
        common::CadastroAcao(*sessao, 31, common::CadastroEditar);
    }
    static QString totalNaTela(finance::TFrmCtaMov& f) { return f.findChild<QLineEdit*>("DBEdVlrTotal")->text(); }
    // The movement's total and item count as another workstation reads them.
    QString lidoPorOutra() {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        const QVariantList r = outra->select("SELECT VlrTotal, (SELECT count(*) FROM CtaMovMv WHERE CodDoctoInt = ?) FROM CTAMOV "
                                             "WHERE CodDoctoInt = ?", {cod_, cod_}).rows.value(0);
        return QString::number(r.value(0).toDouble()) + ";" + r.value(1).toString();
    }
    int cod_ = 0;
};

// An item's quantity changed and its post refused twice (a full disk): the movement's total stays as it was
// ("&Confirma" again does not count the item twice, "C&ancelar" keeps nothing of it), and the movement saved
// afterwards keeps its total.
TEST_F(ItemNoMovimento, ARefusedItemPostLeavesTheTotal) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_item", "BEFORE UPDATE", "CtaMovMv", "disco cheio");
    edita([&](finance::TFrmCtaMov& f) {
        const QString antes = totalNaTela(f);
        ASSERT_TRUE(f.TbCtaMovMv.Locate("CodExame", {1}));
        modal.expect("FrmCtaMv", [&](ui::Form& form) {
            auto& d = static_cast<TFrmCtaMv&>(form);
            d.DBEdQtde->setFocus();
            d.DBEdQtde->selectAll();
            QTest::keyClicks(d.DBEdQtde, "3");
            for (int vez = 0; vez < 2; ++vez) {
                messages.expectError();
                ui::press(d.BtnOk);
                EXPECT_EQ(totalNaTela(f), antes);
            }
            messages.expectQuestion(true);
            ui::press(d.BtnCancelar);
        });
        ui::press(f.Itens->BtnEditar);
        EXPECT_EQ(totalNaTela(f), antes);
        teste::RemoveRecusa(sessao->Banco(), "recusa_item");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(lidoPorOutra(), "100;2");
}

// An item's delete refused: the movement's total keeps the item's amount, and so does the movement saved.
TEST_F(ItemNoMovimento, ARefusedItemDeleteLeavesTheTotal) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_exclusao", "BEFORE DELETE", "CtaMovMv", "disco cheio");
    edita([&](finance::TFrmCtaMov& f) {
        const QString antes = totalNaTela(f);
        ASSERT_TRUE(f.TbCtaMovMv.Locate("CodExame", {2}));
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?")).expectError();
        ui::press(f.Itens->BtnExcluir);
        EXPECT_EQ(totalNaTela(f), antes);
        teste::RemoveRecusa(sessao->Banco(), "recusa_exclusao");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(lidoPorOutra(), "100;2");
}

}  // namespace
