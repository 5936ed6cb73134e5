// The planning's sector, risk and agent dialogs, opened from the wizard on the fixture company with the
// register behind a risk it does not plan yet.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "CatalogosRiscoFixture.h"
#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/UCalend.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MonthCalendar.h"
#include "planning/MedidasNivel.h"
#include "planning/UAgRiscoP.h"
#include "platform/ui/MaskEdit.h"
#include "planning/UPlanejSTTra.h"
#include "planning/UPlanejTRiscoP.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;
using planning::TFrmPlanejSTTra;
using planning::TFrmPlanejTRiscoP;

class EditoresPlanejamento : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        PreencheCatalogosRisco(sessao->Banco());
    }
    // What a new risk 7 and its agent 2 leave in the company's sector 2, function 2.
    int rastroRiscoNovo() {
        int n = 0;
        for (const char* t : {"TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "CLIACMET", "CliAcObs"})
            n += conta(t, "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor2, RiscoNovo});
        n += conta("CLIACMET", "TipoAcoesMet = '4'");
        n += conta("PEREXAMP", "CodExame = ?", {ExameNovo}) + conta("CliCobEx", "CodExame = ?", {ExameNovo});
        return n;
    }
    // On the risks of the company's sector 2, function 2, with the risk dialog opened by "&Novo" on risk 7.
    void novoRisco(TFrmPlanejPCMSO& w, const std::function<void(TFrmPlanejTRiscoP&)>& passo) {
        vaiPara(w, 0, Setor2, Funcao2);
        escolhe(sessao->Catalogos().TbRiscos, "CodRisco", RiscoNovo);
        modal.expect("FrmPlanejTRiscoP", [&](ui::Form& f) { passo(static_cast<TFrmPlanejTRiscoP&>(f)); });
        ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgTRisco]);
    }
    // Adds agent 2 from inside the risk dialog, confirming the agent dialog.
    void novoAgente(TFrmPlanejTRiscoP& r) {
        escolhe(sessao->Catalogos().TbAgRiscos, "CodAgRisco", AgenteNovo);
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) { ui::press(static_cast<TFrmAgRiscoP&>(f).BtnOk); });
        ui::press(r.BtnNoAgRiscoP);
    }
};

