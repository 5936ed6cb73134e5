// A title form left open on workstation B while A, through its own forms, settles, invoices, receipts or prints the
// same title; then B presses what its form still offers. A title settled or removed meanwhile is refused, saying so,
// and B's form closes; pressed again before it closed, the same: never the title next to it. An output takes its
// branch for the title as it is now: the invoice, the receipt or the slip A made is printed again, never a second
// one, also when A made it while B's question was open. Each row also with A changing nothing.
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "CtaRecFixture.h"
#include "SegundaEstacao.h"
#include "finance/UBxDocto.h"
#include "finance/UCtaMov.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/report/PreviewForm.h"

namespace {

using common::u;

QString sumiu(const char* titulo) {
    return u("SUPER, operação abortada. O Título %1 foi baixado, estornado ou excluído em outra estação.")
        .arg(QLatin1String(titulo));
}

using cheques::pagaNoDialogoDe;

class PagarEstacoes : public ComSegundaEstacao<cheques::Cheques> {};

// B shows payable 11. A settles it (or, in the last row, nothing). B presses "&Baixar" twice: refused each time,
// its form closing, payable 12 never touched. Before, the first refusal left B's form on payable 12 under the same
// caption and the second press settled it.
TEST_F(PagarEstacoes, ARefusedSettlementNeverMovesOnToTheNextTitle) {
    for (const bool aBaixa : {true, false}) {
        SCOPED_TRACE(aBaixa ? "A settles it" : "nothing changed");
        for (const char* t : {"CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        criaTitulos();
        abrePagarEm(*b, modalB, pagar1, [&](cheques::TFrmCtaPag& fb) {
            if (aBaixa) {
                abrePagar(pagar1, [&](cheques::TFrmCtaPag& fa) {
                    pagaNoDialogoDe(modal, messages, 105);
                    ui::press(fa.BtnBaixar);
                });
                ASSERT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(pagar1)), 1);
                mensagensB.expectInfo(sumiu("11"));
                mensagensB.expectInfo(sumiu("11"));
                ui::press(fb.BtnBaixar);
                EXPECT_EQ(b->Financeiro().TbCtaPag["CodDocto"].AsString(), "11");
                ui::press(fb.BtnBaixar);
                EXPECT_EQ(fb.ModalResult(), ui::Form::mrCancel);
            } else {
                pagaNoDialogoDe(modalB, mensagensB, 105);
                ui::press(fb.BtnBaixar);
                EXPECT_EQ(fb.ModalResult(), ui::Form::mrOk);
            }
        });
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = 105").arg(pagar1)), 1);
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(pagar2)), 1);
        EXPECT_EQ(linhas("CTAMOV"), 1);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*b));
    }
}

// B shows settled title 11 in Movimento Financeiro; A reverses it there. B's "&Estornar" is refused before its
// question and its form closes: the title is open once. Before, B's press reversed the movement next to it (and,
// later, asked its question first).
TEST_F(PagarEstacoes, AReversalOfATitleReversedElsewhereIsRefused) {
    criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 14}, {"VlrTotal", 20.0}});
    for (int cod : {pagar1, pagar2}) {
        abrePagar(cod, [&](cheques::TFrmCtaPag& fa) {
            pagaNoDialogoDe(modal, messages, 10);
            ui::press(fa.BtnBaixar);
        });
    }
    db::Table& movimentos = b->Financeiro().TbCtaMov;
    movimentos.Open();
    ASSERT_TRUE(movimentos.Locate("CodDoctoInt", {pagar1}));
    modalB.expect("FrmCtaPag", [&](ui::Form& form) {
        auto& fb = static_cast<cheques::TFrmCtaPag&>(form);
        ASSERT_EQ(fb.BtnBaixar->text(), u("&Estornar"));
        estornaNoMovimento(pagar1);
        mensagensB.expectInfo(sumiu("11"));
        ui::press(fb.BtnBaixar);
        EXPECT_EQ(fb.ModalResult(), ui::Form::mrCancel);
    });
    common::CadastroAcao(*b, 31, common::CadastroEditar);
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(pagar1)), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(pagar2)), 1);
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(pagar2)), 0);
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
}

