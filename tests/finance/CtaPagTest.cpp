// The payables register through the register procedure: a new payable and its checks, its note saved or
// undone with it, the settlement as one unit (a failure half-way moves nothing), the paid title read-only and
// its reversal as one unit, and the cheque link.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "common/USearch.h"
#include "finance/UBxDocto.h"
#include "finance/UCtaPag.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;
using finance::TFrmCtaPag;

class ContasPagar : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}});
        criaFornecedor(sessao->Banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}, {"TipoDocto", "1"},
                                         {"NroDocto", "11222333000181"}, {"Fone", "1932320000"}});
    }
    // A new payable: the supplier search confirmed on supplier 6, then the form.
    void novo(const std::function<void(TFrmCtaPag&)>& passo) {
        modal.expect("FrmSearch", [this](ui::Form& busca) {
            ASSERT_TRUE(sessao->Compartilhada("TbForneced").Locate("CodFor", {6}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
        modal.expect("FrmCtaPag", [&](ui::Form& f) { passo(static_cast<TFrmCtaPag&>(f)); });
        common::CadastroAcao(*sessao, 29, common::CadastroNovo);
    }
    void abre(db::Table& t, int entrada, int cod, const std::function<void(TFrmCtaPag&)>& passo) {
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod}));
        modal.expect("FrmCtaPag", [&](ui::Form& f) { passo(static_cast<TFrmCtaPag&>(f)); });
        common::CadastroAcao(*sessao, entrada, common::CadastroEditar);
    }
    void edita(int cod, const std::function<void(TFrmCtaPag&)>& passo) {
        abre(sessao->Financeiro().TbCtaPag, 29, cod, passo);
    }
    void pago(int cod, const std::function<void(TFrmCtaPag&)>& passo) {
        abre(sessao->Financeiro().TbCtaMov, 31, cod, passo);
    }
    static void nota(TFrmCtaPag& f, const QString& texto) {
        if (f.TbCtaPagOb.IsEmpty())
            f.TbCtaPagOb.Append();
        else
            f.TbCtaPagOb.Edit();
        f.TbCtaPagOb["Obs"].SetAsString(texto);
    }
    // The settlement dialog, paying `valor` on 21/03; with `falha`, the settlement's error follows.
    void pagaNoDialogo(const char* valor, bool falha = false) {
        modal.expect("FrmBxDocto", [this, valor, falha](ui::Form& d) {
            auto& b = static_cast<finance::TFrmBxDocto&>(d);
            db::DataSet& m = *b.DtsCtaMov.DataSet();
            m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
            m["VlrEfetivo"].SetAsCurrency(db::Currency::fromString(QString::fromLatin1(valor)));
            messages.expectQuestion(true, u("SUPER, deseja realmente baixar este Título ?"));
            ui::press(b.BtnOk);
            if (falha)
                messages.expectError();
        });
    }
    db::Connection& v2() { return sessao->DBConecDBVesk2; }
};

