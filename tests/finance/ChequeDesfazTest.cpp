// A status button given up half-way undoes only what it did: a cancelled compensation date, a "Não" to a title
// held elsewhere, a refusal of the engine. What the user typed (complement, note) and picked (titles, value) stays
// on screen and pending, and "&Confirma" then saves it as it stands. A second connection reads the outcome.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"

namespace {

using namespace cheques;

class ChequeDesfaz : public Cheques {
protected:
    // Typed as the user types: the complement and the note.
    static void digita(TFrmCheque& f, const QString& complemento, const QString& nota) {
        auto* historico = f.findChild<QLineEdit*>("DBEdHistorico");
        ASSERT_NE(historico, nullptr);
        historico->setFocus();
        QTest::keyClicks(historico, complemento);
        f.DBMemoObs->setFocus();
        QTest::keyClicks(f.DBMemoObs, nota);
        historico->setFocus();
        emit f.DtsTabela.updateData();
        emit f.DtsCheqObs.updateData();
    }
    // What the screen shows and holds after the button was given up.
    static void mantido(TFrmCheque& f, const char* status, const QString& complemento, const QString& nota) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(t["Status"].AsString(), status);
        EXPECT_NE(t.State(), db::dsBrowse);
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdHistorico")->text(), complemento);
        EXPECT_EQ(f.DBMemoObs->toPlainText(), nota);
        EXPECT_NE(f.TbCheqObs.State(), db::dsBrowse);
    }
    // The payable held by another workstation: its record lock.
    std::unique_ptr<db::Database> prendePagar(int cod) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        outra->lockRow("CTAPAG", sessao->Banco()
                                     .select(QString("select rowid from CTAPAG where CodDoctoInt = %1").arg(cod))
                                     .rows.first()
                                     .first()
                                     .toLongLong());
        return outra;
    }
    QVariant doCheque(const char* campo, int cheque) {
        return valor(QString("%1 FROM Cheques WHERE CodChequeInt = %2").arg(campo).arg(cheque));
    }
};

