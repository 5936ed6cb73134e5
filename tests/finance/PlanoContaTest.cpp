// The chart of accounts through the register procedure: a new debit group saved before its first
// sub-account, the sub-account numbering (0301, after 0307 the 0308, none past 99), sub-accounts committed or
// undone with their group, the code's two digits and duplicates, and sub-accounts titles still use.
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "finance/UPlanoConta.h"
#include "finance/UPlanoContaSub.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;
using finance::TFrmPlanoConta;
using finance::TFrmPlanoContaSub;

class PlanoContas : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        sessao->Banco().insertRow("CentCust", {"CodCentroCusto", "Descricao", "Status"}, {4, "ADMINISTRATIVO", "0"});
    }
    void novo(const std::function<void(TFrmPlanoConta&)>& passo) {
        modal.expect("FrmPlanoConta", [&](ui::Form& f) { passo(static_cast<TFrmPlanoConta&>(f)); });
        common::CadastroAcao(*sessao, 20, common::CadastroNovo);
    }
    void edita(const QString& grupo, const std::function<void(TFrmPlanoConta&)>& passo) {
        db::Table& t = sessao->Financeiro().TbContaGru;
        t.Open();
        t.Refresh();
        ASSERT_TRUE(t.Locate("CodContaGrupo", {grupo}));
        modal.expect("FrmPlanoConta", [&](ui::Form& f) { passo(static_cast<TFrmPlanoConta&>(f)); });
        common::CadastroAcao(*sessao, 20, common::CadastroEditar);
    }
    // "&Novo" of a sub-account: the form shows `codigo` and is confirmed with `descricao`.
    void novaSub(TFrmPlanoConta& f, const QString& codigo, const QString& descricao, QVariant centro = {}) {
        modal.expect("FrmPlanoContaSub", [=](ui::Form& d) {
            auto& s = static_cast<TFrmPlanoContaSub&>(d);
            EXPECT_EQ(s.Caption(), u("Vesk - Plano de Conta - Subconta - Incluindo Novo Registro"));
            db::DataSet& t = *s.DtsTabela.DataSet();
            EXPECT_EQ(t["CodContaSub"].AsString(), codigo);
            EXPECT_EQ(t["Status"].AsString(), "0");
            t["Descricao"].SetAsString(descricao);
            if (centro.isValid())
                t["CodCentroCusto"].SetValue(centro);
            ui::press(s.BtnOk);
        });
        ui::press(f.BtnNoContaSub);
    }
};

