// The payment form of a payable and of a movement: "Novo" adds one in the code form on its own, whatever the
// title then does; a typed code the list lacks is refused.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "common/USearch.h"
#include "finance/FormaPagamentoTitulo.h"
#include "finance/UCtaMov.h"
#include "finance/UCtaPag.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;

class FormaPagamento : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        catalogs::RegistraFormularios(sessao->Fabricas());
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}});
        criaFornecedor(sessao->Banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}});
    }
    void novoPagar(const std::function<void(finance::TFrmCtaPag&)>& passo) {
        modal.expect("FrmSearch", [this](ui::Form& busca) {
            ASSERT_TRUE(sessao->Compartilhada("TbForneced").Locate("CodFor", {6}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
        modal.expect("FrmCtaPag", [&](ui::Form& f) { passo(static_cast<finance::TFrmCtaPag&>(f)); });
        common::CadastroAcao(*sessao, 29, common::CadastroNovo);
    }
    // "Novo" beside the payment form, the code form given `descricao` and confirmed, or cancelled when empty.
    void adiciona(finance::FormaPagamentoTitulo& forma, const QString& descricao) {
        modal.expect("FrmCadastro", [&](ui::Form& f) {
            EXPECT_EQ(f.Tag, 9);
            auto& c = static_cast<common::FormCadastro&>(f);
            if (descricao.isEmpty()) {
                messages.expectQuestion(true);
                ui::press(c.BtnCancelar);
                return;
            }
            auto* d = f.findChild<QLineEdit*>("DBEdDescricao");
            d->setFocus();
            QTest::keyClicks(d, descricao);
            ui::press(c.BtnOk);
        });
        emit forma.LbNoFormPgto->clicked();
    }
    static int itens(const ui::DBLookupComboBox* caixa, const QString& texto) { return caixa->findText(texto) >= 0; }
};

// Added from a new payable: the code form numbers and saves it at once, the list shows it, and the payable given
// up afterwards does not take it away. A code form given up adds nothing.
TEST_F(FormaPagamento, ANewPaymentFormFromAPayableStaysOnItsOwn) {
    const int antes = linhas("FormPgto"), maior = valor("max(CodPgto) FROM FormPgto").toInt();
    novoPagar([&](finance::TFrmCtaPag& f) {
        ASSERT_TRUE(f.FormaPgto && f.FormaPgto->LbNoFormPgto);
        EXPECT_EQ(f.FormaPgto->LbNoFormPgto->text(), u("Novo"));
        // The lists beside their codes carry no caption of their own (the field's name showed there).
        for (const QLabel* l : f.findChildren<QLabel*>())
            EXPECT_FALSE(l->text().startsWith("Cod")) << l->text().toStdString();
        adiciona(*f.FormaPgto, {});
        adiciona(*f.FormaPgto, u("BOLETO D'ÁGUA"));
        EXPECT_TRUE(itens(f.FormaPgto->DBLookupCBFormPgto, u("BOLETO D'ÁGUA")));
        EXPECT_EQ(f.DtsTabela.DataSet()->State(), db::dsInsert);  // the payable is still being entered
        EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("FormPgto"), antes + 1);
    EXPECT_EQ(valor("max(CodPgto) FROM FormPgto").toInt(), maior + 1);
    EXPECT_EQ(valor("Descricao FROM FormPgto WHERE CodPgto = " + QString::number(maior + 1)).toString(),
              u("BOLETO D'ÁGUA"));
    EXPECT_EQ(linhas("CTAPAG"), 0);
}

// A typed payment form the list lacks is refused while the title is edited; one it has passes.
TEST_F(FormaPagamento, ATypedCodeMustBeInTheList) {
    novoPagar([&](finance::TFrmCtaPag& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodPgto"].SetAsInteger(valor("max(CodPgto) FROM FormPgto").toInt() + 1);
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        EXPECT_FALSE(ui::runInForm(f.FormaPgto->DBEdCodPgto, [&] { f.FormaPgto->DBEdCodPgtoExit(); }));
        t["CodPgto"].SetAsInteger(valor("min(CodPgto) FROM FormPgto").toInt());
        EXPECT_TRUE(ui::runInForm(f.FormaPgto->DBEdCodPgto, [&] { f.FormaPgto->DBEdCodPgtoExit(); }));
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// The movement form has the same link.
TEST_F(FormaPagamento, AMovementAddsOneToo) {
    criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}});
    const int cod = criaMovimento(sessao->Banco(), {{"CodCliFor", 7}, {"TipoOrigem", "3"}, {"Status", "0"}});
    db::Table& t = sessao->Financeiro().TbCtaMov;
    t.Open();
    ASSERT_TRUE(t.Locate("CodDoctoInt", {cod}));
    modal.expect("FrmCtaMov", [&](ui::Form& f) {
        auto& m = static_cast<finance::TFrmCtaMov&>(f);
        adiciona(*m.FormaPgto, u("PIX"));
        EXPECT_TRUE(itens(m.FormaPgto->DBLookupCBFormPgto, u("PIX")));
        ui::press(m.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 31, common::CadastroEditar);
    EXPECT_EQ(valor("count(*) FROM FormPgto WHERE Descricao = 'PIX'").toInt(), 1);
}

}  // namespace
