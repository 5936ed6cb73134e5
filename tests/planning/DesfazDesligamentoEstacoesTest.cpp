// Two workstations on the fixture company: A's clerk undoes JOAO's leaving of 27/02/2026 ("Não" on his form's
// "Demitido", or the removal of his dismissal exam's release at the desk) while B's engineer has the company's
// planning in the wizard with a change not saved yet: RUIDO deleted from the company's sector 1, function 1 (JOAO and
// CARLOS both dismissed, nobody read as exposed), or RUIDO added back with "&Novo" after its removal with CARLOS's
// history. The undo keeps the row JOAO's leaving wrote where its agent is not planned there from the row's start and
// deletes it where it is, and every workstation reads B's unsaved planning: so it waits, refused, until B saves or
// cancels. The other order too (A's undo unsaved, then B's change), a wizard merely open, and a wizard whose
// workstation died. Then what another workstation reads and JOAO's and CARLOS's PPP, items 13 to 15.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AgenteEstacoes.h"
#include "LinhasPPPImpressas.h"
#include "WorkerProcess.h"
#include "care/RegistraFormularios.h"
#include "care/UAtendim.h"
#include "care/regras/BlocoAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "planning/UAgRiscoP.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/db/Database.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"

// Named, not anonymous: the unity build puts this file beside others of the program with names of their own.
namespace desfaz_desligamento_estacoes {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;

const QDate Saida(2026, 2, 27);
// RUIDO surveyed again by the engineer today, after its removal with CARLOS's history to the day before.
const QDate NovoLevantamento(2026, 3, 10);
constexpr int Demissional = 950;

// How A undoes JOAO's leaving.
enum class Via {
    Chave,   // his form's "Demitido" switch dismissed him; "Não", "&Confirma"
    Balcao,  // a dismissal exam released at A's desk; its release removed
};

// B's change left unsaved in its wizard.
enum class MudancaB {
    Exclusao,    // RUIDO deleted (JOAO and CARLOS dismissed: no history asked)
    Reinclusao,  // RUIDO added back with "&Novo" as it was surveyed (01/06/2025), after its removal with CARLOS's history
    Inclusao,    // the same, surveyed again on 10/03/2026
};

const QString RecusaPlanejamento =
    u("SUPER, operação abortada. O Planejamento da Empresa ACME INDUSTRIA LTDA está sendo alterado em outra estação; "
      "nada foi desfeito. Aguarde que seja gravado ou cancelado e tente novamente.");
const QString PerguntaExcluiLiberacao = u("SUPER, deseja realmente Excluir a Data do Atestado?");

class DesfazDesligamentoEstacoes : public AgentePendenteEstacoes {
protected:
    void SetUp() override {
        AgentePendenteEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        care::RegistraFormularios(sessao->Fabricas(), impressao);
        sessao->Banco().exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
        outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "OUTRA ESTACAO"});
    }
    void TearDown() override {
        outra.reset();
        AgentePendenteEstacoes::TearDown();
    }

    // RUIDO planned at the company's sector 1, function 1 only (surveyed on 01/06/2025, measured at 80), JOAO and
    // CARLOS active there since 01/01/2024 with no stay, no history, no attendance, no recorded leaving.
    void reiniciaCaso() {
        reiniciaTudo();
        auto& b = sessao->Banco();
        for (const char* t : {"FuncPos", "FuncDeslig", "EXAMEASO", "ExClinAd", "ExameCli"})
            b.exec(QString("DELETE FROM %1").arg(t));
        for (const char* t : {"EPIAG", "AGRISCOP"})
            b.exec(QString("DELETE FROM %1 WHERE CodPosto = ?").arg(t), {PostoAberto});
        // Their PPP from their admission, when their occupation began.
        b.exec("UPDATE CLIENTES SET DtaInicioPPP = '0' WHERE CodCli = ?", {Empresa});
        b.exec("UPDATE FUNCIONA SET DtaAdm = ? WHERE CodFunc IN (1, ?)", {QDate(2024, 1, 1), Carlos});
        sessao->Atendimento().TbExameCli.Close();
    }

    // A's switch dismisses `codFunc` on 27/02/2026 and the form is confirmed.
    void demiteA(int codFunc) {
        funcionarioA(codFunc, [&](registers::TFrmFunciona& fa) {
            modal.expect("FrmCalend", [](ui::Form& f) {
                auto& c = static_cast<common::TFrmCalend&>(f);
                c.Calendar1->SetDate(Saida);
                ui::press(c.BtnOk);
            });
            messages.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
            clicaDemitido(fa, "Sim");
            ui::press(fa.BtnOk);
        });
    }
    // A's attendance form on JOAO's dismissal exam, its "Atestado" page handed to `passo`; then closed (each date
    // its dialog confirms is saved at once).
    void atendimentoA(const std::function<void(care::TFrmAtend&)>& passo) {
        ASSERT_NO_FATAL_FAILURE(escolheFuncionarioA(1));
        care::BlocoAtendimento& at = sessao->Atendimento();
        for (db::Table* t : {&at.TbExameCli, &at.TbExClinAd, &at.TbExameAso, &at.TbRiscoASO})
            if (!t->Active())
                t->Open();
        at.TbExameCli.Refresh();
        ASSERT_TRUE(at.TbExameCli.Locate("CodAtend", {Demissional}));
        modal.expect("FrmAtend", [&](ui::Form& f) {
            auto& atendimento = static_cast<care::TFrmAtend&>(f);
            atendimento.PageCAtend->SetActivePageIndex(6);
            passo(atendimento);
            // A refused date gives back the edit its label's click began: leaving asks nothing.
            EXPECT_EQ(at.TbExameCli.State(), db::dsBrowse);
            ui::press(atendimento.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    // "Libera Atestado" on that attendance, its date dialog handed to `dialogo`.
    void liberacaoA(care::TFrmAtend& f, const std::function<void(planning::TFrmNovDtaPlanej&)>& dialogo) {
        modal.expect("FrmNovDtaPlanej", [&](ui::Form& d) { dialogo(static_cast<planning::TFrmNovDtaPlanej&>(d)); });
        emit f.LbLiberaAtestado->clicked();
    }
    // A's desk dismisses JOAO: his dismissal exam at the company's sector 1, function 1 released on 27/02/2026 "Apto".
    void demiteNoBalcaoA() {
        auto& b = sessao->Banco();
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "Exame", "TipoExVovezedezir", "CodPosto", "CodSetor",
                                 "CodFuncao", "CodMedExam", "Apto", "Status", "DtaCad"},
                    {Empresa, 1, Demissional, "S", "2", 0, Setor1, Funcao1, 1, "0", "A", QDate(2026, 2, 27)});
        b.insertRow("ExClinAd", {"CodAtend", "Sublocacao", "SublocacaoFin", "OcupASO"}, {Demissional, "0", "0", "1"});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame"},
                    {Empresa, 1, Demissional, 0, "N"});
        atendimentoA([&](care::TFrmAtend& f) {
            liberacaoA(f, [&](planning::TFrmNovDtaPlanej& dlg) {
                dlg.MaskEdDtaInicio->SetDate(Saida);
                dlg.ComboBResultado->setCurrentIndex(0);
                messages.expectQuestion(true, u("SUPER, deseja realmente Liberar o Atestado?"));
                ui::press(dlg.BtnConfirma);
            });
        });
    }
    void saiA(Via via) {
        if (via == Via::Chave)
            demiteA(1);
        else
            demiteNoBalcaoA();
    }

    // A undoes JOAO's leaving: refused with `recusa` (then nothing is undone and the form is as it was), or done and
    // confirmed, with the notice `aviso` where the undo gives one.
    void desfazA(Via via, const QString& recusa = {}, const QString& aviso = {}) {
        if (via == Via::Balcao) {
            atendimentoA([&](care::TFrmAtend& f) {
                liberacaoA(f, [&](planning::TFrmNovDtaPlanej& dlg) {
                    if (!recusa.isEmpty()) {
                        // Refused before its question: the removal has no other date, the dialog closes.
                        messages.expectInfo(recusa);
                        ui::press(dlg.BtnConfirma);
                        EXPECT_FALSE(dlg.isVisible());
                        return;
                    }
                    messages.expectQuestion(true, PerguntaExcluiLiberacao);
                    if (!aviso.isEmpty())
                        messages.expectInfo(aviso);
                    ui::press(dlg.BtnConfirma);
                });
            });
            return;
        }
        funcionarioA(1, [&](registers::TFrmFunciona& fa) {
            const QString usuario = fa.EdUsuario->text();
            if (!recusa.isEmpty())
                messages.expectInfo(recusa);
            if (!aviso.isEmpty())
                messages.expectInfo(aviso);
            clicaDemitido(fa, u("Não"));
            EXPECT_EQ(messages.pending(), 0);
            if (recusa.isEmpty()) {
                ui::press(fa.BtnOk);
                return;
            }
            // Nothing done: the form viewing JOAO dismissed, as it opened, and leaving it asks nothing.
            db::Table& fun = sessao->Cadastros().TbFunciona;
            EXPECT_EQ(fun.State(), db::dsBrowse);
            EXPECT_EQ(fa.Caption(), u("Vesk - Funcionário - Visualizando Registro"));
            EXPECT_EQ(fa.RadioGDemitido->ItemIndex(), 0);  // "Sim"
            EXPECT_EQ(fun["DtaDem"].AsDate(), Saida);
            EXPECT_EQ(fa.EdUsuario->text(), usuario);
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            ui::press(fa.BtnCancelar);
        });
    }
    // A's "Não" on JOAO left unconfirmed while `enquanto` runs; then "&Confirma".
    void desfazPendenteA(const std::function<void()>& enquanto) {
        funcionarioA(1, [&](registers::TFrmFunciona& fa) {
            clicaDemitido(fa, u("Não"));
            ASSERT_TRUE(sessao->Cadastros().TbFunciona["DtaDem"].IsNull());
            enquanto();
            ui::press(fa.BtnOk);
        });
    }

    // B's wizard on the agents of the company's sector 1, function 1, risk 1, handed to `passo`; then saved ("Salvar
    // e fechar") or cancelled ("C&ancela", "Sim" to leave its changes).
    void planejamentoB(bool salva, const std::function<void(TFrmPlanejPCMSO&)>& passo) {
        assistenteB(0, Setor1, [&](TFrmPlanejPCMSO& wb) {
            auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {Funcao1}));
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {Risco1}));
            ui::press(wb.BtnProximo);
            ASSERT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgAgRisco);
            passo(wb);
        }, salva);
    }
    // B's "E&xcluir" on RUIDO, nobody read as exposed.
    void excluiRuidoB(TFrmPlanejPCMSO& wb, const QString& recusa = {}) {
        ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbAgRiscoP.Locate("CodAgRisco", {Agente1}));
        mensagensB.expectQuestion(true, PerguntaExcluir);
        if (!recusa.isEmpty())
            mensagensB.expectInfo(recusa);
        ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        EXPECT_EQ(mensagensB.pending(), 0);
    }
    // B's "E&xcluir" on RUIDO with its history to 09/03/2026 for CARLOS, the one read as exposed (saved at once).
    void removeRuidoComHistoricoB() {
        planejamentoB(true, [&](TFrmPlanejPCMSO& wb) {
            ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbAgRiscoP.Locate("CodAgRisco", {Agente1}));
            mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
            modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAgRiscoP&>(f);
                a.EdDtaFinal->setText("09/03/2026");
                mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(Exito);
                ui::press(a.BtnOk);
            });
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        });
        ASSERT_EQ(ruidoPlanejado(0), 0);
    }
    // B's "&Novo" on the agents: RUIDO chosen in the catalog, surveyed on `levantamento`, its dialog confirmed.
    void incluiRuidoB(TFrmPlanejPCMSO& wb, const QDate& levantamento) {
        db::Table& agentes = b->Catalogos().TbAgRiscos;
        modalB.expect("FrmSearch", [&agentes](ui::Form& s) {
            EXPECT_TRUE(agentes.Locate("CodAgRisco", {Agente1}));
            s.SetModalResult(ui::Form::mrOk);
        });
        modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            db::Table& ruido = wb.Contexto().Empresa().PlanejamentoEmpresa().TbAgRiscoP;
            ruido["DtaInicio"].SetAsDate(levantamento);
            ruido["CodTec"].SetAsInteger(1);
            ruido["Intensidade1"].SetAsFloat(80);
            ui::press(a.BtnOk);
        });
        ui::press(wb.BtnNovo[TFrmPlanejPCMSO::PgAgRisco]);
        EXPECT_EQ(modalB.pending(), 0);
    }
    void mudaB(MudancaB mudanca, TFrmPlanejPCMSO& wb) {
        if (mudanca == MudancaB::Exclusao)
            excluiRuidoB(wb);
        else
            incluiRuidoB(wb, mudanca == MudancaB::Reinclusao ? LevantamentoRuido : NovoLevantamento);
    }
    // JOAO's leaving and what B's change needs before: CARLOS dismissed too (deleting RUIDO asks no history), or
    // RUIDO removed with CARLOS's history (adding it back).
    // `anterior`: the leaving left no record, as an earlier version's; its undo decides by its dates.
    void preparaCaso(Via via, MudancaB mudanca, bool anterior = false) {
        reiniciaCaso();
        saiA(via);
        if (anterior)
            sessao->Banco().exec("DELETE FROM FuncDeslig WHERE CodFunc = 1");
        if (mudanca == MudancaB::Exclusao)
            demiteA(Carlos);
        else
            removeRuidoComHistoricoB();
    }

    // What another workstation reads: RUIDO's planning (its survey dates) and its history at the company's function,
    // and JOAO's register and occupation.
    QStringList lido() {
        QStringList r;
        for (const char* sql :
             {"SELECT 'AGRISCOP', DtaInicio FROM AGRISCOP WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 1 AND "
              "CodFuncao = 1 AND CodRisco = 1 AND CodAgRisco = 1",
              "SELECT 'HFUNSTFC', CodFunc, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodCli = 1 AND CodPosto = 0 AND "
              "CodSetor = 1 AND CodFuncao = 1 ORDER BY CodFunc, DtaInicioAg",
              "SELECT 'FUNCIONA', Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = 1",
              "SELECT 'FuncSTFC', DtaInicio, DtaFinal FROM FuncSTFC WHERE CodFunc = 1"}) {
            for (const QVariantList& l : outra->select(sql).rows) {
                QStringList c;
                for (const QVariant& v : l) {
                    const QString t = v.toString();
                    c << (v.isNull() ? QStringLiteral("-") : t.size() >= 10 && t.at(4) == '-' ? t.left(10) : t);
                }
                r << c.join('|');
            }
        }
        return r;
    }
    // Employee `codFunc`'s PPP as his form prints it (an active employee's up to 31/03/2026): items 13 (period),
    // 14 (period) and 15 (period, type, factor), each line's cells joined.
    QStringList ppp(int codFunc) {
        const LinhasPPPImpressas p = pppDoFormulario(*sessao, sessao->Cadastros().TbFunciona, codFunc, QDate(2026, 3, 31));
        return QStringList{"13: " + celulasPPP(p.lotacao, {0}).join(", "),
                           "14: " + celulasPPP(p.profissiografia, {0}).join(", ")} +
               celulasPPP(p.exposicao, {0, 1, 2});
    }

    report::FakePrinters impressoras{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup configuracao{&PrincFixture::fail};
    report::Printing impressao{impressoras, configuracao};
    std::unique_ptr<db::Database> outra;
};

