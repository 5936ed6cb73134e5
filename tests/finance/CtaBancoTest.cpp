// The bank account form through the register procedure: a new account of bank 341 with its slip instructions
// and logo, the required fields, pictures the system cannot draw, a bank without slip parameters, and a code
// another workstation saved first.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "finance/UCtaBanco.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Image.h"

namespace {

using common::u;
using finance::TFrmCtaBanco;

class ContasBancarias : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"BancoCodigo", "237"}});
    }
    void novo(const std::function<void(TFrmCtaBanco&)>& passo) {
        modal.expect("FrmCtaBanco", [&](ui::Form& f) { passo(static_cast<TFrmCtaBanco&>(f)); });
        common::CadastroAcao(*sessao, 18, common::CadastroNovo);
    }
    // Fills the required fields.
    static void preenche(TFrmCtaBanco& f, const QString& banco) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["BancoCodigo"].SetAsString(banco);
        f.DBEdBancoCodigoExit();
        t["BancoNome"].SetAsString("BANCO");
        t["AgenciaCodigo"].SetAsString("0057");
        t["ContaNumero"].SetAsString("12345");
    }
};

// A new account numbered after the last, with its defaults; the slip instructions and the logo are the bank's
// and are saved with the account. The check digits beside their numbers carry no caption of their own.
TEST_F(ContasBancarias, ANewItauAccountWithInstructionsAndLogo) {
    const QString logo = png();
    novo([&](TFrmCtaBanco& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Conta Bancária - Incluindo Novo Registro"));
        EXPECT_EQ(t["CodCtaInt"].AsInteger(), 2);
        EXPECT_EQ(t["TipoBoleto"].AsString(), "0");
        EXPECT_EQ(t["Cnab"].AsString(), "0");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        for (const QLabel* l : f.findChildren<QLabel*>())
            for (const char* campo : {"AgenciaDigito", "ContaDigito", "CedenteDigito", "RemessaDia"})
                EXPECT_NE(l->text(), campo);
        EXPECT_FALSE(f.BtnBancoLogo->isEnabled()) << "no bank typed yet";
        preenche(f, "341");
        EXPECT_TRUE(f.BtnBancoLogo->isEnabled());
        EXPECT_TRUE(f.ComboBTipoBoleto->isEnabled());
        f.TbBancopar.Edit();
        f.TbBancopar["Instrucao1"].SetAsString(u("NÃO RECEBER APÓS 'VENCIMENTO'"));
        f.EscolheLogo = [&](QWidget*) { return logo; };
        ui::press(f.BtnBancoLogo);
        t["CedenteCodigo"].SetAsString("7890");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(linhas("CtaBanco WHERE CodCtaInt = 2 AND BancoCodigo = '341' AND CedenteCodigo = '7890' AND Cnab = '0' "
                     "AND TipoBoleto = '0' AND Status = '0' AND CodUsuario = 1"), 1);
    EXPECT_EQ(valor("Instrucao1 FROM Bancopar WHERE BancoCodigo = '341'").toString(), u("NÃO RECEBER APÓS 'VENCIMENTO'"));
    EXPECT_FALSE(ui::decodePicture(valor("BancoLogo FROM Bancopar WHERE BancoCodigo = '341'").toByteArray()).isNull());
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// The required fields in their order, each with its own words; the form stays open and nothing is saved.
TEST_F(ContasBancarias, RequiredFieldsInOrder) {
    struct Caso {
        const char* vazio;
        const char* mensagem;
    };
    const Caso casos[] = {{"BancoCodigo", "do Número do Banco."}, {"BancoNome", "do Nome do Banco."},
                          {"AgenciaCodigo", "da Agência."}, {"ContaNumero", "do Número da Conta."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vazio);
        novo([&](TFrmCtaBanco& f) {
            preenche(f, "341");
            f.DtsTabela.DataSet()->FieldByName(c.vazio).Clear();
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento ") + u(c.mensagem));
            ui::press(f.BtnOk);
            EXPECT_TRUE(f.isVisible() || f.ModalResult() == 0);
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(linhas("CtaBanco"), 1);
    }
}

// Only pictures the slips and reports draw are kept: a metafile is refused and the logo stays as it was.
TEST_F(ContasBancarias, AMetafileLogoIsRefused) {
    const QString emf = arquivo("logo.emf", QByteArray("\x01\x00\x00\x00 EMF", 9) + QByteArray(80, '\0'));
    novo([&](TFrmCtaBanco& f) {
        preenche(f, "341");
        f.EscolheLogo = [&](QWidget*) { return emf; };
        messages.expectInfo();
        ui::press(f.BtnBancoLogo);
        ui::press(f.BtnOk);
    });
    EXPECT_TRUE(valor("BancoLogo FROM Bancopar WHERE BancoCodigo = '341'").isNull());
    EXPECT_EQ(linhas("CtaBanco WHERE CodCtaInt = 2"), 1);
}

// A bank without slip parameters: the slip controls show and store nothing, and the defaults stay.
TEST_F(ContasBancarias, ABankWithoutSlipParameters) {
    novo([&](TFrmCtaBanco& f) {
        preenche(f, "999");
        EXPECT_FALSE(f.BtnBancoLogo->isEnabled());
        EXPECT_FALSE(f.ComboBTipoBoleto->isEnabled());
        EXPECT_FALSE(f.DBCheckBCnab->isEnabled());
        EXPECT_FALSE(f.DBEdVlrTxBanco->isEnabled());
        EXPECT_EQ(f.DBEdVlrTxBanco->Field(), nullptr);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CtaBanco WHERE CodCtaInt = 2 AND BancoCodigo = '999' AND CedenteCodigo IS NULL AND "
                     "VlrTxBanco IS NULL AND TipoBoleto = '0' AND Cnab = '0'"), 1);
}

// The code shown was saved by another workstation meanwhile: the account takes the next one and the user is
// told; before, the second save failed on the key.
TEST_F(ContasBancarias, ACodeTakenByAnotherWorkstation) {
    novo([&](TFrmCtaBanco& f) {
        EXPECT_EQ(f.DtsTabela.DataSet()->FieldByName("CodCtaInt").AsInteger(), 2);
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"BancoCodigo", "001"}});
        preenche(f, "341");
        messages.expectInfo(u("SUPER, o código 2 foi gravado por outra estação enquanto este registro era preenchido. "
                              "O registro foi gravado com o código 3."));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CtaBanco WHERE CodCtaInt = 3 AND BancoCodigo = '341'"), 1);
    EXPECT_EQ(linhas("CtaBanco WHERE CodCtaInt = 2 AND BancoCodigo = '001'"), 1);
}

// Viewing an account and confirming posts nothing and answers confirmed.
TEST_F(ContasBancarias, ConfirmingAViewedAccount) {
    db::Table& t = sessao->Financeiro().TbCtaBanco;
    t.Open();
    modal.expect("FrmCtaBanco", [&](ui::Form& f) {
        auto& c = static_cast<TFrmCtaBanco&>(f);
        EXPECT_EQ(c.Caption(), u("Vesk - Conta Bancária - Visualizando Registro"));
        EXPECT_TRUE(c.BtnBancoLogo->isEnabled());
        ui::press(c.BtnOk);
    });
    common::CadastroAcao(*sessao, 18, common::CadastroEditar);
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}


// "Próximo Nosso Número" is a counter: shown as the whole number the next slip takes, a fraction typed is
// refused and the focus stays; a whole number is saved as typed.
TEST_F(ContasBancarias, TheNextNossoNumeroIsAWholeNumber) {
    novo([&](TFrmCtaBanco& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        preenche(f, "341");
        db::DataSet& t = *f.DtsTabela.DataSet();
        auto* e = f.findChild<ui::DBEdit*>("DBEdNossoNumero");
        ASSERT_NE(e, nullptr);
        t["NossoNumero"].SetAsFloat(7.5);
        EXPECT_EQ(e->text(), "7");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "1,5");
        messages.expectInfo(u("SUPER, operação abortada. O Próximo Nosso Número é um número inteiro. Verifique !"));
        f.DBEdVlrTxBanco->setFocus();
        EXPECT_TRUE(e->hasFocus());
        e->selectAll();
        QTest::keyClicks(e, "42");
        f.DBEdVlrTxBanco->setFocus();
        EXPECT_EQ(e->text(), "42");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 2").toDouble(), 42);
}

}  // namespace
