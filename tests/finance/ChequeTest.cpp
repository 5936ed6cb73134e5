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

#include "FinanceiroFixture.h"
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

using common::u;
using finance::TFrmCheque;
using finance::TFrmSelec_Titulos_Cheque;

// Stands in for the planning's date dialog in the cheque mode: writes DtaStatus and confirms, or gives up.
class DataCompensacao : public ui::Form, public common::DialogoNovDtaPlanej {
public:
    explicit DataCompensacao(ui::Context& c) : ui::Form(c, QStringLiteral("FrmNovDtaPlanej")) {}
    void Configura(const common::NovDtaPlanej& dados) override { dados_ = dados; }
    bool Confirmado() const override { return confirmado_; }
    void Responde(const QDate& data) {
        ASSERT_EQ(dados_.modo, common::ModoNovDtaPlanej::Cheque);
        ASSERT_NE(dados_.TbCheques, nullptr);
        if (data.isValid()) {
            (*dados_.TbCheques)["DtaStatus"].SetAsDate(data);
            confirmado_ = true;
        }
        SetModalResult(mrOk);
    }

private:
    common::NovDtaPlanej dados_;
    bool confirmado_ = false;
};

const QString kEmitido = u("SUPER, Cheque realmente Emitido?");
const QString kTitulosPresos =
    u("SUPER, A T E N Ç Ã O. O sistema não conseguiu atualizar os Títulos do Contas a Pagar, provavelmente existe "
      "outro usuário alterando algum registro. Aguarde um momento e tente novamente. Tenta novamente ?");

class Cheques : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"NroCheque", 120.0}});
        criaFornecedor(sessao->Banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}});
        pagar1 = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 11}, {"VlrTotal", 100.0}, {"VlrJuros", 5.0},
                                             {"CodPgto", 1}, {"CodCtaInt", 0}});
        pagar2 = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 12}, {"VlrTotal", 50.0}, {"VlrDesconto", 10.0},
                                             {"DtaVencimento", QDate(2026, 3, 25)}});
        insere("CtaPagOb", {{"CodDoctoInt", pagar1}, {"Obs", u("luz 'março'")}});
    }
    void chequeBaixa(const char* quando) {
        sessao->Banco().exec(QString("UPDATE psystem SET ChequeBaixa = '%1'").arg(quando));
        if (sessao->TbPSystem.Active())
            sessao->TbPSystem.Refresh();
    }
    void novo(const std::function<void(TFrmCheque&)>& passo) {
        modal.expect("FrmCheque", [&](ui::Form& f) { passo(static_cast<TFrmCheque&>(f)); });
        common::CadastroAcao(*sessao, 33, common::CadastroNovo);
    }
    void edita(int cheque, const std::function<void(TFrmCheque&)>& passo) {
        db::Table& t = sessao->Financeiro().TbCheques;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodChequeInt", {cheque}));
        modal.expect("FrmCheque", [&](ui::Form& f) { passo(static_cast<TFrmCheque&>(f)); });
        common::CadastroAcao(*sessao, 33, common::CadastroEditar);
    }
    // The picker: every open payable listed and added, confirmed.
    void escolheTodos(TFrmCheque& f) {
        modal.expect("FrmSelec_Titulos_Cheque", [](ui::Form& p) {
            auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
            s.FiltraTitulos();
            s.AdicionaTodos();
            ui::press(s.BtnOk);
        });
        f.LbSelecionarTitulosClick();
    }
    // A saved cheque "0" on account 1 paying both payables.
    int chequePronto(const construtores::Campos& campos = {}) {
        construtores::Campos c{{"NroCheque", "121"}, {"VlrCheque", 145.0}, {"TipoNominal", "2"}, {"Impresso", "1"},
                 {"DtaVencimento", QDate(2026, 3, 30)}};
        c.insert(campos);
        const int cheque = criaCheque(sessao->Banco(), 1, c);
        for (int cod : {pagar1, pagar2})
            insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", cod}});
        return cheque;
    }
    // The compensation's date dialog, answered with `data` (invalid: given up).
    void compensacao(QDate data) {
        sessao->Fabricas().Registra("FrmNovDtaPlanej", [this](common::Sessao&) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<DataCompensacao>(context);
        });
        modal.expect("FrmNovDtaPlanej", [data](ui::Form& d) { static_cast<DataCompensacao&>(d).Responde(data); });
    }
    QString status(int cheque) { return valor(QString("Status FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toString(); }

    int pagar1 = 0, pagar2 = 0;
};

// A new cheque proposes the account's next number; the picker links both payables: payee "Ao Banco", the net
// sum as value, the amount in words on two starred lines; all saved by "&Confirma".
TEST_F(Cheques, ANewChequeOverTwoPickedPayables) {
    novo([&](TFrmCheque& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Cheque - Incluindo Novo Registro"));
        EXPECT_EQ(t["Status"].AsString(), "0");
        EXPECT_EQ(t["TipoNominal"].AsString(), "1");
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
// last number moved to the cheque's; the title list then empty, only "Cancelar Cheque" and the two others on.
TEST_F(Cheques, IssuedUnderSettlementAtIssue) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"NroCheque", "000.121"}});
    edita(cheque, [&](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
        EXPECT_EQ(f.BtnEmitir_Cancela->text(), u("Cancelar Cheque"));
        EXPECT_TRUE(f.BtnCompensado->isEnabled());
        EXPECT_FALSE(f.LbSelecionarTitulos->isEnabled());
        EXPECT_EQ(f.QryCheqTitu.RecordCount(), 0);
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
