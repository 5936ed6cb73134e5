// A title is paid once, and a cheque pays what it says: a payable is settled by hand only where no cheque will
// settle it; the value of a payable an issued cheque settles at its compensation stays as the cheque counted it;
// "Cheque Emitido" checks every title the cheque links, listed or not; an issued cheque lists each linked title
// where it now is, so its count and value agree with its links; cancelled or stopped, it leaves the titles it
// settled paid, each reversed by hand.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBEdit.h"

namespace {

using namespace cheques;

class ChequePagamento : public Cheques {
protected:
    // The payable settled elsewhere: a paid movement of the same internal number in its place.
    void baixado(int cod, int codDocto, QDate vencimento) {
        sessao->Banco().exec(QString("DELETE FROM CTAPAG WHERE CodDoctoInt = %1").arg(cod));
        criaMovimento(sessao->Banco(),
                      {{"CodDoctoInt", cod}, {"CodCliFor", 6}, {"CodDocto", codDocto}, {"DtaVencimento", vencimento}});
    }
    void limpa() {
        for (const char* t : {"CheqTitu", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        criaTitulos();
    }
    // The title settled, once, paying `valor`.
    bool pagoCom(int cod, int valor) {
        return linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = %2").arg(cod).arg(valor)) == 1;
    }
};

// "&Baixar" on a payable a cheque links is refused, naming the cheque, only where that cheque will settle the title
// itself: one not yet issued (its value counts the title; its issue may settle it), or an issued one that settles
// at its compensation. A cheque that never settles its titles ("Sem Baixas", or "Cheque - Baixa de Títulos" "Não
// Aplicável"), one issued under settlement at the issue, and a cancelled one leave the title to be settled here;
// compensated afterwards, such a cheque settles nothing more: the title is paid once. Before, any cheque not yet
// issued or issued refused it, and a cheque that never settles held its titles open for good. The cheques are
// written as an earlier version left them (no value counted per title), so the folder's setting as it is now
// decides for them; one this program issued keeps its own moment (ChequeEmitido).
TEST_F(ChequePagamento, AHandSettlementIsRefusedOnlyWhereAChequeWillSettleTheTitle) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* semBaixas;    // the cheque's Baixa
        const char* chequeBaixa;  // the folder's "Cheque - Baixa de Títulos"
        bool recusa;
    };
    const Caso casos[] = {
        {"not issued", "0", "0", "2", true},
        {"not issued, without settlements", "0", "1", "0", true},
        {"issued, settling at its compensation", "1", "0", "2", true},
        {"issued, the folder settling no cheque", "1", "0", "0", false},
        {"issued, without settlements", "1", "1", "2", false},
        {"issued, the folder settling at the issue", "1", "0", "1", false},
        {"cancelled", "2", "0", "2", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa(c.chequeBaixa);
        const int titulo = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 77}, {"VlrTotal", 80.0}});
        const int cheque = criaCheque(sessao->Banco(), 1, {{"Status", c.status}, {"NroCheque", "555"},
                                                             {"Baixa", c.semBaixas}, {"VlrCheque", 80.0}});
        insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", titulo}});
        abrePagar(titulo, [&](TFrmCtaPag& f) {
            if (c.recusa)
                messages.expectInfo(u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 555."));
            else
                pagaNoDialogo(80);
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
        if (!c.recusa && QLatin1String(c.status) == QLatin1String("1")) {
            compensa(cheque);
            EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(titulo)), 1);
            EXPECT_TRUE(pagoCom(titulo, 80));
        }
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// The value, the interest or the discount of a payable an issued cheque settles at its compensation cannot change:
// "&Confirma" refuses naming the cheque and the payable stays as the cheque counted it, so the compensation books
// what the cheque pays (145,00). Other fields still change; a payable of a cheque not yet issued (its issue
// compares the values) or of one that never settles changes freely. Before, the change was taken and the
// compensation booked the changed value.
TEST_F(ChequePagamento, TheValueOfATitleTheChequeSettlesAtCompensationStays) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* semBaixas;
        const char* campo;
        const char* digitado;
        bool recusa;
    };
    const Caso casos[] = {
        {"value", "1", "0", "DBEdVlrTotal", "140,00", true},
        {"interest", "1", "0", "DBEdVlrJuros", "45,00", true},
        {"discount", "1", "0", "DBEdVlrDesconto", "5,00", true},
        {"history", "1", "0", "DBEdHistorico", "LUZ", false},
        {"value, the cheque not issued", "0", "0", "DBEdVlrTotal", "140,00", false},
        {"value, the cheque without settlements", "1", "1", "DBEdVlrTotal", "140,00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa("2");
        const int cheque = chequePronto({{"Status", c.status}, {"Baixa", c.semBaixas}});
        abrePagar(pagar1, [&](TFrmCtaPag& f) {
            digitaEm(f, c.campo, u(c.digitado));
            if (c.recusa) {
                messages.expectInfo(u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 121."));
                ui::press(f.BtnOk);
                EXPECT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsEdit);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            } else {
                ui::press(f.BtnOk);
            }
        });
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 100 AND VlrJuros = 5 AND "
                                 "coalesce(VlrDesconto, 0) = 0").arg(pagar1)),
                  c.recusa || QLatin1String(c.campo) == QLatin1String("DBEdHistorico") ? 1 : 0);
        if (c.recusa) {
            compensa(cheque);
            EXPECT_TRUE(pagoCom(pagar1, 105));
            EXPECT_TRUE(pagoCom(pagar2, 40));
        }
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// Cancelled or stopped after an issue that settled its titles, the cheque leaves them paid: its question says so,
// and that each one reopens with "Estornar" in Movimento Financeiro; "Não" leaves the cheque issued. One title
// reversed there is open again, the other stays paid.
TEST_F(ChequePagamento, ACancelledOrStoppedChequeLeavesItsSettledTitlesPaid) {
    struct Caso {
        const char* acao;
        const char* status;
    };
    for (const Caso c : {Caso{"Cancelar", "2"}, Caso{"Sustar", "3"}}) {
        SCOPED_TRACE(c.acao);
        limpa();
        chequeBaixa("1");
        const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
        edita(cheque, [&](TFrmCheque& f) {
            messages.expectQuestion(true, kEmitido);
            ui::press(f.BtnEmitir_Cancela);
            ui::press(f.BtnOk);
        });
        ASSERT_EQ(linhas("CTAMOV"), 2);
        edita(cheque, [&](TFrmCheque& f) {
            QPushButton* botao = QLatin1String(c.status) == QLatin1String("2") ? f.BtnEmitir_Cancela : f.BtnSustado;
            messages.expectQuestion(false, perguntaBaixados(c.acao));
            ui::press(botao);
            EXPECT_EQ(status(cheque), "1");
            messages.expectQuestion(true, perguntaBaixados(c.acao));
            ui::press(botao);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(status(cheque), c.status);
        EXPECT_EQ(linhas("CTAPAG"), 0);
        EXPECT_EQ(linhas("CTAMOV WHERE Status = '1'"), 2);
        estornaNoMovimento(pagar2);
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(pagar1)), 1);
        EXPECT_EQ(status(cheque), c.status);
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
        limpa();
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
        messages.expectQuestion(true, perguntaBaixados("Cancelar"));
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
