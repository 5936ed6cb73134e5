// Two workstations on the fixture company: B's wizard removes agent RUIDO of the company's sector 1, function 1
// while A's clerk has JOAO, an employee of that function, in his employee form: "Não" on his saved dismissal left
// unconfirmed (his occupation open again at once, his register active only at A's OK, so that he reads as dismissed
// meanwhile), or his dismissal left unconfirmed; his form merely open; or A's workstation died with the "Não"
// unsaved; or while A's desk is writing MARIA's admission into that function. Then what another workstation reads
// of RUIDO's history and the employee's PPP.
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AgenteEstacoes.h"
#include "WorkerProcess.h"
#include "care/RegistraFormularios.h"
#include "care/UAtendim.h"
#include "care/regras/BlocoAtendimento.h"
#include "planning/UAgRiscoP.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;

class AgenteFuncaoEstacoes : public AgentePendenteEstacoes {
protected:
    // Every row as SetUp left it, RUIDO planned at the company's function, and JOAO alone there (CARLOS in sector 2,
    // function 2) or beside CARLOS.
    void reiniciaFuncao(bool sozinho) {
        reiniciaTudo();
        auto& banco = sessao->Banco();
        const int setor = sozinho ? Setor2 : Setor1, funcao = sozinho ? Funcao2 : Funcao1;
        banco.exec("UPDATE FUNCIONA SET CodSetor = ?, CodFuncao = ? WHERE CodFunc = ?", {setor, funcao, Carlos});
        banco.exec("UPDATE FuncSTFC SET CodSetor = ?, CodFuncao = ? WHERE CodFunc = ?", {setor, funcao, Carlos});
    }
    // B's press on RUIDO's "E&xcluir" in its wizard at the company's function, handed on to `passo`; then saved.
    void agentesEmpresaB(const std::function<void(TFrmPlanejPCMSO&)>& passo) { agentesB(passo, 0); }
    void excluiAgenteB(TFrmPlanejPCMSO& wb) { ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]); }
    // B's removal in the agent dialog: the end 31/12/2026 typed, "E&xcluir", "Sim", answered with `resposta`.
    void excluiNoDialogoB(TFrmAgRiscoP& a, const QString& resposta) {
        a.EdDtaFinal->setText("31/12/2026");
        mensagensB.expectQuestion(true, PerguntaHistorico).expectInfo(resposta);
        ui::press(a.BtnOk);
    }
    // Nothing of B's: RUIDO planned, none of its history written to B's end.
    void nadaDeB() {
        EXPECT_EQ(ruidoPlanejado(0), 1);
        EXPECT_FALSE(historico(0).join(",").contains("2026-12-31")) << historico(0).join(",").toStdString();
    }
    // JOAO as another workstation reads him: status, dismissal date, his occupation's end.
    QStringList joao() {
        return linhas("SELECT F.Status, F.DtaDem, O.DtaFinal FROM FUNCIONA F JOIN FuncSTFC O ON O.CodFunc = F.CodFunc "
                      "WHERE F.CodFunc = 1",
                      {});
    }
};

// MARIA, registered and never admitted (no sector), at A's desk: her admission exam at the company's sector 1,
// function 1, registering the occupation, its result missing (the clinic releases such an ASO).
class AgenteAdmissaoEstacoes : public AgenteFuncaoEstacoes {
protected:
    static constexpr int Maria = 7, Admissional = 901;

