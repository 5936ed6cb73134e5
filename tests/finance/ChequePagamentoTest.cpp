// A title is paid once: a payable a live cheque links is not settled by hand; "Cheque Emitido" checks every title
// the cheque links, listed or not; an issued cheque lists each linked title where it now is, so its count and value
// agree with its links.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "finance/UBxDocto.h"
#include "finance/UCtaPag.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBEdit.h"

namespace {

using namespace cheques;
using finance::TFrmCtaPag;

class ChequePagamento : public Cheques {
protected:
    // The payable opened from Contas a Pagar, as the user opens it.
    void abrePagar(int cod, const std::function<void(TFrmCtaPag&)>& passo) {
        db::Table& t = sessao->Financeiro().TbCtaPag;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod}));
        modal.expect("FrmCtaPag", [&](ui::Form& f) { passo(static_cast<TFrmCtaPag&>(f)); });
        common::CadastroAcao(*sessao, 29, common::CadastroEditar);
    }
    // The payable settled elsewhere: a paid movement of the same internal number in its place.
    void baixado(int cod, int codDocto, QDate vencimento) {
        sessao->Banco().exec(QString("DELETE FROM CTAPAG WHERE CodDoctoInt = %1").arg(cod));
        criaMovimento(sessao->Banco(),
                      {{"CodDoctoInt", cod}, {"CodCliFor", 6}, {"CodDocto", codDocto}, {"DtaVencimento", vencimento}});
    }
};

// "&Baixar" on a payable that a cheque not yet issued, or issued, links is refused naming the cheque, nothing
// written; a cancelled cheque's link does not hold it.
TEST_F(ChequePagamento, AHandSettlementOfATitleALiveChequeLinksIsRefused) {
    struct Caso {
        const char* status;
        bool recusa;
    };
    for (const Caso c : {Caso{"0", true}, Caso{"1", true}, Caso{"2", false}}) {
        SCOPED_TRACE(c.status);
        const int titulo = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 77}, {"VlrTotal", 80.0}});
        const int cheque = criaCheque(sessao->Banco(), 1, {{"Status", c.status}, {"NroCheque", "555"}});
        insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", titulo}});
        abrePagar(titulo, [&](TFrmCtaPag& f) {
            if (c.recusa) {
                messages.expectInfo(u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 555."));
            } else {
                modal.expect("FrmBxDocto", [this](ui::Form& d) {
                    auto& b = static_cast<finance::TFrmBxDocto&>(d);
                    db::DataSet& m = *b.DtsCtaMov.DataSet();
                    m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
                    m["VlrEfetivo"].SetAsCurrency(db::Currency(80));
                    messages.expectQuestion(true, u("SUPER, deseja realmente baixar este Título ?"));
                    ui::press(b.BtnOk);
                });
            }
            ui::press(f.BtnBaixar);
            EXPECT_EQ(f.ModalResult(), c.recusa ? ui::Form::mrNone : ui::Form::mrOk);
            if (c.recusa) {
                EXPECT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsBrowse);
                f.Close();
            }
        });
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(titulo)), c.recusa ? 1 : 0);
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(titulo)), c.recusa ? 0 : 1);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// A draft's title no longer open, which its list (open payables) no longer shows, refuses the issue naming it:
// paid by another cheque's issue, or settled. A draft whose only title is gone says so, not that its value is
// missing. Nothing is written.
TEST_F(ChequePagamento, TheIssueChecksEveryTitleTheChequeLinks) {
    struct Caso {
        const char* nome;
        bool soOSegundo;   // the draft links only the title that left
        bool porCheque;    // another cheque paid it at its issue; otherwise settled by hand
        const char* aviso;
    };
    const Caso casos[] = {
        {"paid by another cheque", false, true, "o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 88"},
        {"settled", false, false, "o Título \"12 Venc.25/03/2026\" já foi baixado."},
        {"its only title paid by another cheque", true, true,
         "o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 88"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CheqTitu", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        criaTitulos();
        chequeBaixa("1");
        int cheque = 0;
        if (c.soOSegundo) {
            cheque = criaCheque(sessao->Banco(), 1, {{"NroCheque", "121"}, {"VlrCheque", 40.0}, {"DtaVencimento", QDate(2026, 3, 30)}});
            insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", pagar2}});
        } else {
            cheque = chequePronto();
        }
        baixado(pagar2, 12, QDate(2026, 3, 25));
        if (c.porCheque) {
            const int outro = criaCheque(sessao->Banco(), 1, {{"Status", "1"}, {"NroCheque", "88"}});
            insere("CheqTitu", {{"CodChequeInt", outro}, {"CodDoctoInt", pagar2}});
        }
        edita(cheque, [&](TFrmCheque& f) {
            messages.expectInfo(u("SUPER, ") + u(c.aviso));
            ui::press(f.BtnEmitir_Cancela);
            EXPECT_EQ(f.DtsTabela.DataSet()->operator[]("Status").AsString(), "0");
            f.Close();
        });
        EXPECT_EQ(status(cheque), "0");
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND CodPgto = 1").arg(pagar1)), 1);
        EXPECT_EQ(linhas("CTAMOV"), 1);
        EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
}

// Settled at its issue, an issued cheque reopened still lists the titles it paid, from the movements: count and
// total agree with its links, also once cancelled.
TEST_F(ChequePagamento, AnIssuedChequeListsTheTitlesItPaid) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(linhas("CTAMOV"), 2);
    const auto confere = [&](TFrmCheque& f) {
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
        EXPECT_EQ(f.LbQtdeTitulos->text(), u("Qtde. Títulos: 2"));
        EXPECT_EQ(f.LbVlrTotal->text(), u("Valor Total: 145,00"));
        QStringList valores;
        for (f.QryCheqTitu.First(); !f.QryCheqTitu.Eof(); f.QryCheqTitu.Next())
            valores << f.QryCheqTitu["CODDOCTO"].AsString() + " " + f.QryCheqTitu["NOME"].AsString() + " " +
                           f.QryCheqTitu["VLRLIQUIDO"].DisplayText();
        EXPECT_EQ(valores.join(" | "), u("11 LUZ E FORCA 105,00 | 12 LUZ E FORCA 40,00"));
    };
    edita(cheque, [&](TFrmCheque& f) {
        confere(f);
        messages.expectQuestion(true, u("SUPER, deseja realmente Cancelar o Cheque?"));
        ui::press(f.BtnEmitir_Cancela);
        f.Close();
    });
    EXPECT_EQ(status(cheque), "2");
    edita(cheque, [&](TFrmCheque& f) {
        confere(f);
        f.Close();
    });
}

}  // namespace
