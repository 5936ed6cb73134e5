// The receivables register through the register procedure: a new title's defaults by debtor, the retained
// taxes, the settlement as one unit, and the outputs made from the title (invoice, A4 slip, receipt), each one
// unit that leaves nothing behind when it fails.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "CtaRecFixture.h"
#include "../support/RecusaEscrita.h"
#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "finance/UBxDocto.h"
#include "finance/UCtaRec.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using namespace receber;
using db::Currency;

// A provider retains nothing, is printed by the bank and always pays the account's fee; a client brings its
// own flags and pays the fee only when its contract says "0".
TEST_F(ContasReceber, ANewTitleTakesItsDebtorsDefaults) {
    const struct {
        const char* nome;
        int tipo;
        int codigo;
        const char* retencoes;  // RetemContrib, RetemISS, RetemIR
        const char* boleto;
        const char* taxa;
        int conta;
        const char* razao;
    } casos[] = {
        {"provider", 0, 2, "111", "0", "2,50", 1, "PARCEIRA"},
        {"client paying the fee", 1, 7, "010", "1", "2,50", 1, "CLIENTE"},
        {"client spared the fee", 1, 8, "111", "0", "0", 2, "OUTRO"},
    };
    for (const auto& c : casos) {
        novo(c.tipo, c.codigo, [&](TFrmCtaRec& f) {
            db::DataSet& t = *f.DtsTabela.DataSet();
            EXPECT_EQ(f.Caption(), u("Vesk - Contas a Receber - Incluindo Novo Registro")) << c.nome;
            EXPECT_EQ(t["CodCli"].AsInteger(), c.codigo) << c.nome;
            EXPECT_EQ(t["TipoCliente"].AsString(), QString::number(c.tipo)) << c.nome;
            EXPECT_EQ(t["TipoOrigem"].AsString(), "2") << c.nome;
            EXPECT_EQ(t["Status"].AsString(), "0") << c.nome;
            EXPECT_EQ(t["RetemContrib"].AsString() + t["RetemISS"].AsString() + t["RetemIR"].AsString(),
                      QString::fromLatin1(c.retencoes)) << c.nome;
            EXPECT_EQ(t["BoletoImpressao"].AsString(), c.boleto) << c.nome;
            EXPECT_EQ(t["VlrTxBanco"].AsCurrency(), Currency::fromString(c.taxa)) << c.nome;
            EXPECT_EQ(t["CodCtaInt"].AsInteger(), c.conta) << c.nome;
            EXPECT_EQ(f.EdRazaoSocial->text(), c.razao) << c.nome;
            EXPECT_EQ(f.findChild<QLineEdit*>("DBEdDtaCad")->text(), "10/03/2026") << c.nome;
            EXPECT_EQ(f.EdUsuario->text(), "SUPER") << c.nome;
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
    }
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_FALSE(v2().InTransaction());
}

// With interest on the title, a click on a retention box and leaving the interest edit give the same value:
// base 1000 (total + fee - discount), interest left out. Before, the click added the interest.
TEST_F(ContasReceber, ARetentionClickAndAnExitGiveOneValue) {
    const int cod = titulo({{"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "0"}, {"VlrJuros", 100.0}});
    sessao->Banco().exec(QString("UPDATE CTAREC SET VlrTotal = 990, VlrTxBanco = 15, VlrDesconto = 5 "
                                 "WHERE CodDoctoInt = %1").arg(cod));
    edita(cod, [&](TFrmCtaRec& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        f.DBCheckBRetemContrib->setFocus();
        f.DBCheckBRetemContrib->click();
        EXPECT_EQ(t["RetemContrib"].AsString(), "0");
        EXPECT_EQ(t["VlrContrib"].AsCurrency(), Currency::fromString("46,50"));
        EXPECT_EQ(t["VlrIR"].AsCurrency(), Currency::fromString("15,00"));
        f.DBCheckBRetemISS->click();
        EXPECT_EQ(t["VlrISS"].AsCurrency(), Currency::fromString("50,00"));
        emit f.DBEdVlrJuros->editingFinished();
        EXPECT_EQ(t["VlrContrib"].AsCurrency(), Currency::fromString("46,50"));
        EXPECT_EQ(t["VlrISS"].AsCurrency(), Currency::fromString("50,00"));
        EXPECT_EQ(t["VlrIR"].AsCurrency(), Currency::fromString("15,00"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor(QString("VlrContrib FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toDouble(), 46.5);
    EXPECT_FALSE(v2().InTransaction());
}

// "&Baixar" moves the title with its items and note into the movements, committed once.
TEST_F(ContasReceber, SettlingMovesTheTitleWithItsItemsAndNote) {
    const int cod = titulo();
    edita(cod, [&](TFrmCtaRec& f) {
        modal.expect("FrmBxDocto", [this](ui::Form& d) {
            auto& b = static_cast<finance::TFrmBxDocto&>(d);
            db::DataSet& m = *b.DtsCtaMov.DataSet();
            m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
            m["VlrEfetivo"].SetAsCurrency(Currency(100));
            messages.expectQuestion(true);
            ui::press(b.BtnOk);
        });
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CtaRecMv"), 0);
    EXPECT_EQ(linhas("CtaRecOb"), 0);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND CodCliFor = 7").arg(cod)), 1);
    EXPECT_EQ(linhas("CtaMovMv"), 2);
    EXPECT_EQ(valor("Obs FROM CtaMovOb").toString(), u("nota 'da' conta"));
    EXPECT_FALSE(v2().InTransaction());
}

// The title's delete is refused after the movement was posted: nothing of the settlement stays and the title
// is open as before. Before, the movement's post had committed, leaving the title in both families.
TEST_F(ContasReceber, ASettlementFailingAtTheTitlesDeleteLeavesItOpen) {
    const int cod = titulo();
    teste::RecusaEscrita(sessao->Banco(), "recusa_ctarec", "BEFORE DELETE", "CTAREC", "recusado");
    edita(cod, [&](TFrmCtaRec& f) {
        modal.expect("FrmBxDocto", [this](ui::Form& d) {
            auto& b = static_cast<finance::TFrmBxDocto&>(d);
            db::DataSet& m = *b.DtsCtaMov.DataSet();
            m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
            m["VlrEfetivo"].SetAsCurrency(Currency(100));
            messages.expectQuestion(true);
            ui::press(b.BtnOk);
            messages.expectError();
        });
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CTAREC"), 1);
    EXPECT_EQ(linhas("CtaRecMv"), 2);
    EXPECT_EQ(linhas("CtaRecOb"), 1);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(linhas("CtaMovMv"), 0);
    EXPECT_EQ(linhas("CtaMovOb"), 0);
    EXPECT_FALSE(v2().InTransaction());
}

// "Emitir nota fiscal" makes the invoice with both items (one service at two workplaces) and the note, without
// the interest, and locks the title; a second time it finds the invoice and asks nothing.
TEST_F(ContasReceber, TheInvoiceIsMadeOnceAndLocksTheTitle) {
    const int cod = titulo({{"VlrJuros", 7.0}});
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar a nota fiscal. Deseja realmente prosseguir?"));
        previa();
        saida(f, 0);
        EXPECT_EQ(f.BtnImpressao->text(), u("&Nota Fiscal"));
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.Tag, 1);
        EXPECT_GT(sessao->Financeiro().TbCtaRec["CodNF"].AsInteger(), 0);
        messages.expectInfo(u("SUPER, operação abortada. Não é possível alterar esse Título."));
        EXPECT_THROW(sessao->Financeiro().TbCtaRec.Edit(), std::exception);
        previa();
        saida(f, 0);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("NF WHERE CodCli = 7 AND TipoCliente = '1' AND VlrTotal = 100 AND VlrJuros IS NULL "
                     "AND Status = '0'"), 1);
    EXPECT_EQ(valor("CodNF FROM NF"), valor(QString("CodNF FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)));
    EXPECT_EQ(linhas("NFIt"), 2);
    EXPECT_EQ(valor("Obs FROM NFObs").toString(), u("nota 'da' conta"));
    EXPECT_EQ(sessao->Financeiro().TbCtaRec.Tag, 0);
    EXPECT_FALSE(v2().InTransaction());
}

// The invoice's note is refused: no invoice row, no item, the title without number and at rest. Before, the
// rows stayed pending with the title in edit, and "&Confirma" would have committed half an invoice.
TEST_F(ContasReceber, AnInvoiceFailingHalfWayLeavesNothing) {
    const int cod = titulo();
    teste::RecusaEscrita(sessao->Banco(), "recusa_nfobs", "BEFORE INSERT", "NFObs", "recusado");
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectQuestion(true);
        messages.expectError();
        saida(f, 0);
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.State(), db::dsBrowse);
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.Tag, 0);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("NF"), 0);
    EXPECT_EQ(linhas("NFIt"), 0);
    EXPECT_TRUE(valor(QString("CodNF FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).isNull());
    EXPECT_FALSE(v2().InTransaction());
}

// The receipt numbers the title and this debtor's invoice of that number only, even on a title whose invoice
// number was typed and matches another debtor's invoice.
TEST_F(ContasReceber, TheReceiptStampsOnlyTheDebtorsInvoice) {
    const int cod = titulo({{"CodNF", 55}});
    insere("NF", {{"CodNFInt", 1}, {"CodNF", 55}, {"CodCli", 7}, {"TipoCliente", "1"}, {"Status", "0"}});
    insere("NF", {{"CodNFInt", 2}, {"CodNF", 55}, {"CodCli", 8}, {"TipoCliente", "1"}, {"Status", "0"}});
    insere("NF", {{"CodNFInt", 3}, {"CodNF", 55}, {"CodCli", 7}, {"TipoCliente", "0"}, {"Status", "0"}});
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar o Recibo. Deseja realmente prosseguir?"));
        previa(u("Vesk - Recibo"));
        saida(f, 2);
        ui::press(f.BtnCancelar);
    });
    const int recibo = valor(QString("CodRecibo FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toInt();
    EXPECT_GT(recibo, 0);
    EXPECT_EQ(valor("CodRecibo FROM NF WHERE CodNFInt = 1").toInt(), recibo);
    EXPECT_TRUE(valor("CodRecibo FROM NF WHERE CodNFInt = 2").isNull());
    EXPECT_TRUE(valor("CodRecibo FROM NF WHERE CodNFInt = 3").isNull());
    EXPECT_FALSE(v2().InTransaction());
}

// A provider debtor's A4 slip names the provider as payer and takes the number the account held.
TEST_F(ContasReceber, AProvidersA4SlipNamesTheProvider) {
    const int cod = titulo({{"CodCli", 2}, {"TipoCliente", "0"}});
    edita(cod, [&](TFrmCtaRec& f) {
        bool mostrado = false;
        modal.expect("FrmPreview", [&](ui::Form& p) {
            mostrado = true;
            EXPECT_TRUE(p.Caption().endsWith(u("Sacado: PARCEIRA"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        saida(f, 1);
        EXPECT_TRUE(mostrado);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString(), "41");
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 42.0);
    EXPECT_FALSE(v2().InTransaction());
}

// A slip the bank prints is refused on the A4 account; an account whose counter is at 0 gives no number and
// keeps its counter.
TEST_F(ContasReceber, AnA4SlipIsRefusedWithoutItsNumber) {
    const int banco = titulo({{"BoletoImpressao", "0"}});
    edita(banco, [&](TFrmCtaRec& f) {
        messages.expectInfo(u("SUPER, operação abortada. Boleto impresso pelo Banco."));
        saida(f, 1);
        ui::press(f.BtnCancelar);
    });
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 0 WHERE CodCtaInt = 1");
    const int cod = titulo();
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectInfo(u("SUPER, operação abortada. Falta informar o próximo Nosso Número na Conta Bancária."));
        saida(f, 1);
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_TRUE(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString().isEmpty());
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 0.0);
    EXPECT_FALSE(v2().InTransaction());
}

// A title opened while no other window has the service catalog open lists its items with their names, and
// keeps them after a slip drew its number and was shown.
TEST_F(ContasReceber, ATitlesItemsShowTheirServices) {
    const int cod = titulo();
    sessao->Compartilhada("TbExames").Close();
    edita(cod, [&](TFrmCtaRec& f) {
        const QString nome = f.TbCtaRecMv["DscExame"].AsString();
        EXPECT_FALSE(nome.isEmpty());
        previa(u("Cobrança"));
        saida(f, 1);
        EXPECT_EQ(f.TbCtaRecMv["DscExame"].AsString(), nome);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
