// The employee form's "Demitido" switch: "Sim" with no date to write back asks the dismissal date and dismisses
// the employee as his leaving does (occupation and stays ended that day, their exposure history written), in the
// form's unit; "Não" and back writes the stored date back; an employee an earlier version marked dismissed without a
// date is shown so and left alone. What is stored is read by another workstation.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemissaoFixture.h"
#include "FuncionaFixture.h"
#include "common/UCalend.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MonthCalendar.h"

namespace {


const QString kPerguntaDemissao = u("SUPER, deseja realmente Demitir esse Funcionário?");

class DemissaoNoCadastro : public DemissaoLidaPorOutra<Funciona> {
protected:
    // The date prompt answered with `data` ("&Confirma"), or cancelled (an invalid date).
    void respondeData(const QDate& data) {
        modal.expect("FrmCalend", [data](ui::Form& f) {
            auto& c = static_cast<common::TFrmCalend&>(f);
            EXPECT_EQ(c.Caption(), u("Vesk - Data de Demissão"));
            EXPECT_EQ(c.Calendar1->Date(), QDate(2026, 3, 10));  // today's
            if (!data.isValid()) {
                ui::press(c.BtnCancelar);
                return;
            }
            c.Calendar1->SetDate(data);
            ui::press(c.BtnOk);
        });
    }
    static QStringList demitidoEm(const QString& dia) {
        QStringList r = demitidoEm27Fev();
        r.replaceInStrings("2026-02-27", dia);
        return r;
    }
};

// "Sim" on an active employee, each way the user may go on; then the form's "&Confirma" or "C&ancelar"; what the
// other workstation reads afterwards.
TEST_F(DemissaoNoCadastro, SimWithoutADateAsksItAndDismissesAsTheLeavingDoes) {
    struct Caso {
        const char* nome;
        std::function<void(TFrmFunciona&)> passo;
        const char* mostrado;  // the switch once the step is done
        bool confirma;         // the form's "&Confirma", else "C&ancelar"
        QStringList lido;      // empty: as it was
    };
    const QString futuro = u("SUPER, a Data da Demissão não pode ser maior que a Data do Sistema (data de hoje).");
    const QString antesDoInicio =
        u("SUPER, a Data da Demissão não pode ser menor que a Data do Inicio da Ocupação (15/01/2024).");
    const Caso casos[] = {
        {"the date asked and confirmed, the form saved",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
             EXPECT_EQ(f.DBEdDtaDem->text(), "27/02/2026");
             EXPECT_EQ(f.DBEdDtaDeslig->text(), "27/02/2026");
         },
         "Sim", true, demitidoEm27Fev()},
        {"the form cancelled: nothing of it stays",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
         },
         "Sim", false, {}},
        {"the date prompt cancelled",
         [this](TFrmFunciona& f) {
             respondeData(QDate());
             clicaDemitido(f, "Sim");
         },
         "Não", true, {}},
        {"the dismissal not confirmed",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(false, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
         },
         "Não", true, {}},
        {"a date after today",
         [this, futuro](TFrmFunciona& f) {
             respondeData(QDate(2026, 3, 11));
             messages.expectInfo(futuro);
             clicaDemitido(f, "Sim");
         },
         "Não", true, {}},
        {"a date before the occupation's start",
         [this, antesDoInicio](TFrmFunciona& f) {
             respondeData(QDate(2024, 1, 14));
             messages.expectInfo(antesDoInicio);
             clicaDemitido(f, "Sim");
         },
         "Não", true, {}},
        {"today, the occupation's last day",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 3, 10));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
         },
         "Sim", true, demitidoEm("2026-03-10")},
        {"\"Não\" before the save gives the dismissal back",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
             clicaDemitido(f, "Não");
             EXPECT_EQ(f.DBEdDtaDem->displayText().trimmed(), "/  /");  // the empty mask
         },
         "Não", true, {}},
        {"\"Não\" and \"Sim\" again asks again",
         [this](TFrmFunciona& f) {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
             clicaDemitido(f, "Não");
             respondeData(QDate(2026, 2, 28));
             messages.expectQuestion(true, kPerguntaDemissao);
             clicaDemitido(f, "Sim");
         },
         "Sim", true, demitidoEm("2026-02-28")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edita(Pedro, [&](TFrmFunciona& f) {
            EXPECT_EQ(demitidoMostrado(f), u("Não"));
            c.passo(f);
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(demitidoMostrado(f), u(c.mostrado));
            EXPECT_FALSE(f.LbDemissaoSemData->isVisibleTo(&f));
            if (c.confirma) {
                ui::press(f.BtnOk);
            } else {
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(registros(*outra, Pedro), c.lido.isEmpty() ? original : c.lido);
        // Put back as it was for the next case.
        reativaPedro();
        ASSERT_EQ(registros(*outra, Pedro), original);
    }
}

// "Sim" refused or not confirmed changes nothing: on a form that was viewing, the edit the switch's click began is
// given back too (the form viewing again, "Usuário" as it was, and leaving it asks nothing, as there is nothing to
// lose); on a form already changing, the change typed before stays, still to be confirmed or given up.
TEST_F(DemissaoNoCadastro, ARefusedOrUnconfirmedSwitchGivesBackTheEditItBegan) {
    struct Caso {
        const char* nome;
        std::function<void()> resposta;  // the date prompt's answer and what follows it
    };
    const Caso casos[] = {
        {"the date prompt cancelled", [this] { respondeData(QDate()); }},
        {"the dismissal not confirmed",
         [this] {
             respondeData(QDate(2026, 2, 27));
             messages.expectQuestion(false, kPerguntaDemissao);
         }},
        {"a date after today",
         [this] {
             respondeData(QDate(2026, 3, 11));
             messages.expectInfo(u("SUPER, a Data da Demissão não pode ser maior que a Data do Sistema (data de hoje)."));
         }},
        {"a date before the occupation's start",
         [this] {
             respondeData(QDate(2024, 1, 14));
             messages.expectInfo(
                 u("SUPER, a Data da Demissão não pode ser menor que a Data do Inicio da Ocupação (15/01/2024)."));
         }},
    };
    for (const Caso& c : casos) {
        for (const bool digitado : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (digitado ? ", the name typed before" : ", the form viewing"));
            edita(Pedro, [&](TFrmFunciona& f) {
                const QString usuario = f.EdUsuario->text();
                if (digitado) {
                    f.DBEdNome->end(false);
                    QTest::keyClicks(f.DBEdNome, "S");
                }
                c.resposta();
                clicaDemitido(f, "Sim");
                EXPECT_EQ(modal.pending(), 0);
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_EQ(demitidoMostrado(f), u("Não"));
                EXPECT_EQ(f.EdUsuario->text(), usuario);
                if (digitado) {
                    EXPECT_EQ(fun().State(), db::dsEdit);
                    EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Alterando Registro"));
                    EXPECT_EQ(f.DBEdNome->text(), "PEDROS");
                    messages.expectQuestion(true);
                } else {
                    EXPECT_EQ(fun().State(), db::dsBrowse);
                    EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Visualizando Registro"));
                    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
                }
                ui::press(f.BtnCancelar);
            });
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            EXPECT_EQ(registros(*outra, Pedro), original);
        }
    }
}

// An employee dismissed with his date: "Não" puts it aside and "Sim" writes it back, nothing asked, nothing else
// changed; another workstation reads him as he was.
TEST_F(DemissaoNoCadastro, NaoAndBackWritesTheStoredDateBack) {
    edita(Pedro, [&](TFrmFunciona& f) {
        respondeData(QDate(2026, 2, 27));
        messages.expectQuestion(true, kPerguntaDemissao);
        clicaDemitido(f, "Sim");
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(registros(*outra, Pedro), demitidoEm27Fev());
    edita(Pedro, [&](TFrmFunciona& f) {
        EXPECT_EQ(demitidoMostrado(f), "Sim");
        EXPECT_FALSE(f.LbDemissaoSemData->isVisibleTo(&f));
        clicaDemitido(f, "Não");
        EXPECT_EQ(f.DBEdDtaDem->displayText().trimmed(), "/  /");  // the empty mask
        EXPECT_EQ(f.DataDemissaoGuardada, QDate(2026, 2, 27));
        clicaDemitido(f, "Sim");
        EXPECT_EQ(f.DBEdDtaDem->text(), "27/02/2026");
        EXPECT_FALSE(f.LbDemissaoSemData->isVisibleTo(&f));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(registros(*outra, Pedro), demitidoEm27Fev());
}

// Stored by an earlier version: "Sim" and no date. The form says so and saving it changes nothing of that; only
// the user's own "Não" and "Sim" dismiss him, on the date he then gives.
TEST_F(DemissaoNoCadastro, AnEarlierVersionsDismissalWithoutADateIsShownAndLeftAlone) {
    sessao->Banco().exec("UPDATE FUNCIONA SET Status = '1' WHERE CodFunc = 200");
    fun().Refresh();
    const QStringList semData = registros(*outra, Pedro);
    ASSERT_EQ(semData.first(), "FUNCIONA|1|-|-|20|21|2024-01-15");
    edita(Pedro, [&](TFrmFunciona& f) {
        EXPECT_EQ(demitidoMostrado(f), "Sim");
        EXPECT_TRUE(f.LbDemissaoSemData->isVisibleTo(&f));
        EXPECT_EQ(f.LbDemissaoSemData->text(), u("Demitido(a) sem Data de Demissão"));
        f.DBEdNome->end(false);
        QTest::keyClicks(f.DBEdNome, "S");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(registros(*outra, Pedro), semData);
    EXPECT_EQ(outra->select("SELECT Nome FROM FUNCIONA WHERE CodFunc = 200").rows.first().first().toString(), "PEDROS");
    edita(Pedro, [&](TFrmFunciona& f) {
        EXPECT_TRUE(f.LbDemissaoSemData->isVisibleTo(&f));
        clicaDemitido(f, "Não");
        EXPECT_FALSE(f.LbDemissaoSemData->isVisibleTo(&f));
        respondeData(QDate(2026, 2, 27));
        messages.expectQuestion(true, kPerguntaDemissao);
        clicaDemitido(f, "Sim");
        EXPECT_FALSE(f.LbDemissaoSemData->isVisibleTo(&f));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(registros(*outra, Pedro), demitidoEm27Fev());
}

// An occupation ended before keeps its end and its stays; the employee alone is dismissed on the date given.
TEST_F(DemissaoNoCadastro, AnEndedOccupationKeepsItsEnd) {
    sessao->Banco().exec("UPDATE FuncSTFC SET DtaFinal = '2025-12-31' WHERE CodFunc = 200");
    sessao->Banco().exec("UPDATE FuncPos SET DtaFinal = '2025-12-31' WHERE CodFunc = 200");
    fun().Refresh();
    QStringList esperado = registros(*outra, Pedro);
    edita(Pedro, [&](TFrmFunciona& f) {
        respondeData(QDate(2026, 2, 27));
        messages.expectQuestion(true, kPerguntaDemissao);
        clicaDemitido(f, "Sim");
        ui::press(f.BtnOk);
    });
    esperado.first() = "FUNCIONA|1|2026-02-27|2026-02-27|20|21|2024-01-15";
    EXPECT_EQ(registros(*outra, Pedro), esperado);
}

}  // namespace