// A new payable of supplier 6 starts with its defaults; a zero value is refused; confirmed, the payable and
// its note (quote and accents as typed) are saved together.
TEST_F(ContasPagar, ANewPayableWithItsNote) {
    novo([&](TFrmCtaPag& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Contas a Pagar - Incluindo Novo Registro"));
        EXPECT_EQ(f.LbModo->text(), u("Conta a Pagar"));
        EXPECT_EQ(f.BtnBaixar->text(), u("&Baixar"));
        EXPECT_EQ(t["CodFor"].AsInteger(), 6);
        EXPECT_EQ(f.EdNomeFornecedor->text(), "LUZ E FORCA");
        // The supplier's document by its kind and the telephone as every form shows them.
        EXPECT_EQ(f.EdNroDocto->text(), "11.222.333/0001-81");
        EXPECT_EQ(f.EdFone->text(), "(19)3232-0000");
        EXPECT_EQ(t["CodPgto"].AsInteger(), 1);
        EXPECT_EQ(t["Status"].AsString(), "0");
        EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 3, 10));
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        EXPECT_EQ(t["VlrTotal"].AsCurrency(), db::Currency(0));
        EXPECT_GT(t["CodDoctoInt"].AsInteger(), 0);
        EXPECT_FALSE(f.DBEdDtaEfetiva->isEnabled() && !f.DBEdDtaEfetiva->isReadOnly());
        t["CodDocto"].SetAsString("77");
        t["DtaVencimento"].SetAsDate(QDate(2026, 4, 5));
        t["CodCtaInt"].SetAsInteger(1);
        nota(f, u("conta de luz 'março' à vista"));
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Valor Documento."));
        ui::press(f.BtnOk);
        t["VlrTotal"].SetAsCurrency(db::Currency::fromString("250,40"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CTAPAG WHERE CodDocto = 77 AND CodFor = 6 AND VlrTotal = 250.4"), 1);
    EXPECT_EQ(valor("Obs FROM CtaPagOb").toString(), u("conta de luz 'março' à vista"));
    EXPECT_FALSE(v2().InTransaction());
}

// The payable's save fails at its commit: the note goes with it. Before, the note was committed at once on
// another connection and stayed under a number no payable had.
TEST_F(ContasPagar, ANoteGoesWithAPayableThatFailsToSave) {
    novo([&](TFrmCtaPag& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodDocto"].SetAsString("78");
        t["DtaVencimento"].SetAsDate(QDate(2026, 4, 5));
        t["CodCtaInt"].SetAsInteger(1);
        t["VlrTotal"].SetAsCurrency(db::Currency(10));
        nota(f, u("não fica"));
        const auto confirma = sessao->ConfirmaTransacao;
        sessao->ConfirmaTransacao = [](db::Connection&) { throw db::EngineError("falha ao gravar"); };
        messages.expectError();
        ui::press(f.BtnOk);
        sessao->ConfirmaTransacao = confirma;
        f.Close();
    });
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(linhas("CtaPagOb"), 0);
}

// Emptying the note and confirming deletes it.
TEST_F(ContasPagar, AnEmptiedNoteIsDeleted) {
    const int cod = criaPagar(sessao->Banco(), {{"CodFor", 6}});
    insere("CtaPagOb", {{"CodDoctoInt", cod}, {"Obs", "antiga"}});
    edita(cod, [&](TFrmCtaPag& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Contas a Pagar - Visualizando Registro"));
        nota(f, "");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CtaPagOb"), 0);
    EXPECT_EQ(linhas("CTAPAG"), 1);
}

// Settled, the payable and its note are gone and a paid movement holds them; the register closes.
TEST_F(ContasPagar, ASettlementMovesThePayableIntoTheMovements) {
    const int cod = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"VlrTotal", 80.0}});
    insere("CtaPagOb", {{"CodDoctoInt", cod}, {"Obs", u("nota 'única'")}});
    edita(cod, [&](TFrmCtaPag& f) {
        pagaNoDialogo("80,00");
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(linhas("CtaPagOb"), 0);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND Status = '1' AND TipoOrigem = '2' AND CodCliFor = 6 "
                             "AND VlrEfetivo = 80").arg(cod)), 1);
    EXPECT_EQ(valor("Obs FROM CtaMovOb").toString(), u("nota 'única'"));
    EXPECT_FALSE(v2().InTransaction());
}

// The payable's note is held by another workstation: the settlement fails at its delete, after the movement's
// post. Nothing moved: the payable and its note are where they were, no movement; the register stays open.
// Before, the movement was committed at its post and the title lived in both families.
TEST_F(ContasPagar, ASettlementFailingHalfWayMovesNothing) {
    const int cod = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"VlrTotal", 80.0}});
    insere("CtaPagOb", {{"CodDoctoInt", cod}, {"Obs", "presa"}});
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = sessao->Banco().select("select rowid from CtaPagOb").rows.first().first().toLongLong();
    outra->lockRow("CtaPagOb", rid);
    edita(cod, [&](TFrmCtaPag& f) {
        pagaNoDialogo("80,00", true);
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_FALSE(v2().InTransaction());
        EXPECT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsBrowse);
        f.Close();
    });
    EXPECT_EQ(linhas("CTAPAG"), 1);
    EXPECT_EQ(linhas("CtaPagOb"), 1);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(linhas("CtaMovOb"), 0);
}