// Item 15 lines: period | type | factor.
const QString Ate27Fev = "01/06/2025 a 27/02/2026 | F | ruido";  // a leaving's row
const QString PlanejadoAte31Mar = "01/06/2025 a 31/03/2026 | F | ruido";
const QString NovoAte31Mar = "10/03/2026 a 31/03/2026 | F | ruido";
const QString Ate9Mar = "01/06/2025 a 09/03/2026 | F | ruido";  // the removal's history
const QString NadaPlanejado = " | NA | NA";
// Items 13 and 14: an active employee's occupation and the planning's activities to the PPP's final date; a
// dismissed one's occupation to his dismissal, with no activity stored.
const QString AtivoAte31Mar = "13: 01/01/2024 a 31/03/2026", AtividadesAte31Mar = "14: 01/01/2024 a 31/03/2026",
              DemitidoEm27Fev = "13: 01/01/2024 a 27/02/2026";

// B's change unsaved in its wizard; A's undo of JOAO's leaving by the switch's "Não" or the desk's removal of his
// dismissal's release. Before, the undo decided on B's unsaved planning: with RUIDO deleted and then given back by
// B's "C&ancela", JOAO's leaving row stayed beside the planning's RUIDO (his PPP stating that exposure twice); with
// RUIDO added back as surveyed and then given up, his row went and his exposure was on no PPP. Now A is refused
// naming the company's planning, nothing undone (the form viewing as it opened, the date dialog open for another
// try), while B's change is unsaved; once B cancels or saves, A's undo goes and decides on the planning as B left it:
// JOAO's row deleted where RUIDO is planned from its start, kept where it is not (deleted, or surveyed again only from
// 10/03/2026). Kept, it goes on to 09/03/2026 where RUIDO's removal with CARLOS's history to that day came after
// JOAO's leaving (his record keeps it), as CARLOS's; deleted by B with no history, the undo says from which day his
// exposure is on no PPP. Every PPP states each exposure once.
TEST_F(DesfazDesligamentoEstacoes, TheUndoWaitsForThePlanningAnotherWorkstationHoldsUnsaved) {
    struct Caso {
        const char* nome;
        Via via;
        MudancaB mudanca;
        bool salvaB;
        QStringList pppJoao;
        QStringList pppCarlos;
        bool anterior = false;  // JOAO's leaving an earlier version's, with no record
    };
    const QStringList carlosDemitido{DemitidoEm27Fev, "14: ", Ate27Fev};
    const QStringList joaoComLinha{AtivoAte31Mar, AtividadesAte31Mar, Ate27Fev, NadaPlanejado};
    const QStringList joaoAteARemocao{AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NadaPlanejado};
    const Caso casos[] = {
        {"RUIDO deleted, B cancels: the switch", Via::Chave, MudancaB::Exclusao, false,
         {AtivoAte31Mar, AtividadesAte31Mar, PlanejadoAte31Mar}, carlosDemitido},
        {"RUIDO deleted, B saves: the switch", Via::Chave, MudancaB::Exclusao, true, joaoComLinha, carlosDemitido},
        {"RUIDO deleted, B cancels: the desk", Via::Balcao, MudancaB::Exclusao, false,
         {AtivoAte31Mar, AtividadesAte31Mar, PlanejadoAte31Mar}, carlosDemitido},
        {"RUIDO deleted, B saves: the desk", Via::Balcao, MudancaB::Exclusao, true, joaoComLinha, carlosDemitido},
        {"RUIDO added back as surveyed, B cancels: the switch", Via::Chave, MudancaB::Reinclusao, false,
         joaoAteARemocao, {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NadaPlanejado}},
        {"RUIDO surveyed again, B saves: the switch", Via::Chave, MudancaB::Inclusao, true,
         {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar},
         {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar}},
        {"RUIDO added back as surveyed, B cancels: the desk", Via::Balcao, MudancaB::Reinclusao, false,
         joaoAteARemocao, {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NadaPlanejado}},
        {"RUIDO surveyed again, B saves: the desk", Via::Balcao, MudancaB::Inclusao, true,
         {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar},
         {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar}},
        {"an earlier version's leaving, RUIDO deleted, B cancels: the switch", Via::Chave, MudancaB::Exclusao, false,
         {AtivoAte31Mar, AtividadesAte31Mar, PlanejadoAte31Mar}, carlosDemitido, true},
        {"an earlier version's leaving, RUIDO added back as surveyed, B cancels: the desk", Via::Balcao,
         MudancaB::Reinclusao, false, joaoComLinha, {AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NadaPlanejado}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preparaCaso(c.via, c.mudanca, c.anterior);
        ASSERT_EQ(ppp(1), (QStringList{DemitidoEm27Fev, "14: ", Ate27Fev}));
        planejamentoB(c.salvaB, [&](TFrmPlanejPCMSO& wb) {
            mudaB(c.mudanca, wb);
            ASSERT_EQ(ruidoPlanejado(0), c.mudanca == MudancaB::Exclusao ? 0 : 1);  // every workstation reads it
            const QStringList antes = lido();
            desfazA(c.via, RecusaPlanejamento);
            EXPECT_EQ(lido(), antes);
        });
        // RUIDO deleted by B's wizard with no history (nobody listed): JOAO's exposure after his leaving is on no PPP.
        const bool semHistorico = c.mudanca == MudancaB::Exclusao && c.salvaB && !c.anterior;
        desfazA(c.via, {},
                semHistorico ? u("SUPER, a exposição de JOAO ao agente RUIDO a partir de 28/02/2026 não consta de "
                                 "nenhum PPP: o agente foi excluído do Planejamento sem registrar o histórico. Se for o "
                                 "caso, inclua-a no \"Histórico de Exposição\" da Ocupação.")
                             : QString());
        EXPECT_EQ(ruidoPlanejado(0), (c.mudanca == MudancaB::Exclusao) == c.salvaB ? 0 : 1);
        EXPECT_EQ(linhas("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = 1"), QStringList{"0:-"});
        EXPECT_EQ(ppp(1), c.pppJoao);
        EXPECT_EQ(ppp(Carlos), c.pppCarlos);
    }
}

// The other order: A's "Não" on JOAO unsaved (deciding at once on the planning as saved: RUIDO planned, his row goes;
// RUIDO removed, his row stays, carried on to the removal's end of 09/03/2026) while B changes RUIDO. B's delete is refused naming JOAO (he may come out of A's unit
// active in the function), nothing of B's written; once A confirms, B's next press finds him exposed and writes his
// history. B's "&Novo" is not refused: what A decided was on RUIDO not planned, as B's cancel would leave it, and B's
// save plans it only from 10/03/2026, after JOAO's row; the end is as if A had saved first.
TEST_F(DesfazDesligamentoEstacoes, TheEngineersChangeMeetsTheClerksUnsavedUndo) {
    const QString emOutraEstacao =
        u("SUPER, operação abortada. O Funcionário JOAO está sendo alterado em outra estação. Aguarde e tente novamente.");
    for (const MudancaB mudanca : {MudancaB::Exclusao, MudancaB::Inclusao}) {
        SCOPED_TRACE(mudanca == MudancaB::Exclusao ? "RUIDO deleted" : "RUIDO added back");
        preparaCaso(Via::Chave, mudanca);
        planejamentoB(true, [&](TFrmPlanejPCMSO& wb) {
            desfazPendenteA([&] {
                if (mudanca == MudancaB::Exclusao) {
                    excluiRuidoB(wb, emOutraEstacao);
                    EXPECT_EQ(ruidoPlanejado(0), 1);
                } else {
                    incluiRuidoB(wb, NovoLevantamento);
                }
            });
            if (mudanca == MudancaB::Exclusao) {
                ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbAgRiscoP.Locate("CodAgRisco", {Agente1}));
                mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
                modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                    auto& a = static_cast<TFrmAgRiscoP&>(f);
                    a.EdDtaFinal->setText("09/03/2026");
                    mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(Exito);
                    ui::press(a.BtnOk);
                });
                ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
            }
        });
        EXPECT_EQ(linhas("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = 1"), QStringList{"0:-"});
        if (mudanca == MudancaB::Exclusao) {
            EXPECT_EQ(ruidoPlanejado(0), 0);
            EXPECT_EQ(ppp(1), (QStringList{AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NadaPlanejado}));
            EXPECT_EQ(ppp(Carlos), (QStringList{DemitidoEm27Fev, "14: ", Ate27Fev}));
        } else {
            EXPECT_EQ(ruidoPlanejado(0), 1);
            EXPECT_EQ(ppp(1), (QStringList{AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar}));
            EXPECT_EQ(ppp(Carlos), (QStringList{AtivoAte31Mar, AtividadesAte31Mar, Ate9Mar, NovoAte31Mar}));
        }
    }
}