    void SetUp() override {
        AgenteFuncaoEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        care::RegistraFormularios(sessao->Fabricas(), impressao);
        auto& b = sessao->Banco();
        b.exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
        construtores::criaFuncionario(b, Empresa, {{"CodFunc", Maria}, {"Nome", "MARIA"}, {"DtaNasc", QDate(1995, 8, 1)}});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "Exame", "TipoExVovezedezir", "CodPosto", "CodSetor",
                                 "CodFuncao", "CodMedExam", "Apto", "Status", "DtaCad"},
                    {Empresa, Maria, Admissional, "R", "1", 0, Setor1, Funcao1, 1, "0", "A", QDate(2026, 3, 2)});
        b.insertRow("ExClinAd", {"CodAtend", "Sublocacao", "SublocacaoFin", "OcupASO"}, {Admissional, "0", "0", "1"});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame"},
                    {Empresa, Maria, Admissional, 0, "N"});
    }
    // A's attendance form on MARIA's admission exam: "Libera Atestado" on 02/03/2026, result "Apto", "&Confirma" and
    // "Sim" in the date dialog; `enquanto` runs as the release has written the admission and the attendance is not
    // saved yet (what another workstation's press may meet). Then the form saves it and is closed.
    void liberaAdmissaoA(const std::function<void()>& enquanto) {
        ASSERT_NO_FATAL_FAILURE(escolheFuncionarioA(Maria));
        care::BlocoAtendimento& at = sessao->Atendimento();
        for (db::Table* t : {&at.TbExameCli, &at.TbExClinAd, &at.TbExameAso, &at.TbRiscoASO})
            if (!t->Active())
                t->Open();
        at.TbExameCli.Refresh();
        ASSERT_TRUE(at.TbExameCli.Locate("CodAtend", {Admissional}));
        modal.expect("FrmAtend", [&](ui::Form& f) {
            auto& atendimento = static_cast<care::TFrmAtend&>(f);
            atendimento.PageCAtend->SetActivePageIndex(6);
            modal.expect("FrmNovDtaPlanej", [&](ui::Form& d) {
                auto& dlg = static_cast<planning::TFrmNovDtaPlanej&>(d);
                dlg.MaskEdDtaInicio->SetDate(QDate(2026, 3, 2));
                dlg.ComboBResultado->setCurrentIndex(0);
                messages.expectQuestion(true, u("SUPER, deseja realmente Liberar o Atestado?"));
                ui::press(dlg.BtnConfirma);
                enquanto();
            });
            emit atendimento.LbLiberaAtestado->clicked();
            ui::press(atendimento.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }

    report::FakePrinters impressoras{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup configuracao{&PrincFixture::fail};
    report::Printing impressao{impressoras, configuracao};
};

const QString JoaoAte27Fev = "1:2024-01-01:2025-06-01:2026-02-27", JoaoAte31Dez = "1:2024-01-01:2025-06-01:2026-12-31",
              CarlosAte31Dez = "5:2024-01-01:2025-06-01:2026-12-31";
// JOAO's PPP up to 31/12/2026 (period | factor): dismissed, his leaving's history at the closed workplace (RUIDO
// planned there before his stay), at the company's function and at the open workplace; active, RUIDO's history to
// B's end at the company's function beside what it plans now (nothing: " | NA").
const QStringList PPPDemitido{"01/01/2025 a 27/02/2026 | ruido", "01/06/2025 a 27/02/2026 | ruido",
                              "01/06/2025 a 27/02/2026 | ruido"};
const QStringList PPPAtivo{"01/06/2025 a 31/12/2026 | ruido", " | NA"};

// JOAO dismissed on 27/02/2026 and saved; A's clerk turns "Demitido" back to "Não" and leaves his form open while
// B removes RUIDO from the company's function with history to 31/12/2026 (alone in the function he reads as
// dismissed, so B's press reaches no agent dialog; beside CARLOS the dialog comes for CARLOS alone). Before, B's
// removal went: alone, with no history question; beside CARLOS, with CARLOS's history only; A's OK then made JOAO
// active with his leaving's history gone and RUIDO no longer planned, his PPP's exposure " | NA". Now B is refused
// naming JOAO, nothing of B's written, while A's form is in edit. A's "C&ancelar" keeps him dismissed: B's next press
// removes RUIDO, his leaving's history standing. A's "&Confirma" makes him active: B's next press lists him (told as
// a change where the dialog was already open) and writes his history to B's end. His dismissal left unsaved,
// alone in the function, is refused as before.
TEST_F(AgenteFuncaoEstacoes, AnAgentRemovedAtTheCompanyWaitsForAnUnsavedUndoOfADismissal) {
    struct Caso {
        const char* nome;
        bool sozinho;
        PendenteA a;
        bool confirmaA;
        bool dialogoAntes;       // B's first press reaches the agent dialog (someone reads as exposed)
        bool dialogoDepois;      // (else) B's next press does, once A has ended
        const char* mudanca;     // the exposed employees changed since the dialog's warning, told at B's next press
        QStringList historico;   // RUIDO's history at the company's function at the end
        QStringList pppJoao;
    };
    const Caso casos[] = {
        {"\"Não\" unsaved, alone, given up", true, PendenteA::DesfazDemissao, false, false, false, nullptr,
         {JoaoAte27Fev}, PPPDemitido},
        {"\"Não\" unsaved, alone, confirmed", true, PendenteA::DesfazDemissao, true, false, true, nullptr,
         {JoaoAte31Dez}, PPPAtivo},
        {"\"Não\" unsaved, beside CARLOS, given up", false, PendenteA::DesfazDemissao, false, true, false, nullptr,
         {JoaoAte27Fev, CarlosAte31Dez}, PPPDemitido},
        {"\"Não\" unsaved, beside CARLOS, confirmed", false, PendenteA::DesfazDemissao, true, true, false,
         "JOAO (ativo nesta Função desde 01/01/2024)", {JoaoAte31Dez, CarlosAte31Dez}, PPPAtivo},
        {"dismissal unsaved, alone, given up", true, PendenteA::Demissao, false, true, false, nullptr, {JoaoAte31Dez},
         PPPAtivo},
        {"dismissal unsaved, alone, confirmed", true, PendenteA::Demissao, true, true, false,
         "JOAO (não está mais ativo)", {JoaoAte27Fev}, PPPDemitido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaFuncao(c.sozinho);
        if (c.a == PendenteA::DesfazDemissao)
            demiteJoaoA();
        agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
            pendenteA(c.a, [&](const std::function<void(bool)>& fechaA) {
                if (!c.dialogoAntes) {
                    mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(EmOutraEstacao);
                    excluiAgenteB(wb);
                    nadaDeB();
                    fechaA(c.confirmaA);
                    mensagensB.expectQuestion(true, PerguntaExcluir);
                    if (c.dialogoDepois) {
                        mensagensB.expectInfo(Expostos);
                        modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { excluiNoDialogoB(static_cast<TFrmAgRiscoP&>(f), Exito); });
                    }
                    excluiAgenteB(wb);
                    return;
                }
                mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
                modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                    auto& a = static_cast<TFrmAgRiscoP&>(f);
                    excluiNoDialogoB(a, EmOutraEstacao);
                    EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
                    nadaDeB();
                    fechaA(c.confirmaA);
                    if (c.mudanca) {
                        excluiNoDialogoB(a, u("SUPER, operação abortada. Os funcionários expostos a este Agente foram "
                                              "alterados em outra estação: ") +
                                                u(c.mudanca) + u(". Confira e tente novamente."));
                        nadaDeB();
                    }
                    excluiNoDialogoB(a, Exito);
                });
                excluiAgenteB(wb);
            });
        });
        EXPECT_EQ(ruidoPlanejado(0), 0);
        EXPECT_EQ(historico(0), c.historico);
        EXPECT_EQ(ppp(1), c.pppJoao);
    }
}

