// The shared lookups offer at once a row a register has just saved, the first row of a table that was empty when
// they opened included: on a fresh folder, the first bank account in the payables' "Conta Bancária" list.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "common/USearch.h"
#include "finance/UCtaBanco.h"
#include "finance/UCtaPag.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBComboBox.h"

namespace {

using common::u;
using finance::TFrmCtaBanco;
using finance::TFrmCtaPag;

class ListasCompartilhadas : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaFornecedor(sessao->Banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}});
    }
    // "Contas Bancárias" > "&Novo": an account of bank `banco`, confirmed.
    void novaConta(const QString& banco, const QString& nome) {
        modal.expect("FrmCtaBanco", [&](ui::Form& form) {
            auto& f = static_cast<TFrmCtaBanco&>(form);
            db::DataSet& t = *f.DtsTabela.DataSet();
            t["BancoCodigo"].SetAsString(banco);
            f.DBEdBancoCodigoExit();
            t["BancoNome"].SetAsString(nome);
            t["AgenciaCodigo"].SetAsString("0057");
            t["ContaNumero"].SetAsString("12345");
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 18, common::CadastroNovo);
    }
    // "Contas a Pagar" > "&Novo" for supplier 6, the form handed to `passo`.
    void novoPagar(const std::function<void(TFrmCtaPag&)>& passo) {
        modal.expect("FrmSearch", [this](ui::Form& busca) {
            ASSERT_TRUE(sessao->Compartilhada("TbForneced").Locate("CodFor", {6}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
        modal.expect("FrmCtaPag", [&](ui::Form& f) { passo(static_cast<TFrmCtaPag&>(f)); });
        common::CadastroAcao(*sessao, 29, common::CadastroNovo);
    }
    static QStringList contasOferecidas(TFrmCtaPag& f) {
        auto* lista = f.findChild<ui::DBLookupComboBox*>("DBLookupCBContaBanco");
        EXPECT_NE(lista, nullptr);
        QStringList out;
        for (int i = 0; lista && i < lista->count(); ++i)
            out << lista->itemText(i);
        return out;
    }
    void desiste(TFrmCtaPag& f) {
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    }
};

// Contas a Pagar opened before any account exists lists none. The first account saved is offered at once and a
// payable on it is saved; a second account saved later joins the list.
TEST_F(ListasCompartilhadas, TheFirstBankAccountIsOfferedAtOnce) {
    novoPagar([&](TFrmCtaPag& f) {
        EXPECT_TRUE(contasOferecidas(f).isEmpty());
        desiste(f);
    });
    novaConta("341", "BANCO ITAU");
    novoPagar([&](TFrmCtaPag& f) {
        const QStringList contas = contasOferecidas(f);
        ASSERT_EQ(contas.size(), 1);
        EXPECT_TRUE(contas[0].startsWith("BANCO ITAU")) << contas[0].toStdString();
        auto* lista = f.findChild<ui::DBLookupComboBox*>("DBLookupCBContaBanco");
        lista->setCurrentIndex(0);
        emit lista->activated(0);
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodDocto"].SetAsString("77");
        t["DtaVencimento"].SetAsDate(QDate(2026, 4, 5));
        t["VlrTotal"].SetAsCurrency(db::Currency(250));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CTAPAG WHERE CodDocto = 77 AND CodCtaInt = 1"), 1);
    novaConta("237", "BRADESCO");
    novoPagar([&](TFrmCtaPag& f) {
        EXPECT_EQ(contasOferecidas(f).size(), 2);
        desiste(f);
    });
}

}  // namespace
