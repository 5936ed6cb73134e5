// The planning's level dialogs opened from the wizard as a user opens them: the clinical exam kept by the
// function dialog, the agent's technique and equipment cleared, an agent on its way out left as it is, a sector
// name cleared, Enter in the function's CBO and exposure edits, captions that are words, not field names, and
// the agent's and exam's captions once their row is changed.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "planning/UAgRiscoP.h"
#include "planning/UPerExamp.h"
#include "planning/UPlanejFuncaoST.h"
#include "planning/UPlanejSTTra.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;
using planning::TFrmPerExamp;
using planning::TFrmPlanejFuncaoST;
using planning::TFrmPlanejSTTra;

class DialogosNiveis : public PlanejamentoFixture {
protected:
    // The function dialog on the company's sector 1, function 1, opened by the function page's "&Editar"; the
    // wizard is then saved or cancelled.
    void funcao(const std::function<void(TFrmPlanejFuncaoST&, db::Table& exames)>& passo, bool salva = false) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiFuncoes(w, 0, Setor1, Funcao1);
            modal.expect("FrmPlanejFuncaoST",
                         [&](ui::Form& f) { passo(static_cast<TFrmPlanejFuncaoST&>(f), planejamento(w).TbPerExamP); });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
            if (salva)
                ui::press(w.BtnSalvaFecha);
            else
                cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    // The agent dialog on the company's agent 1, opened by the agent page's "&Editar"; the wizard is then
    // cancelled.
    void agente(const std::function<void(TFrmAgRiscoP&)>& passo) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
            modal.expect("FrmAgRiscoP", [&](ui::Form& f) { passo(static_cast<TFrmAgRiscoP&>(f)); });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    // The exam dialog on the function's exam A, opened by the function dialog's exam "&Editar".
    void exame(const std::function<void(TFrmPerExamp&)>& passo) {
        funcao([&](TFrmPlanejFuncaoST& d, db::Table& exames) {
            d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
            ASSERT_TRUE(exames.Locate("CodExame", {ExameA}));
            modal.expect("FrmPerExamp", [&](ui::Form& f) { passo(static_cast<TFrmPerExamp&>(f)); });
            ui::press(d.BtnEdPerExamP);
            ui::press(d.BtnCancelar);
        });
    }
    // The captions of `f` that merely repeat a stored field's name of one of `tabelas`.
    static QStringList nomesDeCampo(const ui::Form& f, std::initializer_list<const db::DataSet*> tabelas) {
        QStringList r;
        for (const QLabel* l : f.findChildren<QLabel*>())
            for (const db::DataSet* t : tabelas)
                if (const db::Field* c = t->FindField(l->text());
                    c && c->FieldKind() == db::fkData && c->FieldName() == l->text())
                    r << l->text();
        return r;
    }
};

// The function dialog refuses the clinical exam's delete as the wizard's exams page does: the next opening would
// bring it back with 12 months, even where the function's risk asks for 24. Another exam goes.
TEST_F(DialogosNiveis, TheFunctionDialogKeepsTheClinicalExam) {
    funcao(
        [&](TFrmPlanejFuncaoST& d, db::Table& exames) {
            d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
            ASSERT_TRUE(exames.Locate("CodExame", {0}));
            messages.expectQuestion(true, PerguntaExcluir)
                .expectInfo(u("SUPER, operação abortada. O Exame Clínico só é excluído junto com a Função."));
            ui::press(d.BtnExPerExamP);
            ASSERT_TRUE(exames.Locate("CodExame", {ExameA}));
            messages.expectQuestion(true, PerguntaExcluir);
            ui::press(d.BtnExPerExamP);
            ui::press(d.BtnOk);
        },
        true);
    EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = 0 AND RepInterMeses = 24", {Setor1}), 1);
    EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor1, ExameA}), 0);
}

// "Excluir" beside the technique or the equipment clears it, even where the risk's lack of exposure keeps the
// technique from being chosen; the other stays.
TEST_F(DialogosNiveis, TheAgentsTechniqueAndEquipmentAreCleared) {
    auto& b = sessao->Banco();
    construtores::insere(b, "Tecnicas", {{"CodTec", 1}, {"Descricao", "DOSIMETRIA"}});
    construtores::insere(b, "Equipame", {{"CodEquipamento", 5}, {"Descricao", "DOSIMETRO"}, {"TipoEquipamento", "1"}});
    b.exec("UPDATE RISCOS SET Exposicao = '1' WHERE CodRisco = ?", {Risco1});
    const struct {
        const char* campo;
        const char* botao;
        const char* outro;
    } casos[] = {{"CodTec", "BtnExTecnica", "CodEquipamento"}, {"CodEquipamento", "BtnExEquipamento", "CodTec"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        b.exec("UPDATE AGRISCOP SET CodTec = 1, CodEquipamento = 5");
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
            modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAgRiscoP&>(f);
                auto* excluir = a.findChild<QPushButton*>(c.botao);
                ASSERT_NE(excluir, nullptr);
                EXPECT_EQ(excluir->text(), "Excluir");
                ASSERT_TRUE(excluir->isEnabled());
                ui::press(excluir);
                ui::press(a.BtnOk);
            });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
            ui::press(w.BtnSalvaFecha);
        });
        EXPECT_EQ(conta("AGRISCOP", QString("CodPosto = 0 AND CodSetor = ? AND %1 IS NULL").arg(c.campo), {Setor1}), 1);
        EXPECT_EQ(conta("AGRISCOP", QString("CodPosto = 0 AND CodSetor = ? AND %1 IS NOT NULL").arg(c.outro), {Setor1}), 1);
    }
}