// On an issued cheque, a complement and a note typed, then "Cheque Compensado" given up: the date dialog cancelled,
// or the date given and a payable held elsewhere answered "Não". The cheque stays "Emitido" with no compensation
// date, the typing on screen and pending; "&Confirma" saves the typing, still issued, nothing settled.
TEST_F(ChequeDesfaz, AGivenUpCompensationKeepsWhatWasTyped) {
    struct Caso {
        const char* nome;
        QDate data;  // invalid: the date dialog cancelled
        bool presa;  // a payable held by another workstation
    };
    for (const Caso& c : {Caso{"date dialog cancelled", QDate(), false},
                          Caso{"a payable held, retry refused", QDate(2026, 4, 15), true}}) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        criaTitulos();
        chequeBaixa("2");
        const int cheque = chequePronto({{"Status", "1"}, {"DtaEmissao", QDate(2026, 3, 28)}});
        std::unique_ptr<db::Database> outra = c.presa ? prendePagar(pagar2) : nullptr;
        edita(cheque, [&](TFrmCheque& f) {
            digita(f, "PAGO A VISTA", u("entregue na portaria"));
            compensacao(c.data);
            if (c.presa)
                messages.expectQuestion(false, kTitulosPresos);
            ui::press(f.BtnCompensado);
            mantido(f, "1", "PAGO A VISTA", u("entregue na portaria"));
            EXPECT_TRUE(f.DtsTabela.DataSet()->operator[]("DtaStatus").IsNull());
            EXPECT_EQ(f.BtnCompensado->isEnabled(), true);
            // Nothing of the button reached the data; the typing is not saved yet.
            EXPECT_EQ(status(cheque), "1");
            EXPECT_TRUE(doCheque("Historico", cheque).isNull());
            EXPECT_EQ(linhas("CTAMOV"), 0);
            EXPECT_EQ(linhas("CTAPAG"), 2);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(status(cheque), "1");
        EXPECT_TRUE(doCheque("DtaStatus", cheque).isNull());
        EXPECT_EQ(doCheque("Historico", cheque).toString(), "PAGO A VISTA");
        EXPECT_EQ(valor(QString("Obs FROM CheqObs WHERE CodChequeInt = %1").arg(cheque)).toString(),
                  u("entregue na portaria"));
        EXPECT_EQ(linhas("CTAPAG"), 2);
        EXPECT_EQ(linhas("CTAMOV"), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// Titles picked for a draft, new or stored, then "Cheque Emitido" > "Sim" while a payable is held by another
// workstation: "Não" to "Tenta novamente ?" leaves the cheque as it was before the button, its titles listed and
// its value shown, pending; "&Confirma" saves it "Não Emitido" with its links and value.
TEST_F(ChequeDesfaz, ARefusedRetryKeepsWhatWasPicked) {
    for (const bool nova : {true, false}) {
        SCOPED_TRACE(nova ? "new cheque" : "stored draft");
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        criaTitulos();
        chequeBaixa("1");
        std::unique_ptr<db::Database> outra = prendePagar(pagar2);
        const auto passo = [&](TFrmCheque& f) {
            db::DataSet& t = *f.DtsTabela.DataSet();
            if (nova) {
                t["CodCtaInt"].SetAsInteger(1);
                f.ContaBancoCloseUp();
                t["DtaEmissao"].SetAsDate(QDate(2026, 3, 28));
                t["DtaVencimento"].SetAsDate(QDate(2026, 3, 30));
            }
            escolheTodos(f);
            digita(f, "LUZ", u("duas contas"));
            messages.expectQuestion(true, kEmitido);
            messages.expectQuestion(false, kTitulosPresos);
            ui::press(f.BtnEmitir_Cancela);
            mantido(f, "0", "LUZ", u("duas contas"));
            EXPECT_EQ(t["NroCheque"].AsString(), "121");
            EXPECT_EQ(f.DBEdVlrCheque->text(), "145,00");
            EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
            EXPECT_EQ(f.LbQtdeTitulos->text(), u("Qtde. Títulos: 2"));
            EXPECT_EQ(f.LbVlrTotal->text(), u("Valor Total: 145,00"));
            EXPECT_EQ(f.BtnEmitir_Cancela->text(), u("Cheque Emitido"));
            EXPECT_TRUE(f.LbSelecionarTitulos->isEnabled());
            EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 0);
            ui::press(f.BtnOk);
        };
        if (nova) {
            novo(passo);
        } else {
            const int cheque = criaCheque(sessao->Banco(), 1, {{"NroCheque", "121"}, {"DtaEmissao", QDate(2026, 3, 28)},
                                                                {"DtaVencimento", QDate(2026, 3, 30)}});
            edita(cheque, passo);
        }
        EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121' AND Status = '0' AND VlrCheque = 145 AND Historico = 'LUZ'"),
                  1);
        EXPECT_EQ(linhas("CheqTitu"), 2);
        // What the given-up issue counted for the first title went with it.
        EXPECT_EQ(linhas("CheqTitu WHERE VlrLiquido IS NOT NULL"), 0);
        EXPECT_EQ(valor("Obs FROM CheqObs").toString(), u("duas contas"));
        EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 1"), 2);
        EXPECT_EQ(linhas("CTAMOV"), 0);
        EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// A write the engine refuses for another reason than a row held elsewhere (here a movement already carrying the
// title's internal number) is not asked about again, as if another user held it: the button ends with the engine's
// message, nothing of it is written, and the typing stays.
TEST_F(ChequeDesfaz, ARefusalThatIsNoLockEndsTheButtonWithTheEnginesMessage) {
    chequeBaixa("1");
    criaMovimento(sessao->Banco(), {{"CodDoctoInt", pagar2}, {"CodCliFor", 6}, {"CodDocto", 99}});
    const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    edita(cheque, [&](TFrmCheque& f) {
        digita(f, "LUZ", u("nota"));
        messages.expectQuestion(true, kEmitido);
        messages.expectError();
        ui::press(f.BtnEmitir_Cancela);
        ASSERT_FALSE(messages.boxes().isEmpty());
        const QString engine = messages.boxes().last().text;
        EXPECT_FALSE(engine.isEmpty());
        EXPECT_FALSE(engine.contains(u("Tenta novamente"))) << engine.toStdString();
        mantido(f, "0", "LUZ", u("nota"));
        EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 0);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(status(cheque), "0");
    EXPECT_EQ(linhas("CTAPAG"), 2);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

}  // namespace