// JOAO dismissed and saved. What holds nothing refuses nothing: his employee form merely open at A (nothing
// changed), or A's workstation killed outright with "Não" clicked and unsaved (the next session to meet it undoes
// its work, so JOAO is read dismissed again, his leaving's history standing). B's removal of RUIDO from the
// company's function goes at the first press: alone in the function, at once; beside CARLOS, with CARLOS's history.
TEST_F(AgenteFuncaoEstacoes, AFormMerelyOpenOrAWorkstationThatDiedHoldsNothing) {
    struct Caso {
        const char* nome;
        bool morta;  // A's workstation died with "Não" unsaved; else A's form is merely open
        bool sozinho;
        QStringList historico;
    };
    const Caso casos[] = {
        {"form merely open, alone", false, true, {JoaoAte27Fev}},
        {"form merely open, beside CARLOS", false, false, {JoaoAte27Fev, CarlosAte31Dez}},
        {"workstation died, alone", true, true, {JoaoAte27Fev}},
        {"workstation died, beside CARLOS", true, false, {JoaoAte27Fev, CarlosAte31Dez}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaFuncao(c.sozinho);
        demiteJoaoA();
        const QStringList demitido = joao();
        ASSERT_EQ(demitido, QStringList{"1:2026-02-27:2026-02-27"});
        const auto removeB = [&] {
            agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
                mensagensB.expectQuestion(true, PerguntaExcluir);
                if (!c.sozinho) {
                    mensagensB.expectInfo(Expostos);
                    modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { excluiNoDialogoB(static_cast<TFrmAgRiscoP&>(f), Exito); });
                }
                excluiAgenteB(wb);
            });
        };
        if (c.morta) {
            const QString pronto = temp.root() + "/pronto-" + QString::number(c.sozinho);
            Worker a(QStringLiteral(DESFAZ_DEMISSAO_WORKER), {folders.programFolder, folders.dataFolder,
                                                              folders.documentsFolder, QString::number(Empresa), "1",
                                                              pronto});
            ASSERT_TRUE(a.waitFor(pronto)) << "A never turned the dismissal back";
            // Every workstation reads A's unsaved "Não": his occupation open again.
            ASSERT_EQ(joao(), QStringList{"1:2026-02-27:-"});
            a.killHard();  // a machine switched off: its unsaved "Não" is undone by whoever meets it
            removeB();
        } else {
            funcionarioA(1, [&](registers::TFrmFunciona&) { removeB(); });
        }
        EXPECT_EQ(ruidoPlanejado(0), 0);
        EXPECT_EQ(historico(0), c.historico);
        EXPECT_EQ(joao(), demitido);
        EXPECT_EQ(ppp(1), PPPDemitido);
    }
}

