// The duplicate-document check: by caption, what it refuses, asks and accepts, and what it hands over.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/UChecdoc.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/MaskEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// Logs in as SUPER and seeds three companies, of which only company 1 has a CNPJ, stored with its
// mask. It also seeds a supplier with the same CNPJ in digits, employees whose RGs repeat across
// companies, one CBO and one CNAE. TbClientes is left positioned on company 1.
class Checdoc : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        db::Database& b = sessao->Banco();
        criaEmpresa(b, {{"CodCli", 1}, {"NroDocto", "11.222.333/0001-81"}});
        criaEmpresa(b, {{"CodCli", 2}});
        criaEmpresa(b, {{"CodCli", 3}});
        criaFornecedor(b, {{"CodFor", 1}, {"NroDocto", "11222333000181"}});
        criaFuncionario(b, 1, {{"CodFunc", 1}, {"NroRG", "MG123"}});
        // The same RG dismissed in one company and active in a later one; another only dismissed.
        criaFuncionario(b, 2, {{"CodFunc", 2}, {"NroRG", "SP777"}, {"Status", "1"}});
        criaFuncionario(b, 3, {{"CodFunc", 3}, {"NroRG", "SP777"}});
        criaFuncionario(b, 2, {{"CodFunc", 4}, {"NroRG", "RJ555"}, {"Status", "1"}});
        b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223505", "ENFERMEIRO"});
        b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86305", "SAUDE"});
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    }
};

// Cases run in order against one fixture. Each queues a step that picks the kind, types the number
// and presses OK, answering whatever box appears, then checks what ChecaDocumento hands over.
TEST_F(Checdoc, EachRegistersRules) {
    struct Caso {
        const char* caption;
        int tipo;            // 0 CPF, 1 CNPJ, 2 CEI
        const char* numero;  // as typed (no mask literals)
        const char* caixa;   // the box shown; empty: none
        int resposta;        // to a question: 1 Yes, 0 No; -1: an information box
        const char* aceito;  // the number handed over; null: the dialog stays
    };
    const Caso casos[] = {
        {"Vesk - Empresa - Novo", 1, "00000000000000", "", -1, "00000000000000"},
        {"Vesk - Empresa - Novo", 1, "", "SUPER, é obrigatório o preenchimento do Número do Documento", -1, nullptr},
        {"Vesk - Empresa - Novo", 1, "11222333000100", "SUPER, Operação Abortada. C.N.P.J Inválido. Favor Verificar !", -1,
         nullptr},
        // Stored with its mask, found by its digits.
        {"Vesk - Empresa - Novo", 1, "11222333000181",
         "SUPER, Informamos que este CNPJ : 11222333000181 já consta no Sistema. Deseja realmente cadastrar outra "
         "Empresa com mesmo CNPJ ?",
         1, "11222333000181"},
        {"Vesk - Empresa - Novo", 1, "11222333000181", "", 0, nullptr},
        {"Vesk - Empresa - Novo", 0, "52998224725", "", -1, "52998224725"},
        {"Vesk - Empresa - Novo", 2, "123456789012", "", -1, "123456789012"},  // a CEI has no check digits
        {"Vesk - Posto de Trabalho - Novo", 1, "11222333000181", "", -1, "11222333000181"},
        {"Vesk - Fornecedor - Novo", 1, "11222333000181",
         "SUPER, o CNPJ digitado já existe no seu cadastro. Favor verificar.!", -1, nullptr},
        {"Vesk - Fornecedor - Novo", 1, "", "SUPER, Operação Abortada. Por favor, informe o Nº do C.N.P.J", -1, nullptr},
        {"Vesk - Funcionário - Novo", 1, "", "SUPER, é obrigatório o preenchimento do Nº do R.G.", -1, nullptr},
        {"Vesk - Funcionário - Novo", 1, "MG123",
         "SUPER, operação abortada. Informamos que este R.G já foi cadastrado nesta empresa. Favor verificar", -1, nullptr},
        // Active in company 3 though dismissed in company 2, which comes first.
        {"Vesk - Funcionário - Novo", 1, "SP777",
         "SUPER, operação abortada. Informamos que este R.G já foi cadastrado na empresa ( 3) e o funcionário está Em "
         "Atividade. Favor verificar",
         -1, nullptr},
        {"Vesk - Funcionário - Novo", 1, "RJ555",
         "SUPER, Informamos que este R.G já foi cadastrado na empresa ( 2) e o funcionário foi demitido. Deseja "
         "prosseguir ?",
         1, "RJ555"},
        {"Vesk - Funcionário - Novo", 1, "BA999", "", -1, "BA999"},
        {"Vesk - CBO - Novo", 1, "223505", "SUPER, o CBO digitado já existe no seu cadastro. Favor verificar.!", -1, nullptr},
        {"Vesk - CBO - Novo", 1, "", "SUPER, é obrigatório o preenchimento do novo CBO", -1, nullptr},
        {"Vesk - CBO - Novo", 1, "225125", "", -1, "225125"},
        {"Vesk - CNAE - Novo", 1, "86305", "SUPER, o CNAE digitado já existe no seu cadastro. Favor verificar.!", -1, nullptr},
        {"Vesk - CNAE - Novo", 1, "86101", "", -1, "86101"},
    };
    for (const Caso& c : casos) {
        // Labels each failure with its caption and number, since the captions repeat across cases.
        SCOPED_TRACE(std::string(c.caption) + " " + c.numero);
        modal.expect("FrmChecdoc", [&](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            EXPECT_EQ(d.Caption(), u(c.caption));
            // CNPJ is the kind selected when the dialog opens, so only the other kinds need a
            // click.
            if (c.tipo != 1)
                d.tipos->button(c.tipo)->click();
            d.MaskEdNroDocto->SetText(u(c.numero));
            // An information box is expected when a case has a text and no answer. A question is
            // expected whenever there is an answer, with an empty text when the case gives none.
            if (*c.caixa && c.resposta < 0)
                messages.expectInfo(u(c.caixa));
            else if (c.resposta >= 0)
                messages.expectQuestion(c.resposta == 1, *c.caixa ? u(c.caixa) : QString());
            ui::press(d.BtnOk);
            // A refused number leaves the dialog open with mrNone; Cancelar then closes it, so
            // ChecaDocumento returns nothing.
            if (!c.aceito) {
                EXPECT_EQ(d.ModalResult(), ui::Form::mrNone);
                ui::press(d.BtnCancelar);
            }
        });
        const auto doc = common::ChecaDocumento(*sessao, u(c.caption));
        // Each expected box was shown, and no extra box was queued.
        EXPECT_EQ(messages.pending(), 0);
        if (c.aceito) {
            ASSERT_TRUE(doc);
            EXPECT_EQ(doc->numero, u(c.aceito));
            EXPECT_EQ(doc->tipo, c.tipo);
        } else {
            EXPECT_FALSE(doc);
        }
    }
}