// A new group starts as an active debit group; its first sub-account asks to save it, then is 0301 with a
// cost centre, the next 0302; all of it committed by "&Confirma".
TEST_F(PlanoContas, ANewDebitGroupWithTwoSubAccounts) {
    novo([&](TFrmPlanoConta& f) {
        db::DataSet& g = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Plano de Conta - Incluindo Novo Registro"));
        EXPECT_EQ(g["TipoConta"].AsString(), "1");
        EXPECT_EQ(g["Status"].AsString(), "0");
        EXPECT_FALSE(f.BtnEdContaSub->isEnabled());
        g["CodContaGrupo"].SetAsString("03");
        g["Descricao"].SetAsString(u("DESPESAS GERAIS"));
        // No: nothing added, the group still new.
        messages.expectQuestion(false, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                         "momento. Deseja realmente prosseguir?"));
        ui::press(f.BtnNoContaSub);
        EXPECT_EQ(linhas("ContaGru"), 0);
        messages.expectQuestion(true);
        novaSub(f, "0301", u("ALUGUEL"), 4);
        novaSub(f, "0302", u("ÁGUA"));
        EXPECT_TRUE(f.BtnExContaSub->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(linhas("ContaGru WHERE CodContaGrupo = '03' AND TipoConta = '1' AND Status = '0'"), 1);
    EXPECT_EQ(linhas("ContaSub WHERE CodContaGrupo = '03' AND CodContaSub = '0301' AND CodCentroCusto = 4"), 1);
    EXPECT_EQ(linhas("ContaSub WHERE CodContaGrupo = '03' AND CodContaSub = '0302' AND CodCentroCusto IS NULL"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Numbering from the last sub-account: after 0301 and 0307 comes 0308; after 0399 there is no room.
TEST_F(PlanoContas, SubAccountNumbering) {
    criaGrupoConta(sessao->Banco(), "03", "0301");
    sessao->Banco().insertRow("ContaSub", {"CodContaGrupo", "CodContaSub", "Descricao", "Status"}, {"03", "0307", "X", "0"});
    edita("03", [&](TFrmPlanoConta& f) {
        novaSub(f, "0308", "OITAVA");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("ContaSub WHERE CodContaSub = '0308'"), 1);
    sessao->Banco().insertRow("ContaSub", {"CodContaGrupo", "CodContaSub", "Descricao", "Status"}, {"03", "0399", "X", "0"});
    edita("03", [&](TFrmPlanoConta& f) {
        messages.expectInfo(u("SUPER, operação abortada. Este Plano de Conta já tem 99 Subcontas."));
        ui::press(f.BtnNoContaSub);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("ContaSub WHERE CodContaGrupo = '03'"), 4);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Sub-accounts added and deleted are undone with the group's cancel.
TEST_F(PlanoContas, CancellingTheGroupUndoesItsSubAccounts) {
    criaGrupoConta(sessao->Banco(), "02", "0201");
    edita("02", [&](TFrmPlanoConta& f) {
        novaSub(f, "0202", "NOVA");
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
        ASSERT_TRUE(f.TbContaSub.Locate("CodContaSub", {"0201"}));
        ui::press(f.BtnExContaSub);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    EXPECT_EQ(linhas("ContaSub WHERE CodContaSub = '0201'"), 1);
    EXPECT_EQ(linhas("ContaSub WHERE CodContaSub = '0202'"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// A sub-account a title or the system parameters name stays, with the group delete's messages.
TEST_F(PlanoContas, ASubAccountInUseIsNotDeleted) {
    criaGrupoConta(sessao->Banco(), "01", "0101");
    struct Caso {
        const char* nome;
        std::function<void()> usa;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"payable", [&] { criaPagar(sessao->Banco(), {{"CodContaGrupo", "01"}, {"CodContaSub", "0101"}}); },
         "operação abortada. Ainda existem Títulos com este Plano de Conta."},
        {"movement", [&] { insere("CTAMOV", {{"CodDoctoInt", 90}, {"CodContaGrupo", "01"}, {"CodContaSub", "0101"}}); },
         "operação abortada. Ainda existem Títulos com este Plano de Conta."},
        {"parameters", [&] { sessao->Banco().exec("UPDATE psystem SET CodContaGrupo = '01', CodContaSub = '0101'"); },
         "operação abortada. Este Plano de Conta está nos Parâmetros do Sistema."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CTAPAG", "CTAMOV"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE psystem SET CodContaGrupo = NULL, CodContaSub = NULL");
        c.usa();
        edita("01", [&](TFrmPlanoConta& f) {
            messages.expectQuestion(true);
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            ui::press(f.BtnExContaSub);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(linhas("ContaSub WHERE CodContaSub = '0101'"), 1);
    }
}

// The code is two digits, typed once: one digit and a code already used are refused, the group stays new.
TEST_F(PlanoContas, TheGroupCodeIsTwoDigitsAndUnique) {
    criaGrupoConta(sessao->Banco(), "05");
    novo([&](TFrmPlanoConta& f) {
        db::DataSet& g = *f.DtsTabela.DataSet();
        g["Descricao"].SetAsString("RECEITAS");
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Código."));
        ui::press(f.BtnOk);
        g["CodContaGrupo"].SetAsString("5");
        messages.expectInfo(u("SUPER, o Código deve ter 2 dígitos."));
        ui::press(f.BtnOk);
        g["CodContaGrupo"].SetAsString("05");
        messages.expectInfo(u("SUPER, Código já Cadastrado."));
        ui::press(f.BtnOk);
        EXPECT_EQ(g.State(), db::dsInsert);
        EXPECT_FALSE(f.DBEdCodigo->isReadOnly());
        g["CodContaGrupo"].SetAsString("06");
        g["TipoConta"].SetAsString("0");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("ContaGru WHERE CodContaGrupo = '06' AND TipoConta = '0'"), 1);
}

}  // namespace
