// The cheque as its own unit of work, along the routes a user takes: each status button saves at once, whatever
// was typed before it, and the form's confirm, cancel or close after it keeps what the button did; the value is
// what the written links pay; a number is never used twice on an account; a payable a live cheque pays stays;
// "Dados do Cheque" from a payable in edit saves the payable first. A second connection reads the outcome.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "common/CadastroAcao.h"
#include "finance/UCtaPag.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/ui/Abort.h"
#include "platform/ui/LinkLabel.h"

namespace {

using namespace cheques;
using finance::TFrmCtaPag;

class ChequeUnidade : public Cheques {
protected:
    // What the user types into "Complemento": the cheque goes into edit, its transaction open.
    static void digita(TFrmCheque& f, const QString& texto) {
        auto* complemento = f.findChild<QLineEdit*>("DBEdHistorico");
        ASSERT_NE(complemento, nullptr);
        complemento->setFocus();
        QTest::keyClicks(complemento, texto);
        emit f.DtsTabela.updateData();
        ASSERT_EQ(f.DtsTabela.DataSet()->State(), db::dsEdit);
    }
    // The cheque as a second connection reads it: status, links, open payables, movements, the account's number.
    struct Lido {
        const char* status;
        int links, pagar, movimentos, numero;
    };
    static std::string texto(const Lido& l) {
        return QString("status %1, links %2, payables %3, movements %4, number %5")
            .arg(QString::fromLatin1(l.status)).arg(l.links).arg(l.pagar).arg(l.movimentos).arg(l.numero).toStdString();
    }
    std::string le(int cheque) {
        const QByteArray s = status(cheque).toLatin1();
        return texto({s.constData(), linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)), linhas("CTAPAG"),
                      linhas("CTAMOV"), valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt()});
    }
};