// Each kind changes the label and the mask. With no digits typed, the edit shows only the mask
// pattern. A CBO caption shows a title and hides the kind choice.
TEST_F(Checdoc, TheKindSetsPromptMaskAndEmptyNumber) {
    modal.expect("FrmChecdoc", [&](ui::Form& f) {
        auto& d = static_cast<common::TFrmChecdoc&>(f);
        EXPECT_TRUE(d.LbTitulo->isHidden());
        EXPECT_EQ(d.LbDocto->text(), u("Informe Nº CNPJ"));
        EXPECT_EQ(d.MaskEdNroDocto->text(), "00.000.000/0000-00");
        d.tipos->button(0)->click();
        EXPECT_EQ(d.LbDocto->text(), u("Informe Nº CPF"));
        EXPECT_EQ(d.MaskEdNroDocto->text(), "000.000.000-00");
        d.tipos->button(2)->click();
        EXPECT_EQ(d.LbDocto->text(), u("Informe Nº CEI"));
        EXPECT_EQ(d.MaskEdNroDocto->text(), "00.000.00000/0-0");
        ui::press(d.BtnCancelar);
    });
    EXPECT_FALSE(common::ChecaDocumento(*sessao, "Vesk - Empresa - Novo"));
    modal.expect("FrmChecdoc", [&](ui::Form& f) {
        auto& d = static_cast<common::TFrmChecdoc&>(f);
        EXPECT_EQ(d.LbTitulo->text(), "Novo CBO");
        EXPECT_TRUE(d.RadioTipoDocto->isHidden());
        EXPECT_EQ(d.LbDocto->text(), u("Código CBO"));
        ui::press(d.BtnCancelar);
    });
    EXPECT_FALSE(common::ChecaDocumento(*sessao, "Vesk - CBO - Novo"));
}

}  // namespace
