// The cheque register and its title picker through the register procedure: the face (next number, amount in
// words), the titles picked, the issue under each moment of settlement, the compensation through the date
// dialog, titles already paid by another cheque, rows held by another workstation (asked again, No undoes the
// button), and links left as they were when the cheque is given up.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "common/CadastroAcao.h"
#include "common/NovDtaPlanej.h"
#include "common/UCalend.h"
#include "platform/ui/MonthCalendar.h"
#include "finance/UCheque.h"
#include "finance/USelec_Titulos_Cheque.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"

namespace {

using namespace cheques;

// A new cheque proposes the account's next number; the picker links both payables: payee "Ao Banco", the net
// sum as value, the amount in words on two starred lines; all saved by "&Confirma".
TEST_F(Cheques, ANewChequeOverTwoPickedPayables) {
    novo([&](TFrmCheque& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Cheque - Incluindo Novo Registro"));
        EXPECT_EQ(t["Status"].AsString(), "0");
        EXPECT_EQ(t["TipoNominal"].AsString(), "1");
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdDtaCad")->text(), "10/03/2026");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        t["CodCtaInt"].SetAsInteger(1);
        f.ContaBancoCloseUp();
        EXPECT_EQ(t["NroCheque"].AsString(), "121");
        EXPECT_EQ(f.LbAgencia->text(), "0057");
        EXPECT_EQ(f.LbConta->text(), "12345-6");
        escolheTodos(f);
        EXPECT_EQ(t["TipoNominal"].AsString(), "2");
        EXPECT_EQ(t["VlrCheque"].AsCurrency(), db::Currency::fromString("145,00"));
        EXPECT_EQ(f.LbExtenso1->text().size(), 75);
        EXPECT_TRUE(f.LbExtenso1->text().simplified().startsWith(u("CENTO E QUARENTA E CINCO REAIS")))
            << f.LbExtenso1->text().toStdString();
        EXPECT_TRUE(f.LbExtenso2->text().endsWith('*'));
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
        // The linked titles' net values read as money; the compensation date has no caption of its own.
        for (f.QryCheqTitu.First(); !f.QryCheqTitu.Eof(); f.QryCheqTitu.Next())
            EXPECT_TRUE(QRegularExpression("^\\d+,\\d\\d$").match(f.QryCheqTitu["VLRLIQUIDO"].DisplayText()).hasMatch())
                << f.QryCheqTitu["VLRLIQUIDO"].DisplayText().toStdString();
        for (const QLabel* l : f.findChildren<QLabel*>())
            EXPECT_NE(l->text(), "DtaStatus");
        t["DtaEmissao"].SetAsDate(QDate(2026, 3, 28));
        t["DtaVencimento"].SetAsDate(QDate(2026, 3, 30));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121' AND Status = '0' AND VlrCheque = 145"), 1);
    EXPECT_EQ(linhas("CheqTitu"), 2);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// A new cheque issued before it was ever saved, then confirmed: the cheque, its links and the settlements stay.
TEST_F(Cheques, ANewChequeIssuedAtOnceIsKept) {
    chequeBaixa("1");
    novo([&](TFrmCheque& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        t["CodCtaInt"].SetAsInteger(1);
        f.ContaBancoCloseUp();
        escolheTodos(f);
        t["DtaEmissao"].SetAsDate(QDate(2026, 3, 28));
        t["DtaVencimento"].SetAsDate(QDate(2026, 3, 30));
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121' AND Status = '1'"), 1);
    EXPECT_EQ(linhas("CheqTitu"), 2);
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(linhas("CTAMOV"), 2);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Issued with ChequeBaixa "1": both payables settled on the good-for date, the note with them, the account's
// last number moved to the cheque's; the title list then shows them from the movements, only "Cancelar Cheque" and
// the two others on.
TEST_F(Cheques, IssuedUnderSettlementAtIssue) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"NroCheque", "000.121"}});
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        EXPECT_EQ(f.BtnEmitir_Cancela->text(), u("Cancelar Cheque"));
        EXPECT_TRUE(f.BtnCompensado->isEnabled());
        EXPECT_FALSE(f.LbSelecionarTitulos->isEnabled());
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
        f.Close();
    });
    EXPECT_EQ(status(cheque), "1");
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(linhas("CTAMOV WHERE DtaEfetiva = '2026-03-30' AND TipoOrigem = '2' AND Status = '1'"), 2);
    EXPECT_EQ(valor(QString("VlrEfetivo FROM CTAMOV WHERE CodDoctoInt = %1").arg(pagar1)).toDouble(), 105.0);
    EXPECT_EQ(valor(QString("CodPgto FROM CTAMOV WHERE CodDoctoInt = %1").arg(pagar1)).toInt(), 2);
    EXPECT_EQ(valor("Obs FROM CtaMovOb").toString(), u("luz 'março'"));
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 121);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Under "2" the titles wait (account and payment form set); "Sem Baixas" never settles; the compensation
// settles on its date, the list then read from the movements; a given-up date dialog leaves the cheque "1".
TEST_F(Cheques, CompensationSettlesOnItsDate) {
    chequeBaixa("2");
    const int cheque = chequePronto();
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2 AND CodCtaInt = 1"), 2);
        compensacao(QDate());
        ui::press(f.BtnCompensado);
        EXPECT_EQ(status(cheque), "1");
        EXPECT_TRUE(sessao->Financeiro().TbCheques["DtaStatus"].IsNull());
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        compensacao(QDate(2026, 4, 15));
        ui::press(f.BtnCompensado);
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
        EXPECT_FALSE(f.BtnEmitir_Cancela->isEnabled());
        f.Close();
    });
    EXPECT_EQ(status(cheque), "4");
    EXPECT_EQ(linhas("CTAPAG"), 0);
    EXPECT_EQ(linhas("CTAMOV WHERE DtaEfetiva = '2026-04-15'"), 2);
}

