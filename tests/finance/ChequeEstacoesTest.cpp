// Two workstations on one data folder at the same moment, each a whole session with its own cheque form. The
// second workstation ("B") is made to wait on a question between its checks and its save (a payable a third one
// holds); while it waits, the first ("A", the fixture's session) acts. A number is used once per account: the
// account's row is held from the number check to the save. A title another workstation's cheque paid meanwhile is
// never passed over. A cheque pays what it says: a title's value changed after the pick refuses the issue, and
// the titles an issue compared are its own until it commits.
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
#include "SegundaEstacao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace cheques;

const QString kContaPresa =
    u("SUPER, A T E N Ç Ã O. O sistema não conseguiu atualizar a Conta Bancária (Nro. Cheque), provavelmente existe "
      "outro usuário alterando esta conta. Aguarde um momento e tente novamente. Tenta novamente ?");

class ChequeEstacoes : public ComSegundaEstacao<Cheques> {
protected:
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
    // B's "Cheque Emitido" on a stored cheque: confirmed, asked again over a held title (Yes), then refused with
    // `recusa`; the cheque stays not issued and B's form is closed.
    void emissaoRecusadaEmB(int cheque, const QString& recusa) {
        mensagensB.expectQuestion(true, kEmitido);
        mensagensB.expectQuestion(true, kTitulosPresos);
        mensagensB.expectInfo(recusa);
        chequeB(cheque, [&](TFrmCheque& fb) {
            ui::press(fb.BtnEmitir_Cancela);
            EXPECT_EQ(fb.DtsTabela.DataSet()->operator[]("Status").AsString(), "0");
            fb.Close();
        });
        EXPECT_EQ(mensagensB.pending(), 0);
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
    static void digitaNumero(TFrmCheque& f, const QString& numero) { digitaEm(f, "DBEdNroCheque", numero); }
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
    emissaoRecusadaEmB(chequeB121, u("SUPER, o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 130"));
    EXPECT_EQ(status(chequeB121), "0");
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND CodPgto = 1").arg(pagar1)), 1);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(pagar2)), 1);
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
}

// A cheque over both payables is picked (145,00), then the second payable's value goes from 50,00 to 90,00 (net
// 80,00) before the issue: here, in Contas a Pagar, with the cheque saved as a draft; or on workstation B while
// A's cheque form is still open. "Cheque Emitido" refuses with both amounts, the list showing the titles as they
// now are, and writes nothing. Picked again, the cheque says 185,00 and its issue pays that, at the issue or at
// the compensation. Before, the issue took the 145,00 cheque and booked 185,00 paid.
TEST_F(ChequeEstacoes, AValueChangedAfterThePickRefusesTheIssueUntilPickedAgain) {
    struct Caso {
        const char* nome;
        bool outraEstacao;
        const char* baixa;  // ChequeBaixa
    };
    const Caso casos[] = {
        {"changed here, the draft saved", false, "1"},
        {"changed on another workstation between the pick and the issue", true, "1"},
        {"changed on another workstation, settled at the compensation", true, "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 120 WHERE CodCtaInt = 1");
        criaTitulos();
        chequeBaixa(c.baixa);
        // The payable's value as a clerk changes it in Contas a Pagar, on workstation A or B.
        const auto mudaValor = [&](common::Sessao& estacao, ui::ScriptedModal& modais) {
            abrePagarEm(estacao, modais, pagar2, [&](TFrmCtaPag& f) {
                digitaEm(f, "DBEdVlrTotal", "90,00");
                ui::press(f.BtnOk);
            });
            ASSERT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 90").arg(pagar2)), 1);
        };
        // The issue refused, nothing written; picked again and issued.
        const auto emite = [&](TFrmCheque& fa) {
            db::DataSet& ta = *fa.DtsTabela.DataSet();
            messages.expectInfo(valorChequeDiferente("145,00", "185,00"));
            ui::press(fa.BtnEmitir_Cancela);
            EXPECT_EQ(ta["Status"].AsString(), "0");
            EXPECT_EQ(fa.LbVlrTotal->text(), u("Valor Total: 145,00"));
            QStringList lista;
            for (fa.QryCheqTitu.First(); !fa.QryCheqTitu.Eof(); fa.QryCheqTitu.Next())
                lista << fa.QryCheqTitu["VLRLIQUIDO"].DisplayText();
            EXPECT_EQ(lista.join(" | "), u("105,00 | 80,00"));
            EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 0);
            EXPECT_EQ(linhas("CTAMOV"), 0);
            EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
            modal.expect("FrmSelec_Titulos_Cheque", [](ui::Form& p) {
                auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
                EXPECT_EQ(s.LbVlrTotalCheque->text(), u("185,00"));
                ui::press(s.BtnOk);
            });
            fa.LbSelecionarTitulosClick();
            EXPECT_EQ(fa.LbVlrTotal->text(), u("Valor Total: 185,00"));
            messages.expectQuestion(true, kEmitido);
            ui::press(fa.BtnEmitir_Cancela);
            EXPECT_EQ(ta["Status"].AsString(), "1");
            ui::press(fa.BtnOk);
        };
        int cheque = 0;
        novoA([&](TFrmCheque& fa) {
            escolheTodos(fa);
            ASSERT_EQ(fa.LbVlrTotal->text(), u("Valor Total: 145,00"));
            cheque = fa.DtsTabela.DataSet()->operator[]("CodChequeInt").AsInteger();
            if (c.outraEstacao) {
                mudaValor(*b, modalB);
                emite(fa);
            } else {
                ui::press(fa.BtnOk);
            }
        });
        if (!c.outraEstacao) {
            mudaValor(*sessao, modal);
            edita(cheque, emite);
        }
        if (QLatin1String(c.baixa) == QLatin1String("2")) {
            EXPECT_EQ(linhas("CTAMOV"), 0);
            compensa(cheque);
        }
        EXPECT_EQ(linhas(QString("Cheques WHERE CodChequeInt = %1 AND VlrCheque = 185").arg(cheque)), 1);
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = 105").arg(pagar1)), 1);
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = 80").arg(pagar2)), 1);
        edita(cheque, [&](TFrmCheque& f) {
            EXPECT_EQ(f.LbVlrTotal->text(), u("Valor Total: 185,00"));
            f.Close();
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
        EXPECT_TRUE(SessaoLimpa(*b));
    }
}

// A, in Contas a Pagar, is changing the second payable's value (50,00 to 90,00) when B issues cheque 121 over both
// (145,00): B's checks pass (A has not saved), and B's issue waits on the row A holds. A saves; B tries again and,
// reading the title under its lock, refuses: the cheque's value is no longer the titles' total. Nothing of B's
// issue stays, what it counted for the first title neither. Before, B's issue booked 185,00 paid by a cheque of 145,00.
TEST_F(ChequeEstacoes, AValueChangedWhileTheIssueWaitsIsComparedUnderTheLock) {
    chequeBaixa("1");
    const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    abrePagar(pagar2, [&](TFrmCtaPag& fa) {
        digitaEm(fa, "DBEdVlrTotal", "90,00");
        ASSERT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsEdit);
        mensagensB.antesDe(kTitulosPresos, [&] { ui::press(fa.BtnOk); });
        emissaoRecusadaEmB(cheque, valorChequeDiferente("145,00", "185,00"));
    });
    EXPECT_EQ(status(cheque), "0");
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 90").arg(pagar2)), 1);
    EXPECT_EQ(linhas("CTAPAG WHERE CodPgto = 2"), 0);
    EXPECT_EQ(linhas("CheqTitu WHERE VlrLiquido IS NOT NULL"), 0);
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_EQ(valor("NroCheque FROM CtaBanco WHERE CodCtaInt = 1").toInt(), 120);
    EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
    EXPECT_TRUE(SessaoLimpa(*sessao));
}

// B issues cheque 121 over both payables, the first already on the cheque's account and paid by cheque (so the
// issue's write leaves it as it was), and waits on the second, held by a third workstation. Meanwhile A, in Contas
// a Pagar, starts changing the first payable's value: the row is the issue's until it commits, and A is told it
// is held. Issued (settling at the compensation), the value cannot change either: A is refused naming the
// cheque. The compensation books what the cheque says. Before, a row the issue left unchanged was let go at once,
// and A's change went through under the issued cheque.
TEST_F(ChequeEstacoes, TheTitlesAnIssueComparedAreItsOwnUntilItCommits) {
    chequeBaixa("2");
    sessao->Banco().exec(QString("UPDATE CTAPAG SET CodCtaInt = 1, CodPgto = 2 WHERE CodDoctoInt = %1").arg(pagar1));
    const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
    Presa presa = prende(pagar2);
    mensagensB.antesDe(kTitulosPresos, [&] {
        abrePagar(pagar1, [&](TFrmCtaPag& fa) {
            messages.expectError();
            digitaEm(fa, "DBEdVlrTotal", "9");
            EXPECT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsBrowse);
            fa.Close();
        });
        presa.solta();
    });
    mensagensB.expectQuestion(true, kEmitido);
    mensagensB.expectQuestion(true, kTitulosPresos);
    chequeB(cheque, [&](TFrmCheque& fb) {
        ui::press(fb.BtnEmitir_Cancela);
        EXPECT_EQ(fb.DtsTabela.DataSet()->operator[]("Status").AsString(), "1");
        ui::press(fb.BtnOk);
    });
    EXPECT_EQ(mensagensB.pending(), 0);
    ASSERT_EQ(status(cheque), "1");
    abrePagar(pagar1, [&](TFrmCtaPag& fa) {
        digitaEm(fa, "DBEdVlrTotal", "140,00");
        messages.expectInfo(u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 121."));
        ui::press(fa.BtnOk);
        messages.expectQuestion(true);
        ui::press(fa.BtnCancelar);
    });
    EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 100").arg(pagar1)), 1);
    compensa(cheque);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = 105").arg(pagar1)), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND VlrEfetivo = 40").arg(pagar2)), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_TRUE(SessaoLimpa(*sessao));
}

