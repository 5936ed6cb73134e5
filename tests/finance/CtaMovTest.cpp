// The settled-title register through the register procedure: a hand-entered receipt with its items and
// checks, a settled receivable read-only and reversed (one unit: a failure half-way leaves it settled).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "platform/ui/DBComboBox.h"
#include "finance/UCtaMov.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace {

using common::u;
using finance::TFrmCtaMov;

const QString kEstornar = u("SUPER, deseja realmente estornar este Título?");

class Movimentos : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}});
    }
    void edita(int cod, const std::function<void(TFrmCtaMov&)>& passo) {
        db::Table& t = sessao->Financeiro().TbCtaMov;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod}));
        modal.expect("FrmCtaMov", [&](ui::Form& f) { passo(static_cast<TFrmCtaMov&>(f)); });
        common::CadastroAcao(*sessao, 31, common::CadastroEditar);
    }
    // A received movement of client 7 with its items (50 each) and note.
    int recebido(const char* origem, int itens, const QString& obs = {}) {
        const int cod = criaMovimento(sessao->Banco(),
                                      {{"CodCliFor", 7}, {"TipoOrigem", origem}, {"Status", "0"}, {"VlrTotal", 50.0 * itens}},
                                      obs);
        for (int i = 1; i <= itens; ++i)
            insere("CtaMovMv", {{"CodDoctoInt", cod}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", i},
                                {"VlrUnitario", 50.0}, {"Qtde", i == 1 ? 4 : 1}, {"Parcela", 0}, {"TipoOrigem", "5"},
                                {"Calcula", i == 1 ? "1" : "0"}});
        return cod;
    }
};