// A paid title opens read-only in its own mode and is reversed into the payable it was, note included.
TEST_F(ContasPagar, APaidTitleIsReadOnlyAndReversed) {
    const int cod = criaMovimento(sessao->Banco(), {{"CodCliFor", 6}, {"CodDocto", 55}}, u("paga 'já' à vista"));
    pago(cod, [&](TFrmCtaPag& f) {
        EXPECT_TRUE(f.Paga());
        EXPECT_EQ(f.Caption(), u("Vesk - Movimento Financeiro - Conta Paga - Visualizando Registro"));
        EXPECT_EQ(f.LbModo->text(), u("Conta Paga"));
        EXPECT_EQ(f.BtnBaixar->text(), u("&Estornar"));
        EXPECT_EQ(f.EdNomeFornecedor->text(), "LUZ E FORCA");
        EXPECT_EQ(f.DBMemoObs->toPlainText(), u("paga 'já' à vista"));
        messages.expectInfo(u("SUPER, operação abortada. Não é possível alterar esse Título."));
        EXPECT_THROW(sessao->Financeiro().TbCtaMov.Edit(), std::exception);
        messages.expectQuestion(false, u("SUPER, deseja realmente estornar este Título?"));
        ui::press(f.BtnBaixar);
        EXPECT_EQ(linhas("CTAPAG"), 0);
        messages.expectQuestion(true, u("SUPER, deseja realmente estornar este Título?"));
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(sessao->Financeiro().TbCtaMov.Tag, 0);
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND CodDocto = 55 AND CodFor = 6 AND Status = '0'").arg(cod)), 1);
    EXPECT_EQ(valor("Obs FROM CtaPagOb").toString(), u("paga 'já' à vista"));
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(linhas("CtaMovOb"), 0);
    EXPECT_FALSE(v2().InTransaction());
}

// The reversal's note cannot be written (a note row of that number is already there): the payable it wrote is
// undone, the movement stays paid and read-only, the register open. Before, the written payable stayed
// pending in the transaction and the movement was left in edit.
TEST_F(ContasPagar, AReversalFailingHalfWayLeavesThePaidTitle) {
    const int cod = criaMovimento(sessao->Banco(), {{"CodCliFor", 6}}, "nota");
    insere("CtaPagOb", {{"CodDoctoInt", cod}, {"Obs", "sobra"}});
    pago(cod, [&](TFrmCtaPag& f) {
        messages.expectQuestion(true, u("SUPER, deseja realmente estornar este Título?"));
        messages.expectError();
        ui::press(f.BtnBaixar);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(linhas("CTAPAG"), 0);
        EXPECT_EQ(sessao->Financeiro().TbCtaMov.Tag, 1);
        EXPECT_EQ(sessao->Financeiro().TbCtaMov.State(), db::dsBrowse);
        EXPECT_FALSE(v2().InTransaction());
        f.Close();
    });
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cod)), 1);
    EXPECT_EQ(linhas("CtaMovOb"), 1);
}

// "Dados do Cheque" is a link only while an issued or compensated cheque pays the title.
TEST_F(ContasPagar, TheChequeLinkFollowsIssuedCheques) {
    struct Caso {
        const char* status;
        bool link;
    };
    for (const Caso c : {Caso{"0", false}, Caso{"1", true}, Caso{"2", false}, Caso{"4", true}}) {
        SCOPED_TRACE(c.status);
        const int cod = criaPagar(sessao->Banco(), {{"CodFor", 6}});
        const int cheque = criaCheque(sessao->Banco(), 1, {{"Status", c.status}, {"NroCheque", "901"}});
        insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", cod}});
        edita(cod, [&](TFrmCtaPag& f) {
            EXPECT_EQ(f.LbDadosCheque->font().underline(), c.link);
            EXPECT_EQ(f.findChild<QLineEdit*>("DBEdNROCHEQUE")->text(), c.link ? "901" : "");
            f.Close();
        });
    }
}

}  // namespace