// A new risk brings the register's measures and its company action at opening; confirmed it keeps them, left
// it leaves nothing: neither the measures, nor the action, nor an agent confirmed meanwhile with its details,
// exams and covered exam.
TEST_F(EditoresPlanejamento, ANewRiskLeftUnconfirmedLeavesNothing) {
    const struct {
        const char* caso;
        bool agente, confirma;
    } casos[] = {{"confirmed", false, true}, {"cancelled", false, false}, {"cancelled with an agent", true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        assistente([&](TFrmPlanejPCMSO& w) {
            novoRisco(w, [&](TFrmPlanejTRiscoP& r) {
                EXPECT_EQ(conta("CLIACMET", "CodSetor = ? AND CodRisco = ? AND TipoAcoesMet = '1'", {Setor2, RiscoNovo}), 2);
                EXPECT_EQ(conta("CLIACMET", "TipoAcoesMet = '4' AND CodAcoesMet = ?", {AcaoEmpresa}), 1);
                if (c.agente) {
                    novoAgente(r);
                    EXPECT_EQ(conta("AGRISCOP", "CodSetor = ? AND CodRisco = ?", {Setor2, RiscoNovo}), 1);
                    EXPECT_EQ(conta("PEREXAMP", "CodSetor = ? AND CodExame = ?", {Setor2, ExameNovo}), 1);
                }
                if (c.confirma) {
                    ui::press(r.BtnOk);
                } else {
                    messages.expectQuestion(true);
                    ui::press(r.BtnCancelar);
                }
            });
            EXPECT_EQ(conta("TRISCOP", "CodSetor = ? AND CodRisco = ?", {Setor2, RiscoNovo}), c.confirma ? 1 : 0);
            if (c.confirma)
                EXPECT_EQ(rastroRiscoNovo(), 1 + 2 + 1 + 1);  // the risk, its two measures and a text, the company action
            else
                EXPECT_EQ(rastroRiscoNovo(), 0);
            EXPECT_EQ(sessao->Catalogos().TbAcoesMet.Filtered(), false);
            if (c.confirma)
                ui::press(w.BtnSalvaFecha);
            else
                cancela(w, false);
        });
        EXPECT_EQ(rastroRiscoNovo(), c.confirma ? 5 : 0);
        sessao->Banco().exec("DELETE FROM TRISCOP WHERE CodRisco = ?", {RiscoNovo});
        sessao->Banco().exec("DELETE FROM CLIACMET WHERE CodRisco = ? OR TipoAcoesMet = '4'", {RiscoNovo});
        sessao->Banco().exec("DELETE FROM CliAcObs WHERE CodRisco = ?", {RiscoNovo});
    }
}

// A new agent takes the register's measurement, the risk's flags and the validity's start, its sources,
// media, routes and all-grade measures; confirmed, its register exams the function lacks reach the function
// and the company's covered exams; left, nothing of it stays.
TEST_F(EditoresPlanejamento, ANewAgentBringsItsDetailsAndOnConfirmItsExams) {
    construtores::planejaRisco(sessao->Banco(), {Empresa, 0, Setor2, Funcao2, RiscoNovo}, {{"ASO", "1"}});
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "confirmed" : "cancelled");
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor2, Funcao2, RiscoNovo);
            ui::press(w.BtnProximo);
            ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgAgRisco);
            escolhe(sessao->Catalogos().TbAgRiscos, "CodAgRisco", AgenteNovo);
            modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAgRiscoP&>(f);
                const db::Table& ag = planejamento(w).TbAgRiscoP;
                EXPECT_TRUE(a.Caption().endsWith(" - Incluindo Novo Registro"));
                EXPECT_DOUBLE_EQ(ag["Intensidade1"].AsFloat(), 0.5);
                EXPECT_EQ(ag["CodTec"].AsInteger(), TecnicaNovo);
                EXPECT_EQ(ag["ASO"].AsString(), "1");
                EXPECT_EQ(ag["DtaInicio"].AsDate(), QDate(2026, 1, 10));
                EXPECT_EQ(ag["Nocivo"].AsString(), "1");
                for (const char* t : {"CLIFONTG", "CLIMEIOP", "CLIVIAPE"})
                    EXPECT_EQ(conta(t, "CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), 1) << t;
                EXPECT_EQ(conta("CLIACMET", "CodSetor = ? AND CodAgRisco = ? AND TipoAcoesMet = '0'", {Setor2, AgenteNovo}), 2);
                if (confirma) {
                    ui::press(a.BtnOk);
                } else {
                    messages.expectQuestion(true);
                    ui::press(a.BtnCancelar);
                }
            });
            ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgAgRisco]);
            EXPECT_EQ(conta("AGRISCOP", "CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), confirma ? 1 : 0);
            EXPECT_EQ(conta("CLIFONTG", "CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), confirma ? 1 : 0);
            EXPECT_EQ(conta("CLIACMET", "TipoAcoesMet = '4'"), confirma ? 1 : 0);
            // The new exam reaches the function with its kinds and the contract at the register's price; the exam
            // the function had stays as it was.
            EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ? AND RepInterMeses = 6 AND "
                                        "Demissional = 'N' AND PPP = '0'",
                            {Setor2, ExameNovo}),
                      confirma ? 1 : 0);
            EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ? AND RepInterMeses = 12",
                            {Setor2, ExameA}),
                      1);
            EXPECT_EQ(conta("CliCobEx", "CodCli = ? AND CodExame = ? AND ExAd = '0' AND ExDe = '1' AND ExPe = '0'",
                            {Empresa, ExameNovo}),
                      confirma ? 1 : 0);
            if (confirma)
                ui::press(w.BtnSalvaFecha);
            else
                cancela(w, false);
        });
    }
    EXPECT_EQ(conta("AGRISCOP", "CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), 1);
}

// Removing an agent with exposed employees: the history of each employee exposed before the final date, the
// agent with its details, the company's save, all at once; a refusal of the history's equipment leaves neither
// history nor a removed agent.
TEST_F(EditoresPlanejamento, AnAgentRemovedWithHistoryIsOneUnit) {
    auto& b = sessao->Banco();
    b.exec("UPDATE CLIENTES SET PPP = '0'");
    b.exec("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1, Intensidade1 = 80", {QDate(2025, 6, 1)});
    const struct {
        const char* caso;
        bool recusa;
    } casos[] = {{"refused", true}, {"written", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.recusa)
            teste::RecusaEscrita(b, "recusa_hepiag", "BEFORE INSERT", "HEPIAG", "disco cheio");
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, PostoAberto, Setor1, Funcao1, Risco1, Agente1);
            messages.expectQuestion(true, PerguntaExcluir)
                .expectInfo(u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar "
                              "se deseja registrar ou não o Histórico da Exposição no PPP."));
            modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAgRiscoP&>(f);
                EXPECT_TRUE(a.Caption().endsWith(" - Excluindo Registro"));
                EXPECT_EQ(a.BtnOk->text(), "E&xcluir");
                EXPECT_TRUE(a.CheckBHistorico->isChecked());
                EXPECT_EQ(a.EdDtaFinal->text(), "10/01/2027");
                a.EdDtaFinal->setText("31/12/2026");
                messages.expectQuestion(true);
                if (c.recusa) {
                    messages.expectError();
                    ui::press(a.BtnOk);
                    ui::press(a.BtnCancelar);
                } else {
                    messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o "
                                          "Vesk salvou o seu trabalho realizado até momento."));
                    ui::press(a.BtnOk);
                }
            });
            ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
            // Saved by the removal; refused, the removal gave back the company's edit its press began.
            cancela(w, false);
        });
        if (c.recusa)
            teste::RemoveRecusa(b, "recusa_hepiag");
        EXPECT_EQ(conta("HFUNSTFC", "CodPosto = ? AND CodAgRisco = ? AND DtaInicio = ? AND DtaInicioAg = ? AND DtaFinal = ?",
                        {PostoAberto, Agente1, "2025-01-01", "2025-06-01", "2026-12-31"}),
                  c.recusa ? 0 : 1);
        EXPECT_EQ(conta("HEPIAG", "CodPosto = ?", {PostoAberto}), c.recusa ? 0 : 1);
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor1}), c.recusa ? 1 : 0);
        EXPECT_EQ(conta("CLIFONTG", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor1}), c.recusa ? 1 : 0);
    }
}