// An agent on its way out with its exposed employees is shown, not edited: its flags, its conclusion, its EPIs'
// protection and its technique and equipment stay as they are.
TEST_F(DialogosNiveis, AnAgentBeingRemovedIsNotEdited) {
    auto& b = sessao->Banco();
    b.exec("UPDATE CLIENTES SET PPP = '0'");
    b.exec("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1, Intensidade1 = 80", {QDate(2025, 6, 1)});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, PostoAberto, Setor1, Funcao1, Risco1, Agente1);
        messages.expectQuestion(true, PerguntaExcluir).expectInfo();
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            ASSERT_TRUE(a.Caption().endsWith(" - Excluindo Registro"));
            for (const char* nome : {"DBCheckBPPRA", "DBCheckBImprPCMSO", "DBCheckBASO", "DBMemoConclusao",
                                     "BtnExTecnica", "BtnExEquipamento"}) {
                const auto* controle = a.findChild<QWidget*>(nome);
                ASSERT_NE(controle, nullptr) << nome;
                EXPECT_FALSE(controle->isEnabled()) << nome;
            }
            a.PageCAgRiscoP->SetActivePageIndex(TFrmAgRiscoP::PgEPIs);
            EXPECT_TRUE(a.DBGridEPIAg->ReadOnly());
            ui::press(a.BtnCancelar);
        });
        ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
    EXPECT_EQ(conta("AGRISCOP", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor1}), 1);
}

// A sector name the user clears in "Denominações" is gone after "&Confirma", as a function's is.
TEST_F(DialogosNiveis, ASectorNameClearedIsDeleted) {
    construtores::insere(sessao->Banco(), "SetorTNo",
                         {{"CodCli", Empresa}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"Descricao", "GALPAO A"}});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            auto& s = static_cast<TFrmPlanejSTTra&>(f);
            s.PageCSetorTra->SetActivePageIndex(TFrmPlanejSTTra::PgDenominacoes);
            s.DBGridSetorTNo->Sync();
            ASSERT_EQ(s.DBGridSetorTNo->model()->index(0, 0).data().toString(), "GALPAO A");
            ASSERT_TRUE(s.DBGridSetorTNo->model()->setData(s.DBGridSetorTNo->model()->index(0, 0), QString(), Qt::EditRole));
            ui::press(s.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(conta("SetorTNo", "CodSetor = ?", {Setor1}), 0);
}

// Enter in the CBO edit or in the exposure time looks the occupation up and leaves the focus where it was.
TEST_F(DialogosNiveis, EnterInTheCBOOrExposureLooksTheOccupationUp) {
    construtores::insere(sessao->Banco(), "CBO", {{"CodCBO", "715210"}, {"Nom_Ocup", "PEDREIRO"}});
    funcao([&](TFrmPlanejFuncaoST& d, db::Table&) {
        QApplication::setActiveWindow(&d);  // the focus moves as on screen
        for (ui::DBEdit* edit : {d.DBEdCodCBO, d.DBEdTempoExposicao}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            d.EdDscCBO->clear();
            if (edit == d.DBEdCodCBO) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, "715210");
            } else {
                edit->setFocus();
            }
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(d.EdDscCBO->text(), "PEDREIRO");
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_TRUE(d.isVisible());
        }
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
}

