// Two workstations on one data folder at the same moment, each a whole session with its own cheque form. The
// second workstation ("B") is made to wait on a question between its checks and its save (a payable a third one
// holds); while it waits, the first ("A", the fixture's session) acts. A number is used once per account: the
// account's row is held from the number check to the save. A title another workstation's cheque paid meanwhile is
// never passed over.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "ChequeFixture.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace cheques;

const QString kContaPresa =
    u("SUPER, A T E N Ç Ã O. O sistema não conseguiu atualizar a Conta Bancária (Nro. Cheque), provavelmente existe "
      "outro usuário alterando esta conta. Aguarde um momento e tente novamente. Tenta novamente ?");

// The second workstation's boxes: scripted, and a question may first let the other workstation act (the user of
// this one is still reading it).
class MensagensEstacao : public ui::ScriptedMessages {
public:
    using ui::ScriptedMessages::ScriptedMessages;
    void antesDe(const QString& pergunta, std::function<void()> acao) { antes_[pergunta] = std::move(acao); }
    bool question(const QString& title, const QString& text) override {
        const auto a = antes_.find(text);
        if (a != antes_.end()) {
            const std::function<void()> acao = std::move(a->second);
            antes_.erase(a);
            acao();
        }
        return ScriptedMessages::question(title, text);
    }

private:
    std::map<QString, std::function<void()>> antes_;
};

class ChequeEstacoes : public Cheques {
protected:
    void SetUp() override {
        Cheques::SetUp();
        b = std::make_unique<common::Sessao>(contextoB, clock, folders, programa::Programa());
        b->TbUsuarioConect.Open();
        ASSERT_TRUE(b->TbUsuarioConect.Locate("Usuario", {"SUPER"}));
        finance::RegistraFormularios(b->Fabricas(), printing);
    }
    void TearDown() override {
        if (b && !HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*b));
        }
        b.reset();
        Cheques::TearDown();
    }
    // The second workstation's cheque register: a new cheque, or a stored one.
    void chequeB(int cheque, const std::function<void(TFrmCheque&)>& passo) {
        db::Table& t = b->Financeiro().TbCheques;
        t.Close();
        t.Open();
        if (cheque) {
            ASSERT_TRUE(t.Locate("CodChequeInt", {cheque}));
        }
        modalB.expect("FrmCheque", [&](ui::Form& f) { passo(static_cast<TFrmCheque&>(f)); });
        common::CadastroAcao(*b, 33, cheque ? common::CadastroEditar : common::CadastroNovo);
    }
    // A's cheque register on a new cheque: account 1 and its next number, the good-for dates.
    void novoA(const std::function<void(TFrmCheque&)>& passo) {
        novo([&](TFrmCheque& f) {
            db::DataSet& t = *f.DtsTabela.DataSet();
            t["CodCtaInt"].SetAsInteger(1);
            f.ContaBancoCloseUp();
            t["DtaEmissao"].SetAsDate(QDate(2026, 3, 28));
            t["DtaVencimento"].SetAsDate(QDate(2026, 3, 30));
            passo(f);
        });
    }
    static void digitaNumero(TFrmCheque& f, const QString& numero) {
        f.DBEdNroCheque->setFocus();
        f.DBEdNroCheque->selectAll();
        QTest::keyClicks(f.DBEdNroCheque, numero);
        emit f.DtsTabela.updateData();
    }
    // A payable held by a third workstation (its record lock) until `solta`.
    struct Presa {
        std::unique_ptr<db::Database> estacao;
        qint64 rid = 0;
        void solta() { estacao->releaseRow("CTAPAG", rid); }
    };
    Presa prende(int cod) {
        Presa p{db::Database::open({folders.dataFolder, sessao->Banco().schema(), "terceira"}),
                sessao->Banco().select(QString("select rowid from CTAPAG where CodDoctoInt = %1").arg(cod)).rows.first().first().toLongLong()};
        p.estacao->lockRow("CTAPAG", p.rid);
        return p;
    }

    MensagensEstacao mensagensB{&PrincFixture::fail};
    ui::ScriptedModal modalB{&PrincFixture::fail};
    ui::Context contextoB{mensagensB, &modalB};
    std::unique_ptr<common::Sessao> b;
};