// The agent dialog's dates: "Calend" writes the survey date into the agent; removing with history presets the
// final date with the company's PPRA validity, else with the validity of the place's last archived cycle, and its
// "Calend" opens on the typed date (checked first) or on today. Ctrl+Delete in the EPI grid removes nothing.
TEST_F(EditoresPlanejamento, TheAgentDialogsDatesAndKeys) {
    auto& b = sessao->Banco();
    const auto calendario = [&](const QDate& mostrada, const QDate& escolhida) {
        modal.expect("FrmCalend", [=](ui::Form& f) {
            auto& c = static_cast<common::TFrmCalend&>(f);
            EXPECT_EQ(c.Calendar1->Date(), mostrada);
            c.Calendar1->SetDate(escolhida);
            ui::press(c.BtnOk);
        });
    };
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            EXPECT_TRUE(a.BtnDtaInicio->isEnabled());
            calendario(sessao->Relogio().today(), QDate(2025, 7, 1));
            ui::press(a.BtnDtaInicio);
            EXPECT_EQ(planejamento(w).TbAgRiscoP.State(), db::dsEdit);
            EXPECT_EQ(planejamento(w).TbAgRiscoP["DtaInicio"].AsDate(), QDate(2025, 7, 1));
            a.PageCAgRiscoP->SetActivePageIndex(TFrmAgRiscoP::PgEPIs);
            a.DBGridEPIAg->setFocus();
            QTest::keyClick(a.DBGridEPIAg, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(a.DtsEPIAg.DataSet()->RecordCount(), 1);
            messages.expectQuestion(true);
            ui::press(a.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
        EXPECT_EQ(conta("EPIAG", "CodPosto = 0 AND CodSetor = ?", {Setor1}), 1);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });

    b.exec("UPDATE CLIENTES SET PPP = '0'");
    b.exec("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1, Intensidade1 = 80", {QDate(2025, 6, 1)});
    b.exec("UPDATE CliAdAdm SET DtaValPPRA = NULL");
    construtores::insere(b, "PlanPPRA", {{"CodCli", Empresa}, {"CodPosto", PostoAberto}, {"PlanejOcup", "0"},
                                         {"DtaPPRA", QDate(2025, 1, 10)}, {"DtaValPPRA", QDate(2026, 1, 10)}});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, PostoAberto, Setor1, Funcao1, Risco1, Agente1);
        messages.expectQuestion(true, PerguntaExcluir).expectInfo();
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            EXPECT_FALSE(a.BtnDtaInicio->isEnabled());
            EXPECT_TRUE(a.BtnDtaFinal->isVisibleTo(&a));
            EXPECT_EQ(a.EdDtaFinal->text(), "10/01/2026");
            calendario(QDate(2026, 1, 10), QDate(2026, 2, 20));
            ui::press(a.BtnDtaFinal);
            EXPECT_EQ(a.EdDtaFinal->text(), "20/02/2026");
            a.EdDtaFinal->setText("31/02/2026");
            messages.expectError(u("'31/02/2026' não é uma data válida."));
            ui::press(a.BtnDtaFinal);
            a.CheckBHistorico->click();
            EXPECT_FALSE(a.BtnDtaFinal->isVisibleTo(&a));
            EXPECT_TRUE(a.EdDtaFinal->Empty());
            a.CheckBHistorico->click();
            EXPECT_EQ(a.EdDtaFinal->text(), "10/01/2026");
            a.EdDtaFinal->clear();
            calendario(sessao->Relogio().today(), QDate(2026, 3, 1));
            ui::press(a.BtnDtaFinal);
            EXPECT_EQ(a.EdDtaFinal->text(), "01/03/2026");
            // Typed as every date: digits into dd/mm/yyyy, read as the date they make.
            a.EdDtaFinal->setFocus();
            a.EdDtaFinal->selectAll();
            QTest::keyClick(a.EdDtaFinal, Qt::Key_Delete);
            QTest::keyClicks(a.EdDtaFinal, "05032026");
            EXPECT_EQ(a.EdDtaFinal->Date(), QDate(2026, 3, 5));
            calendario(QDate(2026, 3, 5), QDate(2026, 3, 6));
            ui::press(a.BtnDtaFinal);
            EXPECT_EQ(a.EdDtaFinal->text(), "06/03/2026");
            ui::press(a.BtnCancelar);
        });
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
    EXPECT_EQ(conta("AGRISCOP", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor1}), 1);
}

