// An issued cheque keeps the terms it was issued on: "Sem Baixas" is read-only from the issue on, and the moment of
// settlement in force at the issue stays the cheque's, so neither the box nor a later change of "Cheque - Baixa de
// Títulos" makes it book more than its value. A compensation that settles titles compares them with the cheque's
// value first, under their locks, and is refused until the changed value is put back (which Contas a Pagar then
// takes) or the cheque cancelled. The issue keeps what the cheque counted for each title, so the compensation names
// the title that changed and Contas a Pagar takes only that title's value put back; a cheque of an earlier version,
// which kept only its total, is compared by its total. Cheque 121 pays 145,00: payable 11 (105,00 net) and payable
// 12 (50,00 less 10,00 discount, 40,00 net); payable 12 going to 90,00 makes its titles 185,00.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChequeFixture.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/TitulosCheque.h"
#include "platform/db/Database.h"
#include "platform/ui/DBCheckBox.h"

namespace {

using namespace cheques;

const QString kTituloDoCheque = u("SUPER, operação abortada. Este Título está relacionado ao Cheque Número 121.");
// The compensation refused over payable 12 at 90,00 (80,00 net), the cheque having counted 40,00 for it.
const QString kCompensacaoRecusada12 =
    u("SUPER, operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O valor líquido do Título \"12 "
      "Venc.25/03/2026\" passou de 40,00, o que o cheque pagou, a 80,00: 40,00 a mais. Volte em Contas a Pagar o "
      "valor do Título alterado ao que o cheque pagou, ou cancele o cheque.");
// The same for a cheque that kept only its total (an earlier version's): the titles' total.
const QString kCompensacaoRecusada =
    u("SUPER, operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. Os Títulos em aberto somam "
      "185,00, 40,00 a mais que o cheque: \"11 Venc.20/03/2026\" 105,00; \"12 Venc.25/03/2026\" 80,00. Volte em "
      "Contas a Pagar o valor do Título alterado ao que o cheque pagou, ou cancele o cheque.");
// Payable 11 at 90,00 (95,00 net) and payable 12 at 60,00 (50,00 net): their total is still the cheque's.
const QString kCompensacaoRecusadaAmbos =
    u("SUPER, operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O valor líquido do Título \"11 "
      "Venc.20/03/2026\" passou de 105,00, o que o cheque pagou, a 95,00: 10,00 a menos. O valor líquido do Título "
      "\"12 Venc.25/03/2026\" passou de 40,00, o que o cheque pagou, a 50,00: 10,00 a mais. Volte em Contas a Pagar "
      "o valor de cada Título alterado ao que o cheque pagou, ou cancele o cheque.");

class ChequeEmitido : public Cheques {
protected:
    void limpa() {
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 120 WHERE CodCtaInt = 1");
        criaTitulos();
    }
    // Cheque 121 over both payables issued from its form; `semBaixas` ticks "Sem Baixas" first.
    int emite(bool semBaixas = false) {
        const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
        edita(cheque, [&](TFrmCheque& f) {
            EXPECT_TRUE(f.DBCheckBBaixa->isEnabled());
            if (semBaixas)
                f.DBCheckBBaixa->click();
            messages.expectQuestion(true, kEmitido);
            ui::press(f.BtnEmitir_Cancela);
            EXPECT_FALSE(f.DBCheckBBaixa->isEnabled());
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(status(cheque), "1");
        EXPECT_EQ(contados(cheque), QStringList({"11 105,00", "12 40,00"}));
        return cheque;
    }
    // Payable `cod`'s value typed in Contas a Pagar and confirmed: taken, or refused naming cheque 121 (and given
    // up).
    void mudaPagar(int cod, const char* valor, bool aceita) {
        SCOPED_TRACE(std::to_string(cod) + " " + valor);
        abrePagar(cod, [&](TFrmCtaPag& f) {
            digitaEm(f, "DBEdVlrTotal", u(valor));
            if (!aceita)
                messages.expectInfo(kTituloDoCheque);
            ui::press(f.BtnOk);
            if (!aceita) {
                EXPECT_EQ(sessao->Financeiro().TbCtaPag.State(), db::dsEdit);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
    }
    void mudaPagar2(const char* valor, bool aceita) { mudaPagar(pagar2, valor, aceita); }
    // What the cheque counted for each title it links, as "<title> <net>" ("vazio" when it kept nothing).
    QStringList contados(int cheque) {
        QStringList out;
        for (const QVariantList& l :
             sessao->Banco()
                 .select(QString("SELECT CodDoctoInt, VlrLiquido FROM CheqTitu WHERE CodChequeInt = %1 ORDER BY "
                                 "CodDoctoInt").arg(cheque))
                 .rows)
            out << (l.value(0).toInt() == pagar1 ? "11 " : "12 ") +
                       (l.value(1).isNull() ? QString("vazio")
                                            : db::Currency::fromDouble(l.value(1).toDouble()).toString(2));
        return out;
    }
    QString baixa(int cheque) {
        return valor(QString("Baixa FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toString();
    }
    // What the movements book, title by title, as "<title> <paid>".
    QStringList pagos() {
        QStringList out;
        for (const QVariantList& l :
             sessao->Banco().select("SELECT CodDocto, VlrEfetivo FROM CTAMOV ORDER BY CodDocto").rows)
            out << l.value(0).toString() + " " + db::Currency::fromDouble(l.value(1).toDouble()).toString(2);
        return out;
    }
};

// The two routes of "Sem Baixas" after the issue, settlement at the compensation: ticked at the issue, then
// payable 12 changed (the cheque never settles, so it is taken) and the box unticked before the compensation; or
// unticked at the issue, the box ticked to let the change through, and unticked again before the compensation.
// The box no longer moves once the cheque is issued: the first cheque books nothing, the second books its 145,00,
// payable 12's change refused. Before, the box moved and the compensation booked 185,00 for a cheque of 145,00.
TEST_F(ChequeEmitido, SemBaixasIsReadOnlyFromTheIssue) {
    struct Caso {
        const char* nome;
        bool marcadaNaEmissao;
        bool tentaMarcarAntes;  // the box clicked (and confirmed) before payable 12 is changed
        bool mudancaAceita;
        QStringList pagos;
    };
    const Caso casos[] = {
        {"ticked at the issue, unticked before the compensation", true, false, true, {}},
        {"unticked at the issue, ticked to change the title", false, true, false, {"11 105,00", "12 40,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa("2");
        const int cheque = emite(c.marcadaNaEmissao);
        const auto tentaMarcar = [&](TFrmCheque& f) {
            EXPECT_FALSE(f.DBCheckBBaixa->isEnabled());
            EXPECT_EQ(f.DBCheckBBaixa->isChecked(), c.marcadaNaEmissao);
            f.DBCheckBBaixa->click();
            EXPECT_EQ(f.DBCheckBBaixa->isChecked(), c.marcadaNaEmissao);
            EXPECT_EQ(f.DtsTabela.DataSet()->State(), db::dsBrowse);
        };
        if (c.tentaMarcarAntes) {
            edita(cheque, [&](TFrmCheque& f) {
                tentaMarcar(f);
                ui::press(f.BtnOk);
            });
        }
        mudaPagar2("90,00", c.mudancaAceita);
        edita(cheque, [&](TFrmCheque& f) {
            tentaMarcar(f);
            compensacao(QDate(2026, 4, 15));
            ui::press(f.BtnCompensado);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(status(cheque), "4");
        EXPECT_EQ(baixa(cheque), c.marcadaNaEmissao ? "1" : "0");
        EXPECT_EQ(pagos(), c.pagos);
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 90").arg(pagar2)),
                  c.mudancaAceita ? 1 : 0);
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// Issued while "Cheque - Baixa de Títulos" is "Não Aplicável" (the cheque settles nothing) or "Na Emissão do
// Cheque" (it settled its titles as it was issued, and payable 12 was then reversed in Movimento Financeiro), the
// cheque carries that as "Sem Baixas", ticked and read-only. Payable 12 then changes to 90,00, and the clerk sets
// "Na Compensação" in "Personalização do Sistema": the compensation settles nothing more, payable 12 stays open
// for its own settlement. Before, the compensation settled it at 80,00: 185,00 booked for a cheque of 145,00.
TEST_F(ChequeEmitido, AFolderSettingChangedAfterTheIssueSettlesNothingMore) {
    struct Caso {
        const char* nome;
        const char* naEmissao;  // "Cheque - Baixa de Títulos" at the issue
        QStringList pagos;      // what the issue booked, and all the cheque ever books
    };
    const Caso casos[] = {
        {"Não Aplicável at the issue", "0", {}},
        {"Na Emissão do Cheque at the issue, payable 12 reversed", "1", {"11 105,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa(c.naEmissao);
        const int cheque = emite();
        EXPECT_EQ(baixa(cheque), "1");
        if (QLatin1String(c.naEmissao) == QLatin1String("1"))
            estornaNoMovimento(pagar2);
        mudaPagar2("90,00", true);
        escolheBaixaNaPersonalizacao(2);
        edita(cheque, [&](TFrmCheque& f) {
            EXPECT_TRUE(f.DBCheckBBaixa->isChecked());
            EXPECT_FALSE(f.DBCheckBBaixa->isEnabled());
            compensacao(QDate(2026, 4, 15));
            ui::press(f.BtnCompensado);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(status(cheque), "4");
        EXPECT_EQ(pagos(), c.pagos);
        EXPECT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1 AND VlrTotal = 90").arg(pagar2)), 1);
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// The moment of settlement in force at the issue stays the cheque's whatever "Cheque - Baixa de Títulos" says
// later. Issued under "Na Compensação", cheque 121 keeps payables 11 and 12 for its compensation when the clerk then
// chooses "Não Aplicável" or "Na Emissão do Cheque" in "Personalização do Sistema": "&Baixar" on payable 11 and a
// new value for payable 12 are refused naming the cheque, and the compensation settles each once at what it
// counted, 145,00 in all. Issued under "Na Emissão do Cheque" (settled then), the compensation under "Na
// Compensação" settles nothing again. A cheque of an earlier version kept neither its moment nor what it counted:
// it follows the setting as it is now. Before, the setting changed after an issue under "Na Compensação" let the
// titles be settled by hand and changed while the cheque paid them, and its compensation settled nothing.
TEST_F(ChequeEmitido, TheMomentOfSettlementIsFixedAtTheIssue) {
    enum class AMao {
        Recusada,  // "&Baixar" and the new value refused, naming cheque 121
        Feita,     // payable 11 settled by hand at 105,00, payable 12 changed to 90,00
        Baixados,  // the issue settled them: nothing open to try
    };
    struct Caso {
        const char* nome;
        bool versaoAnterior;    // the cheque as an earlier version left it issued: no value counted per title
        const char* naEmissao;  // "Cheque - Baixa de Títulos" at the issue
        int depois;             // the item then chosen in "Personalização do Sistema"
        AMao aMao;
        QStringList pagos;  // what the movements book once the cheque is compensated
    };
    const QStringList ambos{"11 105,00", "12 40,00"};
    const Caso casos[] = {
        {"issued at Na Compensação, then Não Aplicável", false, "2", 0, AMao::Recusada, ambos},
        {"issued at Na Compensação, then Na Emissão do Cheque", false, "2", 1, AMao::Recusada, ambos},
        {"issued at Na Emissão do Cheque, then Na Compensação", false, "1", 2, AMao::Baixados, ambos},
        {"an earlier version's cheque, then Na Compensação", true, "0", 2, AMao::Recusada, ambos},
        {"an earlier version's cheque, then Não Aplicável", true, "2", 0, AMao::Feita, {"11 105,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa(c.naEmissao);
        int cheque = 0;
        if (c.versaoAnterior) {
            cheque = chequePronto({{"Status", "1"}, {"DtaEmissao", QDate(2026, 3, 28)}});
            sessao->Banco().exec("UPDATE CTAPAG SET CodCtaInt = 1, CodPgto = 2");
            EXPECT_EQ(contados(cheque), QStringList({"11 vazio", "12 vazio"}));
        } else {
            cheque = emite();
        }
        escolheBaixaNaPersonalizacao(c.depois);
        if (c.aMao == AMao::Baixados) {
            EXPECT_EQ(pagos(), c.pagos);
        } else {
            const bool recusada = c.aMao == AMao::Recusada;
            abrePagar(pagar1, [&](TFrmCtaPag& f) {
                if (recusada)
                    messages.expectInfo(kTituloDoCheque);
                else
                    pagaNoDialogo(105);
                ui::press(f.BtnBaixar);
                EXPECT_EQ(f.ModalResult(), recusada ? ui::Form::mrNone : ui::Form::mrOk);
                if (recusada)
                    f.Close();
            });
            mudaPagar2("90,00", !recusada);
        }
        compensa(cheque);
        EXPECT_EQ(pagos(), c.pagos);
        EXPECT_EQ(linhas("CTAPAG"), c.aMao == AMao::Feita ? 1 : 0);
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// A cheque issued to settle at its compensation whose titles no longer have the values it counted when it is
// compensated: payable 12 at 90,00, or payables 11 and 12 changed by as much in opposite directions (their total
// still the cheque's), saved on another workstation while the compensation date is asked (caught under the
// titles' locks); or a cheque and payable as an earlier version left them, with no value counted per title. The
// compensation is refused naming each changed title with what the cheque counted, its value now and the
// difference (the earlier version's cheque: the titles and their total), the cheque stays issued with no
// compensation date. In Contas a Pagar a value further off or only part of the way back is still refused, and so
// is lowering payable 11, which would only make the total agree; the changed title put back is taken, and the
// compensation then books 145,00. Or the cheque is cancelled and books nothing. Before, the compensation booked
// 105,00 + 80,00 = 185,00, or 95,00 + 50,00 with the titles changed by as much, and Contas a Pagar took payable 11
// lowered by 40,00 instead of payable 12 put back.
TEST_F(ChequeEmitido, ACompensationIsRefusedUntilTheValueIsPutBack) {
    enum class Rota { VersaoAnterior, OutraEstacao };
    struct Mudanca {
        bool onze;  // payable 11, else 12
        const char* valor;
        bool aceita;
    };
    struct Caso {
        const char* nome;
        Rota rota;
        QList<Mudanca> antes;   // saved on another workstation while the date is asked ("OutraEstacao")
        QString recusa;
        const char* lista;      // the cheque's list as the refusal shows it
        QList<Mudanca> depois;  // typed after the refusal; none: the cheque cancelled
    };
    const Caso casos[] = {
        {"changed on another workstation meanwhile, the value put back", Rota::OutraEstacao,
         {{false, "90,00", true}}, kCompensacaoRecusada12, "105,00 | 80,00",
         {{false, "95,00", false}, {false, "70,00", false}, {true, "60,00", false}, {false, "50,00", true}}},
        {"two titles changed by as much on another workstation, both put back", Rota::OutraEstacao,
         {{true, "90,00", true}, {false, "60,00", true}}, kCompensacaoRecusadaAmbos, "95,00 | 50,00",
         {{false, "50,00", true}, {true, "95,00", false}, {true, "100,00", true}}},
        {"as an earlier version left it, the value put back", Rota::VersaoAnterior, {}, kCompensacaoRecusada,
         "105,00 | 80,00", {{false, "95,00", false}, {false, "50,00", true}}},
        {"changed on another workstation meanwhile, the cheque cancelled", Rota::OutraEstacao,
         {{false, "90,00", true}}, kCompensacaoRecusada12, "105,00 | 80,00", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        chequeBaixa("2");
        int cheque = 0;
        if (c.rota == Rota::VersaoAnterior) {
            cheque = chequePronto({{"Status", "1"}, {"DtaEmissao", QDate(2026, 3, 28)}});
            sessao->Banco().exec("UPDATE CTAPAG SET CodCtaInt = 1, CodPgto = 2");
            sessao->Banco().exec(QString("UPDATE CTAPAG SET VlrTotal = 90 WHERE CodDoctoInt = %1").arg(pagar2));
            EXPECT_EQ(contados(cheque), QStringList({"11 vazio", "12 vazio"}));
        } else {
            cheque = emite();
            EXPECT_EQ(baixa(cheque), "0");
        }
        const auto muda = [&](const QList<Mudanca>& mudancas) {
            for (const Mudanca& m : mudancas)
                mudaPagar(m.onze ? pagar1 : pagar2, m.valor, m.aceita);
        };
        edita(cheque, [&](TFrmCheque& f) {
            messages.expectInfo(c.recusa);
            if (c.rota == Rota::OutraEstacao) {
                // The date dialog open here while another workstation saves payable 12 at 90,00.
                modal.expect("FrmNovDtaPlanej", [&](ui::Form& d) {
                    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
                    for (const Mudanca& m : c.antes)
                        outra->exec("UPDATE CTAPAG SET VlrTotal = ? WHERE CodDoctoInt = ?",
                                    {u(m.valor).replace(',', '.').toDouble(), m.onze ? pagar1 : pagar2});
                    static_cast<DataCompensacao&>(d).Responde(QDate(2026, 4, 15));
                });
                sessao->Fabricas().Registra("FrmNovDtaPlanej", [this](common::Sessao&) -> std::unique_ptr<ui::Form> {
                    return ui::Form::create<DataCompensacao>(context);
                });
            }
            ui::press(f.BtnCompensado);
            db::DataSet& t = *f.DtsTabela.DataSet();
            EXPECT_EQ(t["Status"].AsString(), "1");
            EXPECT_TRUE(t["DtaStatus"].IsNull());
            EXPECT_TRUE(f.BtnCompensado->isEnabled());
            QStringList lista;
            for (f.QryCheqTitu.First(); !f.QryCheqTitu.Eof(); f.QryCheqTitu.Next())
                lista << f.QryCheqTitu["VLRLIQUIDO"].DisplayText();
            EXPECT_EQ(lista.join(" | "), u(c.lista));
            EXPECT_EQ(status(cheque), "1");
            EXPECT_TRUE(pagos().isEmpty());
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            if (c.depois.isEmpty()) {
                messages.expectQuestion(true, kCancela);
                ui::press(f.BtnEmitir_Cancela);
            }
            ui::press(f.BtnOk);
        });
        if (c.depois.isEmpty()) {
            EXPECT_EQ(status(cheque), "2");
            EXPECT_TRUE(pagos().isEmpty());
            EXPECT_EQ(linhas("CTAPAG"), 2);
        } else {
            muda(c.depois);
            compensa(cheque);
            EXPECT_EQ(pagos(), QStringList({"11 105,00", "12 40,00"}));
            EXPECT_EQ(db::Currency::fromDouble(valor("SUM(VlrEfetivo) FROM CTAMOV").toDouble()).toString(2), "145,00");
            EXPECT_EQ(linhas("CTAPAG"), 0);
        }
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

// The rules the form follows, from a table of cases.
TEST(ChequeEmitidoRegras, TheIssueKeepsTheMomentOfSettlementInForce) {
    struct Caso {
        const char* semBaixas;
        const char* pasta;
        const char* fica;
    };
    for (const Caso& c : {Caso{"0", "2", "0"}, Caso{"0", "1", "1"}, Caso{"0", "0", "1"}, Caso{"0", "", "1"},
                          Caso{"1", "2", "1"}, Caso{"1", "1", "1"}}) {
        SCOPED_TRACE(std::string(c.semBaixas) + " " + c.pasta);
        EXPECT_EQ(finance::BaixaDoChequeEmitido(c.semBaixas, c.pasta), QString::fromLatin1(c.fica));
    }
}

// A cheque that kept what it counted for each title takes only that title's value put back exactly.
TEST(ChequeEmitidoRegras, APayableChangeIsTakenOnlyBackToWhatTheChequeCounted) {
    struct Caso {
        const char* nome;
        int contado, antes, depois;  // the title's net value as the cheque counted it, before and after the change
        bool toma;
    };
    const Caso casos[] = {
        {"put back", 40, 80, 40, true},
        {"put back up", 40, 0, 40, true},
        {"part of the way back", 40, 80, 60, false},
        {"further off", 40, 80, 85, false},
        {"past the value by as much", 40, 80, 0, false},
        {"a title as counted, lowered to make the total agree", 105, 105, 65, false},
        {"a title as counted, no net change", 105, 105, 105, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(finance::VoltaAoContado(db::Currency(c.contado), db::Currency(c.antes), db::Currency(c.depois)),
                  c.toma);
    }
}

// A cheque of an earlier version kept only its total: a change that brings its titles nearer it is taken.
TEST(ChequeEmitidoRegras, APayableChangeIsTakenOnlyTowardsTheChequesValue) {
    struct Caso {
        const char* nome;
        int total, antes, depois;  // the open titles' net total, the title's net before and after; cheque 145
        bool toma;
    };
    const Caso casos[] = {
        {"titles agree, any change", 145, 40, 41, false},
        {"titles agree, no net change", 145, 40, 40, false},
        {"put back", 185, 80, 40, true},
        {"part of the way back", 185, 80, 60, true},
        {"further off", 185, 80, 85, false},
        {"past the value by as much", 185, 80, 0, false},
        {"up towards the value", 105, 0, 40, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(finance::AproximaDoCheque(db::Currency(145), db::Currency(c.total), db::Currency(c.antes),
                                            db::Currency(c.depois)),
                  c.toma);
    }
}

TEST(ChequeEmitidoRegras, TheCompensationsRefusalSaysWhatDiffersAndWhatToDo) {
    const finance::TituloAberto t11{u("\"11 Venc.20/03/2026\""), db::Currency(105)};
    const finance::TituloAberto t12{u("\"12 Venc.25/03/2026\""), db::Currency(80)};
    const finance::TituloAberto t12b{u("\"12 Venc.25/03/2026\""), db::Currency(40)};
    const QString baixado = u("o Título \"12 Venc.25/03/2026\" já foi baixado.");
    // As the cheque counted them: 105,00 and 40,00.
    const auto contado = [](finance::TituloAberto t, int valor) {
        t.contado = db::Currency(valor);
        return t;
    };
    struct Caso {
        const char* nome;
        QList<finance::TituloAberto> abertos;
        QStringList fora;
        QString recusa;
        bool outroCheque = false;
    };
    const Caso casos[] = {
        {"the titles add up", {t11, t12b}, {}, QString()},
        {"nothing left to settle: every title paid by another cheque",
         {},
         {u("o Título \"11 Venc.20/03/2026\" já foi pago com o Cheque Número 122"),
          u("o Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 122")},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O Título \"11 Venc.20/03/2026\" já "
           "foi pago com o Cheque Número 122. O Título \"12 Venc.25/03/2026\" já foi pago com o Cheque Número 122. "
           "Estorne em Movimento Financeiro o Título já baixado, ou cancele o cheque."),
         true},
        {"nothing left to settle", {}, {baixado}, QString()},
        {"more", {t11, t12}, {}, kCompensacaoRecusada.mid(7)},
        {"less",
         {t11, finance::TituloAberto{t12.nome, db::Currency(30)}},
         {},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. Os Títulos em aberto somam 135,00, "
           "10,00 a menos que o cheque: \"11 Venc.20/03/2026\" 105,00; \"12 Venc.25/03/2026\" 30,00. Volte em Contas "
           "a Pagar o valor do Título alterado ao que o cheque pagou, ou cancele o cheque.")},
        {"a title settled meanwhile",
         {t11},
         {baixado},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O Título \"12 Venc.25/03/2026\" já "
           "foi baixado. Os Títulos em aberto somam 105,00, 40,00 a menos que o cheque: \"11 Venc.20/03/2026\" "
           "105,00. Estorne em Movimento Financeiro o Título já baixado, ou cancele o cheque.")},
        {"a title paid by another cheque, the values adding up",
         {t11, t12b},
         {u("o Título \"13 Venc.26/03/2026\" já foi pago com o Cheque Número 88")},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O Título \"13 Venc.26/03/2026\" já "
           "foi pago com o Cheque Número 88. Estorne em Movimento Financeiro o Título já baixado, ou cancele o "
           "cheque.")},
        {"each title as counted", {contado(t11, 105), contado(t12b, 40)}, {}, QString()},
        {"one title changed, as counted", {contado(t11, 105), contado(t12, 40)}, {}, kCompensacaoRecusada12.mid(7)},
        {"two titles changed by as much, the total unchanged",
         {contado(finance::TituloAberto{t11.nome, db::Currency(95)}, 105),
          contado(finance::TituloAberto{t12.nome, db::Currency(50)}, 40)},
         {},
         kCompensacaoRecusadaAmbos.mid(7)},
        {"one title lower, as counted",
         {contado(t11, 105), contado(finance::TituloAberto{t12.nome, db::Currency(30)}, 40)},
         {},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O valor líquido do Título \"12 "
           "Venc.25/03/2026\" passou de 40,00, o que o cheque pagou, a 30,00: 10,00 a menos. Volte em Contas a Pagar "
           "o valor do Título alterado ao que o cheque pagou, ou cancele o cheque.")},
        {"a title settled meanwhile, the other as counted",
         {contado(t11, 105)},
         {baixado},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. O Título \"12 Venc.25/03/2026\" já "
           "foi baixado. Estorne em Movimento Financeiro o Título já baixado, ou cancele o cheque.")},
        {"each title as counted, the cheque saying another total",
         {contado(t11, 105), contado(finance::TituloAberto{t12.nome, db::Currency(30)}, 30)},
         {},
         u("operação abortada. O cheque de 145,00 não pode baixar os seus Títulos. Os Títulos em aberto somam 135,00, "
           "10,00 a menos que o cheque: \"11 Venc.20/03/2026\" 105,00; \"12 Venc.25/03/2026\" 30,00. Volte em Contas "
           "a Pagar o valor do Título alterado ao que o cheque pagou, ou cancele o cheque.")},
        {"one title without a counted value: the total",
         {contado(t11, 105), t12},
         {},
         kCompensacaoRecusada.mid(7)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(finance::RecusaCompensacao(db::Currency(145), c.abertos, c.fora, c.outroCheque), c.recusa);
    }
}

}  // namespace