class ReceberEstacoes : public ComSegundaEstacao<receber::ContasReceber> {
protected:
    void editaB(int cod, const std::function<void(receber::TFrmCtaRec&)>& passo) { editaEm(*b, modalB, cod, passo); }
    // A print of workstation B, its preview closed.
    void previaB(const QString& titulo) {
        modalB.expect("FrmPreview", [titulo](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(titulo)) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
    // The receivable settled on A through its "&Baixar", for 100,00 on 21/03.
    void baixaA(int cod) {
        edita(cod, [&](receber::TFrmCtaRec& fa) {
            modal.expect("FrmBxDocto", [this](ui::Form& d) {
                auto& bx = static_cast<finance::TFrmBxDocto&>(d);
                db::DataSet& m = *bx.DtsCtaMov.DataSet();
                m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
                m["VlrEfetivo"].SetAsCurrency(db::Currency(100));
                messages.expectQuestion(true);
                ui::press(bx.BtnOk);
            });
            ui::press(fa.BtnBaixar);
        });
    }
    // The settled receivable `cod` in Movimento Financeiro on workstation `s`.
    static void noMovimento(common::Sessao& s, ui::ScriptedModal& modais, int cod,
                            const std::function<void(finance::TFrmCtaMov&)>& passo) {
        abreRegistroEm<finance::TFrmCtaMov>(s, modais, 31, "FrmCtaMov", s.Financeiro().TbCtaMov, "CodDoctoInt", cod,
                                            passo);
    }
    // Output `saida` of the receivables register on A, as A's clerk makes it.
    void saidaA(int cod, int indice) {
        edita(cod, [&](receber::TFrmCtaRec& fa) {
            if (indice == 0)
                messages.expectQuestion(true, kPerguntaNota);
            if (indice == 2)
                messages.expectQuestion(true, kPerguntaRecibo);
            previa(kPrevia[indice]);
            saida(fa, indice);
            ui::press(fa.BtnCancelar);
        });
    }
    const QString kPerguntaNota = u("SUPER, esta operação irá gerar a nota fiscal. Deseja realmente prosseguir?");
    const QString kPerguntaRecibo = u("SUPER, esta operação irá gerar o Recibo. Deseja realmente prosseguir?");
    const QString kPrevia[3] = {u("Vesk - Nota Fiscal"), u("Sacado: CLIENTE"), u("Vesk - Recibo")};
};

// B shows receivable 21; A settles it. B's "&Nota Fiscal", pressed twice, is refused each time and its form closes:
// no invoice, and the next title untouched. Before, the second press invoiced the title next to it.
TEST_F(ReceberEstacoes, AnOutputOfATitleSettledElsewhereIsRefused) {
    const int cod = titulo({{"CodDocto", 21}});
    const int outro = titulo({{"CodDocto", 22}});
    editaB(cod, [&](receber::TFrmCtaRec& fb) {
        baixaA(cod);
        mensagensB.expectInfo(sumiu("21"));
        mensagensB.expectInfo(sumiu("21"));
        saida(fb, 0);
        saida(fb, 0);
        EXPECT_EQ(fb.ModalResult(), ui::Form::mrCancel);
    });
    EXPECT_EQ(linhas("NF"), 0);
    EXPECT_TRUE(valor(QString("CodNF FROM CTAREC WHERE CodDoctoInt = %1").arg(outro)).isNull());
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cod)), 1);
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
}

// B shows receivable 21's settlement in Movimento Financeiro; A reverses it there. B's "&Estornar" is refused before
// its question and its form closes: the title is open once, its settlement gone.
TEST_F(ReceberEstacoes, AReversalOfASettlementReversedElsewhereIsRefusedBeforeItsQuestion) {
    const int cod = titulo({{"CodDocto", 21}});
    baixaA(cod);
    ASSERT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cod)), 1);
    noMovimento(*b, modalB, cod, [&](finance::TFrmCtaMov& fb) {
        ASSERT_EQ(fb.BtnBaixar->text(), u("&Estornar"));
        noMovimento(*sessao, modal, cod, [&](finance::TFrmCtaMov& fa) {
            messages.expectQuestion(true, u("SUPER, deseja realmente estornar este Título?"));
            ui::press(fa.BtnBaixar);
        });
        mensagensB.expectInfo(sumiu("21"));
        ui::press(fb.BtnBaixar);
        EXPECT_EQ(fb.ModalResult(), ui::Form::mrCancel);
    });
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1 AND Status = '0'").arg(cod)), 1);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
}