// A new receipt from a provider (the debtor chooser, then the providers' search) starts as entered by hand,
// with the three retention flags "1" and the provider's bank account; given up, nothing stays.
TEST_F(Movimentos, ANewReceiptFromAProvider) {
    criaPrestadora(sessao->Banco(), {{"CodPrestadora", 2}, {"Nome", "PARCEIRA"}, {"CodCtaInt", 1}});
    modal.expect("FrmNovDocto", [](ui::Form& f) {
        auto& d = static_cast<common::TFrmNovDocto&>(f);
        d.ComboBTipoCliente->setCurrentIndex(0);
        ui::press(d.BtnOk);
    });
    modal.expect("FrmSearch", [this](ui::Form& f) {
        ASSERT_TRUE(sessao->TbPrestadoras.Locate("CodPrestadora", {2}));
        ui::press(static_cast<common::TFrmSearch&>(f).BtnOk);
    });
    modal.expect("FrmCtaMov", [this](ui::Form& form) {
        auto& f = static_cast<TFrmCtaMov&>(form);
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Movimento Financeiro - Conta Recebida - Incluindo Novo Registro"));
        EXPECT_EQ(t["CodCliFor"].AsInteger(), 2);
        EXPECT_EQ(t["TipoCliente"].AsString(), "0");
        EXPECT_EQ(t["TipoOrigem"].AsString(), "3");
        EXPECT_EQ(t["CodCtaInt"].AsInteger(), 1);
        for (const char* r : {"RetemContrib", "RetemISS", "RetemIR"})
            EXPECT_EQ(t[r].AsString(), "1") << r;
        EXPECT_EQ(f.EdRazaoSocial->text(), "PARCEIRA");
        EXPECT_FALSE(f.BtnBaixar->isEnabled());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 31, common::CadastroNovo);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// A hand-entered receipt can be changed and cannot be reversed; deleting an item not calculated (Qtde 4,
// unit 50) lowers the total by 50; without items it is refused.
TEST_F(Movimentos, AHandEnteredReceiptKeepsItsItems) {
    const int cod = recebido("3", 1);
    edita(cod, [&](TFrmCtaMov& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Movimento Financeiro - Conta Recebida - Visualizando Registro"));
        EXPECT_FALSE(f.BtnBaixar->isEnabled());
        EXPECT_EQ(f.EdRazaoSocial->text(), "CLIENTE");
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.Itens->BtnExcluir);
        EXPECT_EQ(f.DtsTabela.DataSet()->operator[]("VlrTotal").AsCurrency(), db::Currency(0));
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento dos Itens do documento."));
        ui::press(f.BtnOk);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CtaMovMv"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// A service's whole name (the catalog holds 80 characters) shows in the movement's items, as in the receivables
// and invoices. Before, the movement's items cut it at 60 characters.
TEST_F(Movimentos, AnItemShowsItsServicesWholeName) {
    const QString nome = u("HEMOGRAMA COMPLETO COM CONTAGEM DE PLAQUETAS E RETICULÓCITOS - ROTINA");
    ASSERT_GT(nome.size(), 60);
    criaExame(sessao->Banco(), {{"CodExame", 50}, {"Descricao", nome}});
    const int cod = criaMovimento(sessao->Banco(), {{"CodCliFor", 7}, {"TipoOrigem", "3"}, {"Status", "0"}});
    insere("CtaMovMv", {{"CodDoctoInt", cod}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 50}, {"VlrUnitario", 50.0},
                        {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
    sessao->Compartilhada("TbExames").Close();
    edita(cod, [&](TFrmCtaMov& f) {
        EXPECT_EQ(f.TbCtaMovMv["DscExame"].DisplayText(), nome);
        ui::press(f.BtnCancelar);
    });
}

// A new receipt is stamped with the working date and the user who made it.
TEST_F(Movimentos, ANewReceiptIsStampedWithTheDayAndUser) {
    modal.expect("FrmNovDocto", [](ui::Form& f) {
        auto& d = static_cast<common::TFrmNovDocto&>(f);
        d.ComboBTipoCliente->setCurrentIndex(1);
        ui::press(d.BtnOk);
    });
    modal.expect("FrmSearch", [this](ui::Form& f) {
        ASSERT_TRUE(sessao->Compartilhada("TbClientes").Locate("CodCli", {7}));
        ui::press(static_cast<common::TFrmSearch&>(f).BtnOk);
    });
    modal.expect("FrmCtaMov", [this](ui::Form& form) {
        auto& f = static_cast<TFrmCtaMov&>(form);
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdDtaCad")->text(), "10/03/2026");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        EXPECT_EQ(f.EdRazaoSocial->text(), "CLIENTE");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 31, common::CadastroNovo);
    EXPECT_EQ(linhas("CTAMOV"), 0);
}

// A settled receivable is read-only and goes back to the receivables with its two items and note.
TEST_F(Movimentos, ASettledReceivableIsReversed) {
    const int cod = recebido("2", 2, u("nota 'só' aqui"));
    edita(cod, [&](TFrmCtaMov& f) {
        EXPECT_TRUE(f.BtnBaixar->isEnabled());
        messages.expectInfo(u("SUPER, operação abortada. Não é possível alterar esse Título."));
        EXPECT_THROW(sessao->Financeiro().TbCtaMov.Edit(), std::exception);
        messages.expectQuestion(true, kEstornar);
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1 AND CodCli = 7 AND Status = '0'").arg(cod)), 1);
    EXPECT_EQ(linhas(QString("CtaRecMv WHERE CodDoctoInt = %1").arg(cod)), 2);
    EXPECT_EQ(valor("Obs FROM CtaRecOb").toString(), u("nota 'só' aqui"));
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(linhas("CtaMovMv"), 0);
    EXPECT_EQ(linhas("CtaMovOb"), 0);
    EXPECT_EQ(sessao->Financeiro().TbCtaMov.Tag, 0);
}

// The reversal's note cannot be written (a receivable note of that number is there): nothing of it stays;
// the movement is settled, read-only and at rest. Before, its inserts stayed pending with the movement in edit.
TEST_F(Movimentos, AReversalFailingHalfWayLeavesItSettled) {
    const int cod = recebido("2", 2, "nota");
    insere("CtaRecOb", {{"CodDoctoInt", cod}, {"Obs", "sobra"}});
    edita(cod, [&](TFrmCtaMov& f) {
        messages.expectQuestion(true, kEstornar);
        messages.expectError();
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->Financeiro().TbCtaMov.Tag, 1);
        EXPECT_EQ(sessao->Financeiro().TbCtaMov.State(), db::dsBrowse);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        f.Close();
    });
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CtaRecMv"), 0);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_EQ(linhas("CtaMovMv"), 2);
}

// The occurrence list holds the shown account's bank's codes only, by description, and follows a new account.
TEST_F(Movimentos, TheOccurrencesAreTheAccountsBanks) {
    criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"BancoCodigo", "237"}, {"BancoNome", "BRADESCO"}});
    const auto descricoes = [this](const char* banco) {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco().select(QString("SELECT Descricao FROM AROCORRE WHERE CodBanco = '%1' ORDER BY Descricao").arg(banco)).rows)
            r << l.value(0).toString();
        return r;
    };
    const QStringList itau = descricoes("341"), bradesco = descricoes("237");
    ASSERT_FALSE(itau.isEmpty());
    ASSERT_FALSE(bradesco.isEmpty());
    const auto lista = [](const ui::DBLookupComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    const int cod = recebido("3", 1);
    edita(cod, [&](TFrmCtaMov& f) {
        EXPECT_EQ(lista(f.DBLookupCBOcorrencia), itau);
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(2));
        emit f.DBLookupCBContaBanco->activated(f.DBLookupCBContaBanco->currentIndex());
        EXPECT_EQ(f.DtsTabela.DataSet()->operator[]("CodCtaInt").AsInteger(), 2);
        EXPECT_EQ(lista(f.DBLookupCBOcorrencia), bradesco);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// "Valor do IR Manual" lets the IR be typed; "Valor do IR Auto" computes it (2% of 50 over a threshold of 0)
// and closes the box. The retention boxes carry no caption beside their check and mode list.
TEST_F(Movimentos, TheIncomeTaxIsAutomaticOrTyped) {
    sessao->Banco().exec("UPDATE psystem SET PctIR = 2, VlrIR = 0, PctISS = 0, PctPIS = 0, PctCofins = 0, "
                         "PctContribSoc = 0");
    const int cod = recebido("3", 1);
    edita(cod, [&](TFrmCtaMov& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        ASSERT_EQ(t["RetemIR"].AsString(), "1");
        for (const QLabel* l : f.findChildren<QLabel*>())
            for (const char* campo : {"VlrContrib", "VlrISS", "RetemIR", "VlrIR"})
                EXPECT_NE(l->text(), campo);
        EXPECT_EQ(f.ComboBRetemIR->currentIndex(), 1);
        EXPECT_FALSE(f.DBEdVlrIR->isReadOnly());
        f.ComboBRetemIR->setCurrentIndex(0);
        emit f.ComboBRetemIR->activated(0);
        EXPECT_EQ(t["RetemIR"].AsString(), "0");
        EXPECT_EQ(t["VlrIR"].AsCurrency(), db::Currency(1));
        EXPECT_TRUE(f.DBEdVlrIR->isReadOnly());
        f.ComboBRetemIR->setCurrentIndex(1);
        emit f.ComboBRetemIR->activated(1);
        EXPECT_EQ(t["RetemIR"].AsString(), "1");
        EXPECT_FALSE(f.DBEdVlrIR->isReadOnly());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