// The grade changed in the agent dialog offers the grade's measures the agent lacks; "NA" offers nothing.
TEST_F(EditoresPlanejamento, AGradeChangeOffersItsMeasures) {
    construtores::planejaRisco(sessao->Banco(), {Empresa, 0, Setor2, Funcao2, RiscoNovo});
    construtores::planejaAgente(sessao->Banco(), {Empresa, 0, Setor2, Funcao2, RiscoNovo, AgenteNovo},
                               {{"GrauRisco", "1"}, {"CodTec", TecnicaNovo}, {"Intensidade1", 0.6}});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, RiscoNovo, AgenteNovo);
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            EXPECT_TRUE(a.Caption().endsWith(" - Visualizando Registro"));
            db::Table& ag = planejamento(w).TbAgRiscoP;
            const auto grau = [&](int indice) {
                ag.Edit();
                ag["GrauRisco"].SetAsString(QString::number(indice));
                emit a.ComboBGrauRisco->userChanged(indice);
            };
            messages.expectQuestion(true, u("SUPER, deseja atualizar as Medidas de Controle Propostas?"));
            grau(3);
            grau(0);
            grau(0);
            EXPECT_EQ(conta("CLIACMET", "CodSetor = ? AND CodAgRisco = ? AND TipoAcoesMet = '0'", {Setor2, AgenteNovo}), 3);
            ui::press(a.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
        cancela(w, true);
    });
}