// A cheque form left open on workstation B while A, through its own cheque register, issues, cancels or compensates
// the same cheque; then B presses what its form still offers. Each press acts on the cheque its form shows: changed
// since, it is refused naming the cheque as it is now, nothing of B's is written, and the form shows the cheque as
// it is. Before, B's press ran whatever the status had become: the cancelled cheque settled its titles, the
// compensated one was cancelled with its titles settled, a press meant to issue asked to cancel, and a stale draft
// rewrote an issued cheque's links and value. Each row also with A changing nothing: B's press goes through.
TEST_F(ChequeEstacoes, AFormLeftOpenNeverActsOnWhatItLastShowed) {
    enum class Acao { Nada, Emite, Cancela, Compensa, CancelaEEmiteOutroCompensado, TrocaTitulo };
    enum class Botao { Emite, Cancela, Compensa, Link, Seleciona, Numero };
    struct Caso {
        const char* nome;
        const char* mostrado;  // the cheque's status as B's form opens
        Acao a;
        Botao botao;
        const char* agora;  // the status A left, as B's refusal names it; null: B's press goes through
        const char* final;  // the cheque's status at the end
        int baixados;       // titles settled in the end
    };
    const Caso casos[] = {
        {"issued; A cancels; B compensates", "1", Acao::Cancela, Botao::Compensa, "Cancelado", "2", 0},
        {"issued; A compensates; B cancels", "1", Acao::Compensa, Botao::Cancela, "Compensado", "4", 2},
        {"issued; A cancels, issues 122 over its titles and compensates it; B compensates", "1",
         Acao::CancelaEEmiteOutroCompensado, Botao::Compensa, "Cancelado", "2", 2},
        {"draft; A issues; B issues", "0", Acao::Emite, Botao::Emite, "Emitido", "1", 0},
        {"draft; A issues; B presses Selecionar Títulos", "0", Acao::Emite, Botao::Link, "Emitido", "1", 0},
        {"draft; B's picker open; A issues; B picks one title", "0", Acao::Emite, Botao::Seleciona, "Emitido", "1", 0},
        {"draft; A issues; B types a number and confirms", "0", Acao::Emite, Botao::Numero, "Emitido", "1", 0},
        {"issued; nothing changed; B compensates", "1", Acao::Nada, Botao::Compensa, nullptr, "4", 2},
        {"issued; nothing changed; B cancels", "1", Acao::Nada, Botao::Cancela, nullptr, "2", 0},
        {"draft; A swaps title 12 for 13 of the same value; B issues", "0", Acao::TrocaTitulo, Botao::Emite, nullptr,
         "0", 0},
        {"draft; nothing changed; B issues", "0", Acao::Nada, Botao::Emite, nullptr, "1", 0},
        {"draft; nothing changed; B picks one title again", "0", Acao::Nada, Botao::Seleciona, nullptr, "0", 0},
    };
    chequeBaixa("2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 121 WHERE CodCtaInt = 1");
        criaTitulos();
        const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}, {"Status", c.mostrado}});
        // A's draft 122 over the same titles, for the row that issues it once 121 is cancelled.
        const int outro = c.a == Acao::CancelaEEmiteOutroCompensado
                              ? chequePronto({{"NroCheque", "122"}, {"DtaEmissao", QDate(2026, 3, 28)}})
                              : 0;
        if (QLatin1String(c.mostrado) == QLatin1String("1"))
            sessao->Banco().exec(QString("UPDATE CTAPAG SET CodCtaInt = 1, CodPgto = 2"));
        // A, through its cheque register, while B's form shows the cheque.
        const auto acaoA = [&] {
            switch (c.a) {
            case Acao::Nada:
                break;
            case Acao::Emite:
                edita(cheque, [&](TFrmCheque& fa) {
                    messages.expectQuestion(true, kEmitido);
                    ui::press(fa.BtnEmitir_Cancela);
                    ui::press(fa.BtnOk);
                });
                break;
            case Acao::Cancela:
            case Acao::CancelaEEmiteOutroCompensado:
                edita(cheque, [&](TFrmCheque& fa) {
                    messages.expectQuestion(true, kCancela);
                    ui::press(fa.BtnEmitir_Cancela);
                    ui::press(fa.BtnOk);
                });
                if (c.a == Acao::CancelaEEmiteOutroCompensado) {
                    edita(outro, [&](TFrmCheque& fa) {
                        messages.expectQuestion(true, kEmitido);
                        ui::press(fa.BtnEmitir_Cancela);
                        ui::press(fa.BtnOk);
                    });
                    compensa(outro);
                }
                break;
            case Acao::Compensa:
                compensa(cheque);
                break;
            case Acao::TrocaTitulo:
                // Another payable of the same net value (40,00): the draft says the same amount over other titles.
                criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 13}, {"VlrTotal", 40.0}});
                edita(cheque, [&](TFrmCheque& fa) {
                    modal.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
                        auto& sel = static_cast<TFrmSelec_Titulos_Cheque&>(p);
                        ASSERT_TRUE(sel.CdsCheqTitu.Locate("CODDOCTOINT", {pagar2}));
                        sel.RemoveTitulo();
                        sel.RadioTipoFiltro[1]->click();
                        sel.EdNroDocto->setText("13");
                        sel.FiltraTitulos();
                        sel.AdicionaTodos();
                        ui::press(sel.BtnOk);
                    });
                    fa.LbSelecionarTitulosClick();
                    ASSERT_EQ(fa.LbVlrTotal->text(), u("Valor Total: 145,00"));
                    ui::press(fa.BtnOk);
                });
                break;
            }
        };
        const QString recusa =
            c.a == Acao::TrocaTitulo
                ? u("SUPER, operação abortada. Os Títulos do Cheque 121 foram alterados em outra estação: confira-os "
                    "como estão agora.")
            : c.agora ? u("SUPER, operação abortada. O Cheque 121 foi alterado em outra estação: agora está \"%1\", no "
                          "valor de R$ 145,00.")
                            .arg(u(c.agora))
                      : QString();
        chequeB(cheque, [&](TFrmCheque& fb) {
            db::DataSet& tb = *fb.DtsTabela.DataSet();
            ASSERT_EQ(tb["Status"].AsString(), c.mostrado);
            // The picker is refused as it confirms, the cheque held: A acts while it is open.
            if (c.botao != Botao::Seleciona)
                acaoA();
            // Titles swapped on a draft are found as the issue holds them, after its question.
            if (c.a == Acao::TrocaTitulo)
                mensagensB.expectQuestion(true, kEmitido);
            if (!recusa.isEmpty())
                mensagensB.expectInfo(recusa);
            switch (c.botao) {
            case Botao::Emite:
                if (recusa.isEmpty())
                    mensagensB.expectQuestion(true, kEmitido);
                ui::press(fb.BtnEmitir_Cancela);
                break;
            case Botao::Cancela:
                ASSERT_EQ(fb.BtnEmitir_Cancela->text(), u("Cancelar Cheque"));
                if (recusa.isEmpty())
                    mensagensB.expectQuestion(true, kCancela);
                ui::press(fb.BtnEmitir_Cancela);
                break;
            case Botao::Compensa:
                if (recusa.isEmpty()) {
                    b->Fabricas().Registra("FrmNovDtaPlanej", [this](common::Sessao&) -> std::unique_ptr<ui::Form> {
                        return ui::Form::create<DataCompensacao>(contextoB);
                    });
                    modalB.expect("FrmNovDtaPlanej",
                                  [](ui::Form& d) { static_cast<DataCompensacao&>(d).Responde(QDate(2026, 4, 15)); });
                }
                ui::press(fb.BtnCompensado);
                break;
            case Botao::Link:
                ASSERT_TRUE(fb.LbSelecionarTitulos->isEnabled());
                emit fb.LbSelecionarTitulos->clicked();
                break;
            case Botao::Seleciona:
                ASSERT_TRUE(fb.LbSelecionarTitulos->isEnabled());
                modalB.expect("FrmSelec_Titulos_Cheque", [&](ui::Form& p) {
                    auto& sel = static_cast<TFrmSelec_Titulos_Cheque&>(p);
                    acaoA();
                    sel.CdsCheqTitu.Last();
                    sel.RemoveTitulo();
                    ui::press(sel.BtnOk);
                    EXPECT_NE(sel.ModalResult(), ui::Form::mrNone);
                });
                emit fb.LbSelecionarTitulos->clicked();
                break;
            case Botao::Numero:
                digitaEm(fb, "DBEdNroCheque", "125");
                ui::press(fb.BtnOk);
                break;
            }
            if (!recusa.isEmpty()) {
                // B's form shows the cheque as it is now, with what that status offers.
                EXPECT_EQ(tb.State(), db::dsBrowse);
                EXPECT_EQ(tb["Status"].AsString(), c.final);
                EXPECT_EQ(fb.BtnEmitir_Cancela->isEnabled(), QLatin1String(c.final) <= QLatin1String("1"));
                EXPECT_EQ(fb.LbSelecionarTitulos->isEnabled(), QLatin1String(c.final) == QLatin1String("0"));
            }
            if (fb.ModalResult() == ui::Form::mrNone)
                ui::press(tb.State() == db::dsBrowse ? fb.BtnCancelar : fb.BtnOk);
        });
        // Only B's own pick, on the draft it showed, changes the cheque's links and value.
        const bool escolheu = c.botao == Botao::Seleciona && !c.agora;
        EXPECT_EQ(status(cheque), c.final);
        EXPECT_EQ(linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)), escolheu ? 1 : 2);
        EXPECT_EQ(linhas(QString("Cheques WHERE CodChequeInt = %1 AND NroCheque = '121' AND VlrCheque = 145")
                             .arg(cheque)),
                  escolheu ? 0 : 1);
        EXPECT_EQ(linhas("CTAMOV"), c.baixados);
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
        EXPECT_TRUE(SessaoLimpa(*sessao));
        EXPECT_TRUE(SessaoLimpa(*b));
    }
}

}  // namespace