TEST_F(Cheques, AChequeWithoutSettlementsNeverSettles) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"Baixa", "1"}});
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        f.Close();
    });
    EXPECT_EQ(status(cheque), "1");
    EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 2);
    EXPECT_EQ(linhas("CTAMOV"), 0);
}

// A title another issued cheque pays is reported and the issue refused.
TEST_F(Cheques, ATitlePaidByAnotherChequeBlocksTheIssue) {
    const int outro = criaCheque(sessao->Banco(), 1, {{"Status", "1"}, {"NroCheque", "88"}});
    insere("CheqTitu", {{"CodChequeInt", outro}, {"CodDoctoInt", pagar2}});
    const int cheque = chequePronto();
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectInfo(u("SUPER, o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 88"));
        ui::press(f.BtnEmitir_Cancela);
        f.Close();
    });
    EXPECT_EQ(status(cheque), "0");
}

// A payable held by another workstation: asked again; Yes tries once more, No undoes the whole button: the
// other payable's account and payment form, the settlement and the status are all as before.
TEST_F(Cheques, APayableHeldElsewhereIsAskedAgainAndNoUndoesAll) {
    chequeBaixa("1");
    const int cheque = chequePronto();
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid =
        sessao->Banco().select(QString("select rowid from CTAPAG where CodDoctoInt = %1").arg(pagar2)).rows.first().first().toLongLong();
    outra->lockRow("CTAPAG", rid);
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        messages.expectQuestion(true, kTitulosPresos);
        messages.expectQuestion(false, kTitulosPresos);
        ui::press(f.BtnEmitir_Cancela);
        EXPECT_EQ(f.BtnEmitir_Cancela->text(), u("Cheque Emitido"));
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        f.Close();
    });
    EXPECT_EQ(status(cheque), "0");
    EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 0);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
}