// The sector dialog: the year on the PPRA tick, names only for the company's sectors, the active-employee refusal,
// the "Alterando Registro" caption from the company's guard, and a measure's delete refused on a locked planning.
TEST_F(EditoresPlanejamento, TheSectorDialogGuardsItsChanges) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            auto& s = static_cast<TFrmPlanejSTTra&>(f);
            EXPECT_TRUE(s.PageCSetorTra->TabVisible(TFrmPlanejSTTra::PgDenominacoes));
            // Every page's tab in sight, on a laptop's screen.
            const QTabBar* abas = s.PageCSetorTra->tabBar();
            EXPECT_LE(abas->tabRect(TFrmPlanejSTTra::PgDenominacoes).right(), abas->width());
            EXPECT_LE(s.width(), 1366);
            EXPECT_EQ(s.Caption(), "Vesk - Planejamento Vovezedezir - Setor de Trabalho");
            s.DBCheckBSetorTraPPRA->click();  // unticks
            EXPECT_EQ(s.Caption(), "Vesk - Planejamento Vovezedezir - Setor de Trabalho - Alterando Registro");
            EXPECT_TRUE(planejamento(w).TbSetorTra["AnoPPRA"].IsNull());
            s.DBCheckBSetorTraPPRA->click();
            EXPECT_EQ(planejamento(w).TbSetorTra["AnoPPRA"].AsString(), QString::number(sessao->Relogio().today().year()));
            s.DBCheckBStatus->click();
            messages.expectInfo(u("SUPER, operação abortada. Ainda existe(m) Funcionário(s) ativo(s) neste Setor de Trabalho."));
            ui::press(s.BtnOk);
            EXPECT_EQ(planejamento(w).TbSetorTra["Status"].AsString(), "0");
            s.PageCSetorTra->SetActivePageIndex(TFrmPlanejSTTra::PgDenominacoes);
            ui::press(s.BtnNoSetorTNo);
            planejamento(w).TbSetorTra.FieldByName("CodSetor");  // the name row follows the sector
            ui::press(s.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        EXPECT_EQ(conta("SetorTNo", "CodSetor = ?", {Setor1}), 0);  // an empty name is not stored
        EXPECT_EQ(conta("SETORTRA", "CodPosto = 0 AND CodSetor = ? AND AnoPPRA = ?",
                        {Setor1, QString::number(sessao->Relogio().today().year())}),
                  1);
        ui::press(w.BtnSalvaContinua);
        // A locked planning keeps the sector's measures.
        sessao->Banco().exec("UPDATE CliAdAdm SET PlanejOcupBloq = '0'");
        w.Contexto().Empresa().TabelaCliAdAdm().Refresh();
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            auto& s = static_cast<TFrmPlanejSTTra&>(f);
            s.PageCSetorTra->SetActivePageIndex(TFrmPlanejSTTra::PgMedidas);
            ASSERT_TRUE(s.Medidas->BtnExcluir->isEnabled());
            messages.expectInfo();
            ui::press(s.Medidas->BtnExcluir);
            ui::press(s.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        EXPECT_EQ(conta("CLIACMET", "CodPosto = 0 AND CodSetor = ? AND TipoAcoesMet = '3'", {Setor1}), 1);
        cancela(w, false);
    });
}

// An agent removed from inside a new risk's dialog saves the company, which ends the risk's unit: cancelling the
// risk afterwards still removes the measures it seeded, by statements, and the risk row is never written.
TEST_F(EditoresPlanejamento, ANewRiskCancelledAfterASaveStillLosesItsMeasures) {
    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1);
        escolhe(sessao->Catalogos().TbRiscos, "CodRisco", RiscoNovo);
        modal.expect("FrmPlanejTRiscoP", [&](ui::Form& f) {
            auto& r = static_cast<TFrmPlanejTRiscoP&>(f);
            novoAgente(r);
            messages.expectQuestion(true, PerguntaExcluir)
                .expectInfo(u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar "
                              "se deseja registrar ou não o Histórico da Exposição no PPP."));
            modal.expect("FrmAgRiscoP", [&](ui::Form& g) {
                auto& a = static_cast<TFrmAgRiscoP&>(g);
                a.CheckBHistorico->click();  // without history
                messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o "
                                      "Vesk salvou o seu trabalho realizado até momento."));
                ui::press(a.BtnOk);
            });
            ui::press(r.BtnExAgRiscoP);
            EXPECT_EQ(conta("AGRISCOP", "CodSetor = ? AND CodRisco = ?", {Setor1, RiscoNovo}), 0);
            messages.expectQuestion(true);
            ui::press(r.BtnCancelar);
        });
        ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgTRisco]);
        ui::press(w.BtnSalvaFecha);
    });
    for (const char* t : {"TRISCOP", "AGRISCOP", "CLIFONTG", "CLIACMET", "CliAcObs"})
        EXPECT_EQ(conta(t, "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor1, RiscoNovo}), 0) << t;
}

}  // namespace