// The dialogs caption their controls with words: none shows a stored field's name.
TEST_F(DialogosNiveis, NoCaptionIsAFieldsName) {
    funcao([&](TFrmPlanejFuncaoST& d, db::Table& exames) {
        EXPECT_EQ(nomesDeCampo(d, {&exames, d.DtsSTFCObs.DataSet(), d.DtsFuncaoSTAux.DataSet()}), QStringList());
        d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
        ASSERT_TRUE(exames.Locate("CodExame", {ExameA}));
        modal.expect("FrmPerExamp", [&](ui::Form& f) {
            EXPECT_EQ(nomesDeCampo(f, {&exames}), QStringList());
            ui::press(static_cast<TFrmPerExamp&>(f).BtnCancelar);
        });
        ui::press(d.BtnEdPerExamP);
        ui::press(d.BtnCancelar);
    });
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
        modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            EXPECT_EQ(nomesDeCampo(a, {&planejamento(w).TbAgRiscoP, &a.TbAgConclu}), QStringList());
            ui::press(a.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
        ui::press(w.BtnAnterior);
        ui::press(w.BtnAnterior);
        ui::press(w.BtnAnterior);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            EXPECT_EQ(nomesDeCampo(f, {&planejamento(w).TbSetorTra, &planejamento(w).TbSTObs}), QStringList());
            ui::press(static_cast<TFrmPlanejSTTra&>(f).BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
}

// The agent's and the exam's dialogs open on a stored row "Visualizando Registro" and say "Alterando Registro"
// once a change puts the row into edit, as the sector's and the function's do.
TEST_F(DialogosNiveis, TheAgentAndExamDialogsSayWhenTheirRowIsChanged) {
    agente([&](TFrmAgRiscoP& a) {
        const QString titulo = u("Vesk - Planejamento Vovezedezir - Exposição do Agente");
        EXPECT_EQ(a.Caption(), titulo + " - Visualizando Registro");
        a.DBCheckBNocivo->click();
        EXPECT_EQ(a.Caption(), titulo + " - Alterando Registro");
        messages.expectQuestion(true);
        ui::press(a.BtnCancelar);
    });
    exame([&](TFrmPerExamp& e) {
        const QString titulo = "Vesk - Planejamento Vovezedezir - Procedimento";
        EXPECT_EQ(e.Caption(), titulo + " - Visualizando Registro");
        e.DBCheckBExPe->click();
        EXPECT_EQ(e.Caption(), titulo + " - Alterando Registro");
        messages.expectQuestion(true);
        ui::press(e.BtnCancelar);
    });
}

// On a locked planning a change in a level dialog is refused before its row goes into edit: the dialog keeps
// saying it is viewing the row, not "Alterando Registro".
TEST_F(DialogosNiveis, ARefusedChangeLeavesTheDialogViewing) {
    sessao->Banco().exec("UPDATE CliAdAdm SET PlanejOcupBloq = '0'");
    const QString bloqueado = u("SUPER, operação abortada. Planejamento Bloqueado.");
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            auto& s = static_cast<TFrmPlanejSTTra&>(f);
            const QString antes = s.Caption();
            ASSERT_FALSE(antes.endsWith("Alterando Registro"));
            messages.expectInfo(bloqueado);
            s.DBCheckBSetorTraPPRA->click();
            EXPECT_EQ(s.Caption(), antes);
            ui::press(s.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
    funcao([&](TFrmPlanejFuncaoST& d, db::Table&) {
        const QString antes = d.Caption();
        ASSERT_FALSE(antes.endsWith("Alterando Registro"));
        messages.expectInfo(bloqueado);
        d.DBCheckBStatus->click();
        EXPECT_EQ(d.Caption(), antes);
        ui::press(d.BtnCancelar);
    });
    agente([&](TFrmAgRiscoP& a) {
        messages.expectInfo(bloqueado);
        a.DBCheckBNocivo->click();
        EXPECT_EQ(a.Caption(), u("Vesk - Planejamento Vovezedezir - Exposição do Agente - Visualizando Registro"));
        ui::press(a.BtnCancelar);
    });
    exame([&](TFrmPerExamp& e) {
        messages.expectInfo(bloqueado);
        e.DBCheckBExPe->click();
        EXPECT_EQ(e.Caption(), "Vesk - Planejamento Vovezedezir - Procedimento - Visualizando Registro");
        ui::press(e.BtnCancelar);
    });
}

// The company form says "Alterando Registro" while the wizard's work is pending in the company's unit, and
// "Visualizando Registro" again once the wizard saved it or gave it up.
TEST_F(DialogosNiveis, TheCompanyIsViewedAgainOnceTheWizardSavedOrGaveUp) {
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "saved" : "given up");
        db::Table& cli = sessao->Cadastros().TbClientes;
        cli.Close();
        cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {Empresa}));
        modal.expect("FrmClientes", [&](ui::Form& f) {
            auto& empresa = static_cast<registers::TFrmClientes&>(f);
            EXPECT_EQ(empresa.Caption(), "Vesk - Empresa - Visualizando Registro");
            modal.expect("FrmPlanejPCMSO", [&](ui::Form& wf) {
                auto& w = static_cast<TFrmPlanejPCMSO&>(wf);
                vaiPara(w, 0, Setor2, Funcao2, Risco1, Agente1);
                ui::press(w.BtnProximo);
                ASSERT_TRUE(planejamento(w).TbPerExamP.Locate("CodExame", {salva ? ExameB : ExameA}));
                exclui(w, TFrmPlanejPCMSO::PgPerExamP);
                EXPECT_EQ(empresa.Caption(), "Vesk - Empresa - Alterando Registro");
                if (salva)
                    ui::press(w.BtnSalvaFecha);
                else
                    cancela(w, true);
            });
            ui::press(empresa.BtnAssistPlanej);
            EXPECT_EQ(empresa.Caption(), "Vesk - Empresa - Visualizando Registro");
            ui::press(empresa.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor2, ExameB}), 0);
    EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor2, ExameA}), 1);
}

}  // namespace