// Each status button after typing, then the form's "&Confirma", "C&ancelar" or close: the button's save stays.
TEST_F(ChequeUnidade, AStatusButtonSavesAtOnceWhateverEndsTheForm) {
    enum class Fim { Confirma, Cancela, Fecha };
    struct Caso {
        const char* nome;
        const char* baixa;     // ChequeBaixa
        const char* inicial;   // the cheque's stored status
        std::function<void(TFrmCheque&)> botao;
        Fim fim;
        Lido esperado;
    };
    const auto emite = [this](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
    };
    const auto recusa = [this](TFrmCheque& f) {
        messages.expectQuestion(false, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
    };
    const auto cancela = [this](TFrmCheque& f) {
        messages.expectQuestion(true, kCancela);
        ui::press(f.BtnEmitir_Cancela);
    };
    const auto susta = [this](TFrmCheque& f) {
        messages.expectQuestion(true, kSusta);
        ui::press(f.BtnSustado);
    };
    const auto compensa = [this](TFrmCheque& f) {
        compensacao(QDate(2026, 4, 15));
        ui::press(f.BtnCompensado);
    };
    const Caso casos[] = {
        {"issued, then Confirma", "1", "0", emite, Fim::Confirma, {"1", 2, 0, 2, 121}},
        {"issued, then Cancelar", "1", "0", emite, Fim::Cancela, {"1", 2, 0, 2, 121}},
        {"issued, then closed", "2", "0", emite, Fim::Fecha, {"1", 2, 2, 0, 121}},
        {"issue refused, then Cancelar", "1", "0", recusa, Fim::Cancela, {"0", 2, 2, 0, 120}},
        {"compensated, then Cancelar", "2", "1", compensa, Fim::Cancela, {"4", 2, 0, 2, 120}},
        {"cancelled, then closed", "1", "1", cancela, Fim::Fecha, {"2", 2, 2, 0, 120}},
        {"stopped, then Confirma", "1", "1", susta, Fim::Confirma, {"3", 2, 2, 0, 120}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CheqTitu", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 120 WHERE CodCtaInt = 1");
        criaTitulos();
        chequeBaixa(c.baixa);
        const int cheque = chequePronto({{"Status", c.inicial}, {"DtaEmissao", QDate(2026, 3, 28)}});
        edita(cheque, [&](TFrmCheque& f) {
            digita(f, QStringLiteral("PAGO A VISTA"));
            c.botao(f);
            // Refused, the cheque stays in edit in its own transaction; done, nothing is left open.
            const bool recusado = QLatin1String(c.esperado.status) == QLatin1String("0");
            EXPECT_EQ(sessao->DBConecDBVesk.InTransaction(), recusado);
            // What the screen shows is what another workstation reads already.
            EXPECT_EQ(f.DtsTabela.DataSet()->operator[]("Status").AsString(), c.esperado.status);
            EXPECT_EQ(le(cheque), texto(c.esperado));
            switch (c.fim) {
            case Fim::Confirma:
                ui::press(f.BtnOk);
                break;
            case Fim::Cancela:
                if (QLatin1String(c.esperado.status) == QLatin1String("0"))
                    messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
                break;
            case Fim::Fecha:
                f.Close();
                break;
            }
        });
        EXPECT_EQ(le(cheque), texto(c.esperado));
        if (QLatin1String(c.esperado.status) != QLatin1String("0")) {
            EXPECT_EQ(valor(QString("Historico FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toString(),
                      QStringLiteral("PAGO A VISTA"));
        }
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// Issued and confirmed, then reopened: still issued, the titles paid, and the next cheque proposes 122.
TEST_F(ChequeUnidade, ReopenedAfterTheIssueTheNextNumberMovesOn) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    edita(cheque, [&](TFrmCheque& f) {
        digita(f, u("x"));
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        ui::press(f.BtnOk);
    });
    edita(cheque, [&](TFrmCheque& f) {
        EXPECT_EQ(f.BtnEmitir_Cancela->text(), u("Cancelar Cheque"));
        EXPECT_FALSE(f.DBLookupCBContaBanco->isEnabled());
        f.Close();
    });
    EXPECT_EQ(linhas("CTAPAG"), 0);
    novo([&](TFrmCheque& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodCtaInt"].SetAsInteger(1);
        f.ContaBancoCloseUp();
        EXPECT_EQ(t["NroCheque"].AsString(), "122");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// The picker's "&Confirma" skips a title another issued cheque pays: the value and count are those of the
// titles it linked.
TEST_F(ChequeUnidade, TheValueIsWhatTheWrittenLinksPay) {
    const int outro = criaCheque(sessao->Banco(), 1, {{"Status", "1"}, {"NroCheque", "88"}});
    insere("CheqTitu", {{"CodChequeInt", outro}, {"CodDoctoInt", pagar2}});
    const int cheque = chequePronto();
    edita(cheque, [&](TFrmCheque& f) {
        modal.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
            EXPECT_EQ(static_cast<TFrmSelec_Titulos_Cheque&>(p).Quantidade(), 2);
            messages.expectInfo(u("SUPER, o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 88"));
            ui::press(static_cast<TFrmSelec_Titulos_Cheque&>(p).BtnOk);
        });
        f.LbSelecionarTitulosClick();
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(t["VlrCheque"].AsCurrency(), db::Currency::fromString("105,00"));
        EXPECT_EQ(t["TipoNominal"].AsString(), "1");
        EXPECT_EQ(f.LbQtdeTitulos->text(), u("Qtde. Títulos: 1"));
        EXPECT_EQ(f.LbVlrTotal->text(), u("Valor Total: 105,00"));
        EXPECT_TRUE(f.LbExtenso1->text().simplified().startsWith(u("CENTO E CINCO REAIS")))
            << f.LbExtenso1->text().toStdString();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor(QString("VlrCheque FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toDouble(), 105.0);
    EXPECT_EQ(linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)), 1);
}

// A number another cheque of the account has, by its digits and whatever its status, is refused at "&Confirma";
// another account's number, or a repeat stored before and left as it is, is not.
TEST_F(ChequeUnidade, AChequeNumberIsUsedOnceOnItsAccount) {
    criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"NroCheque", 0.0}});
    // Codes past those the register draws for new cheques.
    criaCheque(sessao->Banco(), 1, {{"CodChequeInt", 501}, {"NroCheque", "000.121"}, {"Status", "2"}});
    criaCheque(sessao->Banco(), 2, {{"CodChequeInt", 502}, {"NroCheque", "122"}});
    const QString repetido = u("SUPER, operação abortada. O Número do Cheque 121 já foi usado nesta Conta Bancária.");
    novo([&](TFrmCheque& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodCtaInt"].SetAsInteger(1);
        f.ContaBancoCloseUp();
        ASSERT_EQ(t["NroCheque"].AsString(), "121");
        messages.expectInfo(repetido);
        ui::press(f.BtnOk);
        EXPECT_EQ(t.State(), db::dsInsert);
        f.DBEdNroCheque->setFocus();
        f.DBEdNroCheque->selectAll();
        QTest::keyClicks(f.DBEdNroCheque, "122");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Cheques WHERE CodCtaInt = 1 AND NroCheque = '122'"), 1);
    // Two drafts stored with one number before: each can still be saved as it is, never moved onto another's.
    const int a = criaCheque(sessao->Banco(), 1, {{"NroCheque", "130"}});
    criaCheque(sessao->Banco(), 1, {{"NroCheque", "130"}});
    edita(a, [&](TFrmCheque& f) {
        digita(f, u("x"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor(QString("Historico FROM Cheques WHERE CodChequeInt = %1").arg(a)).toString(), "x");
    edita(a, [&](TFrmCheque& f) {
        digita(f, u("y"));
        f.DBEdNroCheque->setFocus();
        f.DBEdNroCheque->selectAll();
        QTest::keyClicks(f.DBEdNroCheque, "121");
        messages.expectInfo(repetido);
        ui::press(f.BtnOk);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(valor(QString("NroCheque FROM Cheques WHERE CodChequeInt = %1").arg(a)).toString(), "130");
}

// A payable a cheque not yet issued, or issued, pays cannot be deleted; the cheque is named. Cancelled, stopped
// and compensated cheques do not hold it.
TEST_F(ChequeUnidade, APayableALiveChequePaysStays) {
    struct Caso {
        const char* status;
        bool recusa;
    };
    for (const Caso c : {Caso{"0", true}, Caso{"1", true}, Caso{"2", false}, Caso{"3", false}, Caso{"4", false}}) {
        SCOPED_TRACE(c.status);
        const int titulo = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 77}});
        const int cheque = criaCheque(sessao->Banco(), 1, {{"Status", c.status}, {"NroCheque", "555"}});
        insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", titulo}});
        db::Table& t = sessao->Financeiro().TbCtaPag;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {titulo}));
        if (c.recusa) {
            messages.expectInfo(u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 555."));
            EXPECT_THROW(common::CadastroAcao(*sessao, 29, common::CadastroExcluir), ui::Abort);
        } else {
            common::CadastroAcao(*sessao, 29, common::CadastroExcluir);
        }
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(titulo)), c.recusa ? 1 : 0);
        EXPECT_EQ(linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)), 1);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// "Dados do Cheque" from a payable being edited: the payable is saved first (No leaves both as they were); the
// compensation there settles that payable, and its form, with nothing left to show, closes.
TEST_F(ChequeUnidade, TheChequeFromAPayableInEditSavesThePayableFirst) {
    chequeBaixa("2");
    const int cheque = chequePronto({{"Status", "1"}});
    const QString salvar = u("SUPER, antes de abrir o Cheque é necessário salvar (Gravar) as informações até o "
                             "momento. Deseja realmente prosseguir?");
    db::Table& pagar = sessao->Financeiro().TbCtaPag;
    pagar.Close();
    pagar.Open();
    ASSERT_TRUE(pagar.Locate("CodDoctoInt", {pagar1}));
    modal.expect("FrmCtaPag", [&](ui::Form& form) {
        auto& f = static_cast<TFrmCtaPag&>(form);
        auto* historico = f.findChild<QLineEdit*>("DBEdHistorico");
        ASSERT_NE(historico, nullptr);
        historico->setFocus();
        QTest::keyClicks(historico, "LUZ");
        emit f.DtsTabela.updateData();
        ASSERT_EQ(pagar.State(), db::dsEdit);
        messages.expectQuestion(false, salvar);
        EXPECT_FALSE(f.run([&] { f.LbDadosChequeClick(); }));
        EXPECT_EQ(pagar.State(), db::dsEdit);
        EXPECT_EQ(status(cheque), "1");
        messages.expectQuestion(true, salvar);
        modal.expect("FrmCheque", [&](ui::Form& c) {
            EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
            compensacao(QDate(2026, 4, 15));
            ui::press(static_cast<TFrmCheque&>(c).BtnCompensado);
            ui::press(static_cast<TFrmCheque&>(c).BtnOk);
        });
        EXPECT_TRUE(f.run([&] { f.LbDadosChequeClick(); }));
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    common::CadastroAcao(*sessao, 29, common::CadastroEditar);
    EXPECT_EQ(status(cheque), "4");
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(valor(QString("Historico FROM CTAMOV WHERE CodDoctoInt = %1").arg(pagar1)).toString(), "LUZ");
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_TRUE(SessaoLimpa(*sessao));
}

}  // namespace