// What holds nothing refuses nothing: B's wizard merely open on RUIDO (nothing changed), or a workstation that died
// with RUIDO deleted in its wizard unsaved (its unit undone by whoever meets it: RUIDO planned again). A's undo goes
// at once, JOAO's row deleted, the planning's RUIDO printed once.
TEST_F(DesfazDesligamentoEstacoes, AWizardMerelyOpenOrAWorkstationThatDiedHoldsNothing) {
    for (const Via via : {Via::Chave, Via::Balcao}) {
        for (const bool morta : {false, true}) {
            SCOPED_TRACE(std::string(via == Via::Chave ? "the switch, " : "the desk, ") +
                         (morta ? "a workstation that died" : "a wizard merely open"));
            preparaCaso(via, MudancaB::Exclusao);
            if (morta) {
                const QString pronto = temp.root() + "/pronto-" + QString::number(static_cast<int>(via));
                Worker outraEstacao(QStringLiteral(EXCLUI_AGENTE_WORKER),
                                    {folders.programFolder, folders.dataFolder, folders.documentsFolder,
                                     QString::number(Empresa), QString::number(Setor1), QString::number(Funcao1),
                                     QString::number(Risco1), QString::number(Agente1), pronto});
                ASSERT_TRUE(outraEstacao.waitFor(pronto)) << "the other workstation never deleted RUIDO";
                ASSERT_EQ(ruidoPlanejado(0), 0);  // its unsaved delete, as every workstation reads it
                outraEstacao.killHard();
                desfazA(via);
            } else {
                planejamentoB(false, [&](TFrmPlanejPCMSO&) { desfazA(via); });
            }
            EXPECT_EQ(ruidoPlanejado(0), 1);
            EXPECT_EQ(linhas("SELECT Status, DtaDem FROM FUNCIONA WHERE CodFunc = 1"), QStringList{"0:-"});
            EXPECT_EQ(ppp(1), (QStringList{AtivoAte31Mar, AtividadesAte31Mar, PlanejadoAte31Mar}));
        }
    }
}

}  // namespace desfaz_desligamento_estacoes