// B issues a new cheque 121 on account 1 and, its number checked, waits on a payable a third workstation holds.
// Meanwhile A saves its own new cheque 121 ("&Confirma"), or issues it: A meets the account's lock and is asked to
// try again; refused, A's cheque stays as typed. B goes on and saves. A tries again: B's cheque is there, the number
// refused; A takes 122. One cheque 121 on the account.
TEST_F(ChequeEstacoes, TwoWorkstationsTakingOneNumberAtOnce) {
    enum class Acao { Confirma, Emite };
    for (const Acao acao : {Acao::Confirma, Acao::Emite}) {
        SCOPED_TRACE(acao == Acao::Confirma ? "A confirms" : "A issues");
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 120 WHERE CodCtaInt = 1");
        criaTitulos();
        const int pagar3 = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 13}, {"VlrTotal", 30.0},
                                                       {"DtaVencimento", QDate(2026, 4, 10)}});
        chequeBaixa("2");
        Presa presa = prende(pagar2);
        novoA([&](TFrmCheque& fa) {
            db::DataSet& ta = *fa.DtsTabela.DataSet();
            ASSERT_EQ(ta["NroCheque"].AsString(), "121");
            if (acao == Acao::Emite) {
                modal.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
                    auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
                    s.RadioTipoFiltro[1]->click();
                    s.EdNroDocto->setText("13");
                    s.FiltraTitulos();
                    s.AdicionaTodos();
                    ui::press(s.BtnOk);
                });
                fa.LbSelecionarTitulosClick();
            }
            // While B waits between its number check and its save, holding the account.
            mensagensB.antesDe(kTitulosPresos, [&] {
                if (acao == Acao::Confirma) {
                    messages.expectQuestion(true, kContaPresa);
                    messages.expectQuestion(false, kContaPresa);
                    ui::press(fa.BtnOk);
                } else {
                    messages.expectQuestion(true, kEmitido);
                    messages.expectQuestion(false, kContaPresa);
                    ui::press(fa.BtnEmitir_Cancela);
                }
                EXPECT_EQ(ta.State(), db::dsInsert);
                EXPECT_EQ(ta["Status"].AsString(), "0");
                EXPECT_EQ(ta["NroCheque"].AsString(), "121");
                EXPECT_EQ(fa.QryCheqTitu.RecordCount(), acao == Acao::Emite ? 1 : 0);
                EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121'"), 0);
                presa.solta();
            });
            mensagensB.expectQuestion(true, kEmitido);
            mensagensB.expectQuestion(true, kTitulosPresos);
            chequeB(0, [&](TFrmCheque& fb) {
                db::DataSet& tb = *fb.DtsTabela.DataSet();
                tb["CodCtaInt"].SetAsInteger(1);
                fb.ContaBancoCloseUp();
                ASSERT_EQ(tb["NroCheque"].AsString(), "121");
                tb["DtaEmissao"].SetAsDate(QDate(2026, 3, 28));
                tb["DtaVencimento"].SetAsDate(QDate(2026, 3, 30));
                modalB.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
                    auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
                    s.EdCodFor->setText("6");
                    s.EdCodForExit();
                    s.EdDtaInicial->setText("01/03/2026");
                    s.EdDtaFinal->setText("25/03/2026");
                    s.FiltraTitulos();
                    s.AdicionaTodos();
                    ui::press(s.BtnOk);
                });
                fb.LbSelecionarTitulosClick();
                ASSERT_EQ(fb.QryCheqTitu.RecordCount(), 2);
                ui::press(fb.BtnEmitir_Cancela);
                EXPECT_EQ(tb["Status"].AsString(), "1");
                ui::press(fb.BtnOk);
            });
            EXPECT_EQ(mensagensB.pending(), 0);
            // A tries again and reads B's cheque.
            messages.expectInfo(u("SUPER, operação abortada. O Número do Cheque 121 já foi usado nesta Conta Bancária."));
            ui::press(acao == Acao::Confirma ? fa.BtnOk : fa.BtnEmitir_Cancela);
            EXPECT_EQ(ta.State(), db::dsInsert);
            digitaNumero(fa, "122");
            if (acao == Acao::Emite) {
                messages.expectQuestion(true, kEmitido);
                ui::press(fa.BtnEmitir_Cancela);
            }
            ui::press(fa.BtnOk);
        });
        EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121'"), 1);
        EXPECT_EQ(linhas("Cheques WHERE NroCheque = '121' AND Status = '1' AND VlrCheque = 145"), 1);
        EXPECT_EQ(linhas(QString("Cheques WHERE NroCheque = '122' AND Status = '%1'")
                             .arg(acao == Acao::Emite ? "1" : "0")),
                  1);
        EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), acao == Acao::Emite ? 122 : 121);
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodPgto = 2 AND CodDoctoInt <> %1").arg(pagar3)), 2);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
        EXPECT_TRUE(SessaoLimpa(*b));
    }
}

// B issues cheque 121 over both payables and waits on the second, held by a third workstation. Meanwhile A issues
// cheque 130 (another account) over that second payable, which its issue settles. B goes on: the payable is gone,
// paid by A's cheque, and B's issue is refused naming it; nothing of B's button stays. Each payable paid once.
TEST_F(ChequeEstacoes, ATitleAnotherWorkstationsChequePaidMeanwhileRefusesTheIssue) {
    chequeBaixa("1");
    criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"NroCheque", 0.0}});
    const int chequeB121 = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    const int chequeA130 = criaCheque(sessao->Banco(), 2, {{"NroCheque", "130"}, {"VlrCheque", 40.0},
                                                             {"DtaVencimento", QDate(2026, 3, 29)}});
    insere("CheqTitu", {{"CodChequeInt", chequeA130}, {"CodDoctoInt", pagar2}});
    Presa presa = prende(pagar2);
    mensagensB.antesDe(kTitulosPresos, [&] {
        presa.solta();
        edita(chequeA130, [&](TFrmCheque& fa) {
            messages.expectQuestion(true, kEmitido);
            ui::press(fa.BtnEmitir_Cancela);
            ui::press(fa.BtnOk);
        });
        EXPECT_EQ(status(chequeA130), "1");
    });
    mensagensB.expectQuestion(true, kEmitido);
    mensagensB.expectQuestion(true, kTitulosPresos);
    mensagensB.expectInfo(u("SUPER, o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 130"));
    chequeB(chequeB121, [&](TFrmCheque& fb) {
        ui::press(fb.BtnEmitir_Cancela);
        EXPECT_EQ(fb.DtsTabela.DataSet()->operator[]("Status").AsString(), "0");
        fb.Close();
    });
    EXPECT_EQ(mensagensB.pending(), 0);
    EXPECT_EQ(status(chequeB121), "0");
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND CodPgto = 1").arg(pagar1)), 1);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(pagar2)), 1);
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
}

}  // namespace