// A's desk releases MARIA's admission exam into the company's sector 1, function 1 (her occupation written from
// 02/03/2026, her register still stored with no sector until the attendance is saved) at the moment B presses RUIDO's
// "E&xcluir" there with history to 31/12/2026, alone in the function or beside JOAO and CARLOS. Before, B's removal went
// (at once, or with the others' history only) and the saved admission left MARIA active in the function with RUIDO
// no longer planned and no history of it: her PPP " | NA". Now B is refused naming MARIA while her admission is
// unsaved; once the desk has saved it, B's next press lists her and writes her history from her admission.
TEST_F(AgenteAdmissaoEstacoes, AnAgentRemovedAtTheCompanyWaitsForAnAdmissionBeingWrittenThere) {
    struct Caso {
        const char* nome;
        bool sozinho;           // JOAO and CARLOS in sector 2, function 2
        QStringList historico;  // RUIDO's history at the company's function at the end
    };
    const QString mariaAte31Dez = "7:2026-03-02:2026-03-02:2026-12-31";
    const Caso casos[] = {
        {"alone in the function", true, {mariaAte31Dez}},
        {"beside JOAO and CARLOS", false, {JoaoAte31Dez, CarlosAte31Dez, mariaAte31Dez}},
    };
    const QString emOutraEstacao =
        u("SUPER, operação abortada. O Funcionário MARIA está sendo alterado em outra estação. Aguarde e tente novamente.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciaFuncao(c.sozinho);
        auto& banco = sessao->Banco();
        banco.exec("DELETE FROM FuncSTFC WHERE CodFunc = ?", {Maria});
        banco.exec("UPDATE FUNCIONA SET CodSetor = NULL, CodFuncao = NULL, DtaInicio = NULL, DtaAdm = NULL WHERE "
                   "CodFunc = ?",
                   {Maria});
        banco.exec("UPDATE ExameCli SET Apto = '0', DtaAtestado = NULL, Status = 'A' WHERE CodAtend = ?", {Admissional});
        for (const char* t : {"FUNCIONA", "FuncSTFC"})
            banco.exec(QString("UPDATE %1 SET CodSetor = ?, CodFuncao = ? WHERE CodFunc = 1").arg(t),
                       {c.sozinho ? Setor2 : Setor1, c.sozinho ? Funcao2 : Funcao1});
        liberaAdmissaoA([&] {
            agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
                mensagensB.expectQuestion(true, PerguntaExcluir);
                if (c.sozinho) {
                    mensagensB.expectInfo(emOutraEstacao);
                    excluiAgenteB(wb);
                    return;
                }
                mensagensB.expectInfo(Expostos);
                modalB.expect("FrmAgRiscoP", [&](ui::Form& f) {
                    auto& a = static_cast<TFrmAgRiscoP&>(f);
                    excluiNoDialogoB(a, emOutraEstacao);
                    EXPECT_EQ(a.ModalResult(), ui::Form::mrNone);
                    ui::press(a.BtnCancelar);
                });
                excluiAgenteB(wb);
            });
            nadaDeB();
        });
        EXPECT_EQ(linhas("SELECT Status, CodSetor, CodFuncao, DtaInicio FROM FUNCIONA WHERE CodFunc = ?", {Maria}),
                  QStringList{"0:1:1:2026-03-02"});
        agentesEmpresaB([&](TFrmPlanejPCMSO& wb) {
            mensagensB.expectQuestion(true, PerguntaExcluir).expectInfo(Expostos);
            modalB.expect("FrmAgRiscoP", [&](ui::Form& f) { excluiNoDialogoB(static_cast<TFrmAgRiscoP&>(f), Exito); });
            excluiAgenteB(wb);
        });
        EXPECT_EQ(ruidoPlanejado(0), 0);
        EXPECT_EQ(historico(0), c.historico);
        EXPECT_EQ(ppp(Maria), (QStringList{"02/03/2026 a 31/12/2026 | ruido", " | NA"}));
    }
}

}  // namespace