// Links picked for a cheque that is then given up go with it: the stored links and value stay.
TEST_F(Cheques, PickedLinksGoWithACancelledCheque) {
    const int cheque = criaCheque(sessao->Banco(), 1, {{"VlrCheque", 105.0}, {"NroCheque", "130"}});
    insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", pagar1}});
    edita(cheque, [&](TFrmCheque& f) {
        escolheTodos(f);
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 2);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)), 1);
    EXPECT_EQ(valor(QString("VlrCheque FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toDouble(), 105.0);
}

// The picker's filters: dates the wrong way round, a number that is no whole number (bound, never spliced),
// supplier and number together; the same title added twice stays once.
TEST_F(Cheques, ThePickerFilters) {
    const int cheque = criaCheque(sessao->Banco(), 1);
    edita(cheque, [&](TFrmCheque& f) {
        modal.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
            auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
            s.EdDtaInicial->setText("30/03/2026");
            s.EdDtaFinal->setText("01/03/2026");
            messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
            EXPECT_FALSE(s.run([&] { s.FiltraTitulos(); }));
            s.RadioTipoFiltro[1]->click();
            s.EdNroDocto->setText("12' OR 1=1");
            messages.expectInfo(u("SUPER, código não encontrado. Favor digitar novamente!"));
            EXPECT_FALSE(s.run([&] { s.FiltraTitulos(); }));
            s.EdCodFor->setText("6");
            s.EdCodForExit();
            s.EdNroDocto->setText("12");
            s.FiltraTitulos();
            EXPECT_EQ(s.QryTitulos.RecordCount(), 1);
            s.AdicionaTodos();
            s.AdicionaTodos();
            EXPECT_EQ(s.CdsCheqTitu.RecordCount(), 1);
            EXPECT_EQ(s.Quantidade(), 1);
            EXPECT_EQ(s.Total(), db::Currency(40));
            ui::press(s.BtnOk);
        });
        f.LbSelecionarTitulosClick();
        EXPECT_EQ(f.DtsTabela.DataSet()->operator[]("TipoNominal").AsString(), "1");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas(QString("CheqTitu WHERE CodChequeInt = %1 AND CodDoctoInt = %2").arg(cheque).arg(pagar2)), 1);
}

// "Calend" beside the picker's dates: today on an empty box, the box's own date otherwise, the chosen date
// written back; a number filter closes them.
TEST_F(Cheques, ThePickerDatesHaveTheirCalendar) {
    const int cheque = criaCheque(sessao->Banco(), 1);
    edita(cheque, [&](TFrmCheque& f) {
        modal.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
            auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
            // The boxes hold a whole date (they showed three of its characters).
            for (const QLineEdit* e : {static_cast<QLineEdit*>(s.EdDtaInicial), static_cast<QLineEdit*>(s.EdDtaFinal)})
                EXPECT_GE(e->minimumWidth(), e->fontMetrics().horizontalAdvance("31/12/2026")) << e->minimumWidth();
            QDate aberta;
            const auto escolhe = [&](QPushButton* calend, const QString& legenda, QDate data) {
                modal.expect("FrmCalend", [&, data](ui::Form& c) {
                    auto& d = static_cast<common::TFrmCalend&>(c);
                    EXPECT_TRUE(c.Caption().endsWith(legenda)) << c.Caption().toStdString();
                    aberta = d.Calendar1->selectedDate();
                    d.Calendar1->setSelectedDate(data);
                    ui::press(d.BtnOk);
                });
                ui::press(calend);
            };
            escolhe(s.BtnDtaInicial, u("Inicial"), QDate(2026, 3, 2));
            EXPECT_EQ(aberta, QDate(2026, 3, 10));
            EXPECT_EQ(s.EdDtaInicial->text(), "02/03/2026");
            s.EdDtaFinal->setText("25/03/2026");
            escolhe(s.BtnDtaFinal, u("Final"), QDate(2026, 3, 31));
            EXPECT_EQ(aberta, QDate(2026, 3, 25));
            EXPECT_EQ(s.EdDtaFinal->text(), "31/03/2026");
            s.RadioTipoFiltro[2]->click();
            EXPECT_FALSE(s.BtnDtaInicial->isEnabled());
            EXPECT_FALSE(s.BtnDtaFinal->isEnabled());
            s.RadioTipoFiltro[0]->click();
            EXPECT_TRUE(s.BtnDtaInicial->isEnabled());
            ui::press(s.BtnCancelar);
        });
        f.LbSelecionarTitulosClick();
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