// Each output of B's form on a title A's form gave that output meanwhile: before B pressed, or while B's question
// was open (the invoice and the receipt ask first). B prints A's invoice, receipt or slip; one of each exists.
// Before, B's stale form issued a second invoice for the same service, stamped a second receipt and gave the
// title a second nosso número. With nothing made by A, B's output makes its own, as always.
TEST_F(ReceberEstacoes, AnOutputTakesItsBranchForTheTitleAsItIsNow) {
    enum class Quando { Nunca, Antes, NaPergunta };
    struct Caso {
        const char* nome;
        int saida;  // 0 invoice, 1 slip, 2 receipt
        Quando quando;
    };
    const Caso casos[] = {
        {"invoice made by A before", 0, Quando::Antes},
        {"invoice made by A while B's question was open", 0, Quando::NaPergunta},
        {"invoice by B alone", 0, Quando::Nunca},
        {"slip printed by A before", 1, Quando::Antes},
        {"slip by B alone", 1, Quando::Nunca},
        {"receipt made by A before", 2, Quando::Antes},
        {"receipt made by A while B's question was open", 2, Quando::NaPergunta},
        {"receipt by B alone", 2, Quando::Nunca},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"NF", "NFIt", "NFObs", "CtaRecMv", "CtaRecOb", "CTAREC"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 41 WHERE CodCtaInt = 1");
        const int cod = titulo({{"CodDocto", 21}});
        const QString pergunta = c.saida == 0 ? kPerguntaNota : c.saida == 2 ? kPerguntaRecibo : QString();
        // The title's invoice, slip and receipt numbers as A left them.
        const QString numeros = QString("CodNF, NossoNumero, CodRecibo FROM CTAREC WHERE CodDoctoInt = %1").arg(cod);
        QVariantList deA;
        const auto aFaz = [&] {
            saidaA(cod, c.saida);
            deA = sessao->Banco().select("SELECT " + numeros).rows.value(0);
            ASSERT_FALSE(deA.value(c.saida).toString().isEmpty());
        };
        editaB(cod, [&](receber::TFrmCtaRec& fb) {
            if (c.quando == Quando::Antes)
                aFaz();
            if (c.quando == Quando::NaPergunta)
                mensagensB.antesDe(pergunta, aFaz);
            // Asked only when the title, read again as B presses, has none yet.
            if (!pergunta.isEmpty() && c.quando != Quando::Antes)
                mensagensB.expectQuestion(true, pergunta);
            previaB(kPrevia[c.saida]);
            saida(fb, c.saida);
            EXPECT_EQ(fb.ModalResult(), ui::Form::mrNone);
            ui::press(fb.BtnCancelar);
        });
        EXPECT_EQ(linhas("NF"), c.saida == 0 ? 1 : 0);
        EXPECT_EQ(linhas("NFIt"), c.saida == 0 ? 2 : 0);
        const QVariantList agora = sessao->Banco().select("SELECT " + numeros).rows.value(0);
        EXPECT_FALSE(agora.value(c.saida).toString().isEmpty());
        if (c.quando != Quando::Nunca) {
            EXPECT_EQ(agora, deA);
        }
        if (c.saida == 1) {
            EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 42.0);
        }
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
}

// B shows the title on the A4 account 1; A moves it to account 2. B's "&Boleto Bancário" is refused, its form
// showing the title as it is now: a slip of account 1 would carry a number account 2 never gave.
TEST_F(ReceberEstacoes, ASlipOfATitleMovedToAnotherAccountIsRefused) {
    const int cod = titulo({{"CodDocto", 21}});
    editaB(cod, [&](receber::TFrmCtaRec& fb) {
        sessao->Banco().exec(
            QString("UPDATE CTAREC SET CodCtaInt = 2, Carteira = NULL WHERE CodDoctoInt = %1").arg(cod));
        mensagensB.expectInfo(u("SUPER, operação abortada. O Título 21 foi alterado em outra estação: confira-o como "
                                "está agora e tente novamente."));
        saida(fb, 1);
        EXPECT_EQ(b->Financeiro().TbCtaRec["CodCtaInt"].AsInteger(), 2);
        EXPECT_EQ(fb.ModalResult(), ui::Form::mrNone);
        ui::press(fb.BtnCancelar);
    });
    EXPECT_TRUE(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString().isEmpty());
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 41.0);
}

}  // namespace
