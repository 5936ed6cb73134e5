// The agent form: early numbering, its pages' rows, the damage dialog, the exam parameters and the measure
// dialog's risk grades.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UAgRisCID.h"
#include "catalogs/UAgRisco.h"
#include "catalogs/UExamAgR.h"
#include "catalogs/UMedControle.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/NroSeq.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"

namespace {

using common::u;

using A = catalogs::TFrmAgRisco;

// The fixture logs in the supervisor, registers the forms, seeds source 3 and exam 7 for the
// search steps, and opens the risks table. The helpers drive the agent form and its dialogs
// through queued modal expectations.
class AgRisco : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        sessao->Banco().insertRow("FontGera", {"CodFontGera", "Descricao"}, {3, "COMPRESSOR"});
        sessao->Banco().insertRow("EXAMES", {"CodExame", "Descricao"}, {7, "ACIDO HIPURICO"});
        sessao->Catalogos().TbRiscos.Open();  // the agents of risk 1 ("Físico")
    }
    // Each result row becomes its fields joined by "|". For example, (1, 10, "TOLUENO") becomes
    // "1|10|TOLUENO". A select with no rows gives an empty list.
    QStringList linhas(const QString& sql) {
        QStringList r;
        for (const auto& row : sessao->Banco().select(sql).rows) {
            QStringList campos;
            for (const QVariant& v : row)
                campos << v.toString();
            r << campos.join('|');
        }
        return r;
    }
    static void digita(QWidget* w, const QString& texto) {
        // Focus is set first so that the key clicks reach the widget as real typing would.
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // The agent form through entry 60 (on its current agent, or a new one).
    void agente(int modo, const std::function<void(A&)>& passo) {
        // The expectation is queued before CadastroAcao, because the form is shown modally inside
        // that call. The pending() check then proves that the form did open and that the step ran.
        modal.expect("FrmAgRisco", [&](ui::Form& f) { passo(static_cast<A&>(f)); });
        common::CadastroAcao(*sessao, 60, modo);
        EXPECT_EQ(modal.pending(), 0);
    }
    void existente() {
        // Agent 10 of risk 1 gets a numeric limit type "0" and the value 50.5. The agents table is
        // reopened so that it holds this row.
        sessao->Banco().insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao", "TipoLimite", "Limite"},
                                  {1, 10, "TOLUENO", "0", 50.5});
        sessao->Catalogos().TbAgRiscos.Open();
    }
    void escolhe(db::Table& tabela, const QString& campo, const QVariant& valor) {
        // Queues the answer for the next search dialog: it moves `tabela` to the row with `valor`
        // and closes with OK. campo and valor are copied into the lambda because it runs after
        // escolhe has returned.
        modal.expect("FrmSearch", [&tabela, campo, valor](ui::Form& s) {
            EXPECT_TRUE(tabela.Locate(campo, {valor}));
            s.SetModalResult(ui::Form::mrOk);
        });
    }
    // A new exam parameter of exam 7 through the "Exames Solicitados" page, with `passo` in the dialog.
    void novoExame(A& f, const std::function<void(catalogs::TFrmExamAgRi&)>& passo) {
        // The search answer is queued before the exam dialog's step, in the order in which
        // pressing BtnNovo opens the two dialogs.
        f.PageCAgRisco->SetActivePageIndex(A::Exames);
        escolhe(sessao->Catalogos().TbExames, "CodExame", 7);
        modal.expect("FrmExamAgRi", [&](ui::Form& e) { passo(static_cast<catalogs::TFrmExamAgRi&>(e)); });
        ui::press(f.BtnNovo[A::Exames]);
    }
};

TEST_F(AgRisco, ANewAgentIsNumberedBeforeItsFirstRowAndASourceIsAddedOnce) {
    agente(common::CadastroNovo, [&](A& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Risco - Agente - Incluindo Novo Registro");
        const int previa = sessao->Catalogos().TbAgRiscos["CodAgRisco"].AsInteger();
        EXPECT_EQ(common::NroSeqAtual(*sessao, "CodAgRisco", true), previa);  // another workstation takes it
        // The first BtnNovo press, made before any description is typed, is refused with this
        // required-fields message.
        messages.expectInfo(u("SUPER, os campos em vermelho são obrigatórios. Favor verificar !"));
        ui::press(f.BtnNovo[A::Fontes]);
        digita(f.findChild<QWidget*>("DBEdDescricao"), "RUIDO");
        // Source 3 is picked twice, but the second pick adds no row, so the sources table stays at
        // one record.
        for (int vez = 0; vez < 2; ++vez) {
            escolhe(sessao->Catalogos().TbFontGera, "CodFontGera", 3);
            ui::press(f.BtnNovo[A::Fontes]);
        }
        EXPECT_EQ(f.TbAgRFontG.RecordCount(), 1);
        EXPECT_TRUE(f.BtnExcluir[A::Fontes]->isEnabled());
        EXPECT_EQ(f.TbAgRFontG["DscFontGera"].AsString(), "COMPRESSOR");
        // The agent was saved with its first row; leaving concerns the agent's own fields only.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    // The sequence is read again after the form closes. One less than that value is the code the
    // agent was saved with, which differs from the preview that was taken away.
    const QString codigo = QString::number(common::NroSeqAtual(*sessao, "CodAgRisco", false) - 1);
    EXPECT_EQ(linhas("SELECT CodRisco, CodAgRisco, Descricao FROM AGRISCOS"), QStringList{"1|" + codigo + "|RUIDO"});
    EXPECT_EQ(linhas("SELECT CodRisco, CodAgRisco, CodFontGera FROM AgRFontG"), QStringList{"1|" + codigo + "|3"});
}

TEST_F(AgRisco, AQualitativeLimitLocksTheValuesButKeepsThem) {
    // Moving the limit-type combo down one entry stores type "1". The limit edits become
    // read-only, but the saved row still has 50.5.
    existente();
    agente(common::CadastroEditar, [&](A& f) {
        for (ui::DBEdit* e : f.EditsLimite)
            EXPECT_FALSE(e->isReadOnly());
        f.ComboBTipoLimite->setFocus();
        QTest::keyClick(f.ComboBTipoLimite, Qt::Key_Down);
        EXPECT_EQ(f.Caption(), "Vesk - Agente - Alterando Registro");
        for (ui::DBEdit* e : f.EditsLimite)
            EXPECT_TRUE(e->isReadOnly());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("SELECT TipoLimite, Limite FROM AGRISCOS"), QStringList{"1|50.5"});
}

TEST_F(AgRisco, ADamageIsACodeOrARangeNeverBoth) {
    // The first dialog is in range mode: OK is refused while the range is empty, and then H80 to
    // H83 is saved. Editing that row, the first radio button switches to code mode and enables the
    // search. The final row has the code H833 and both range ends emptied.
    existente();
    sessao->Banco().insertRow("CID10", {"CID10", "DESCR"}, {"H833", "Efeitos do ruido sobre o ouvido interno"});
    agente(common::CadastroEditar, [&](A& f) {
        f.PageCAgRisco->SetActivePageIndex(A::Danos);
        modal.expect("FrmAgRisCID", [&](ui::Form& form) {
            auto& d = static_cast<catalogs::TFrmAgRisCID&>(form);
            EXPECT_EQ(d.Caption(), u("Vesk - Agente - Possível Dano a Saúde - Incluindo Novo Registro"));
            EXPECT_FALSE(d.BtnBusca->isEnabled());
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento o Intervalo da CID."));
            ui::press(d.BtnOk);
            digita(d.DBEdCAT1, "H80");
            digita(d.DBEdCAT2, "H83");
            ui::press(d.BtnOk);
        });
        ui::press(f.BtnNovo[A::Danos]);
        modal.expect("FrmAgRisCID", [&](ui::Form& form) {
            auto& d = static_cast<catalogs::TFrmAgRisCID&>(form);
            d.RadioGroupTipo->findChildren<QRadioButton*>().at(0)->click();
            EXPECT_TRUE(d.BtnBusca->isEnabled());
            digita(d.DBEdCID10, "H833");
            ui::press(d.BtnOk);
        });
        ui::press(f.BtnEditar[A::Danos]);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("SELECT Tipo, CID10, CAT1, CAT2 FROM AgRisCID"), QStringList{"0|H833||"});
}

// The requested exams show their names whole, under the captions of their columns.
TEST_F(AgRisco, TheRequestedExamsShowTheirNamesWhole) {
    existente();
    sessao->Banco().insertRow("EXAMES", {"CodExame", "Descricao"}, {8, "AUDIOMETRIA TONAL E VOCAL"});
    sessao->Banco().insertRow("ExamAgRi", {"CodRisco", "CodAgRisco", "CodExame"}, {1, 10, 8});
    agente(common::CadastroEditar, [&](A& f) {
        f.PageCAgRisco->SetActivePageIndex(A::Exames);
        // Processing events lets the page lay out its grid before the column width is measured.
        // The name's pixel width plus 8 must fit in column 0.
        QApplication::processEvents();
        const ui::DBGrid* g = f.DBGridExamAgRi;
        QStringList titulos;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titulos << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{"Exame", u("Material Biológico"), "V.R", "I.B.M.P"}));
        ASSERT_EQ(g->model()->rowCount(), 1);
        const QString exame = g->model()->index(0, 0).data().toString();
        EXPECT_EQ(exame, "AUDIOMETRIA TONAL E VOCAL");
        EXPECT_LE(g->fontMetrics().horizontalAdvance(exame) + 8, g->columnWidth(0)) << g->columnWidth(0);
        ui::press(f.BtnOk);
    });
}

TEST_F(AgRisco, TheClinicalExamIsNotParameterised) {
    // Picking exam 0 gets the clinical-exam message and adds no parameter, both on the form and in
    // EXAMAGRI.
    existente();
    agente(common::CadastroEditar, [&](A& f) {
        f.PageCAgRisco->SetActivePageIndex(A::Exames);
        escolhe(sessao->Catalogos().TbExames, "CodExame", 0);
        messages.expectInfo(u("SUPER, não é necessário parametrizar o Exame Clínico"));
        ui::press(f.BtnNovo[A::Exames]);
        EXPECT_TRUE(f.QryExamAgRi.IsEmpty());
        ui::press(f.BtnOk);
    });
    EXPECT_TRUE(linhas("SELECT * FROM EXAMAGRI").isEmpty());
}

TEST_F(AgRisco, ANewExamParameterSavedUnchangedHasTheAgeBandsForEveryKind) {
    // Saving the dialog unchanged stores the defaults: "S" for the five exam kinds, "F" for
    // convocation, age bands 18, 19 and 45 each repeating every 12 months, and every time field 0.
    // The middle band's 19 is one more than the lower limit of 18, as the next test shows with 20
    // giving 21.
    agente(common::CadastroNovo, [&](A& f) {
        digita(f.findChild<QWidget*>("DBEdDescricao"), "TOLUENO");
        novoExame(f, [&](catalogs::TFrmExamAgRi& e) {
            // The agent was numbered and saved before the exam dialog.
            EXPECT_EQ(sessao->Catalogos().TbAgRiscos.State(), db::dsEdit);
            EXPECT_EQ(linhas("SELECT count(*) FROM AGRISCOS"), QStringList{"1"});
            EXPECT_TRUE(e.GroupBoxFaixa->isVisibleTo(&e));
            EXPECT_FALSE(e.GroupBoxTempo->isVisibleTo(&e));
            EXPECT_EQ(e.EditExame->text(), "7 - ACIDO HIPURICO");
            ui::press(e.BtnOk);
        });
        EXPECT_EQ(f.QryExamAgRi["DscExame"].AsString(), "ACIDO HIPURICO");
        EXPECT_TRUE(f.BtnExcluir[A::Exames]->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("SELECT CodExame, Admissional, Periodico, MudFuncao, RetTrabalho, Demissional, TConvocacao, "
                     "LimInfIdade, RepLimInfMeses, LimInterIdade, RepInterMeses, LimSupIdade, RepSupMeses, "
                     "LimTempFuncao, RepLimInfTempFuncaoM, RepLimSupTempFuncaoM, ComLimite FROM EXAMAGRI"),
              QStringList{"7|S|S|S|S|S|F|18|12|19|12|45|12|0|0|0|0"});
}

// Only one rule stays stored: saving by exposure time zeroes the age bands, once the time rule is complete.
TEST_F(AgRisco, AnExposureTimeRuleIsCompleteOrRefusedAndZeroesTheAgeBands) {
    existente();
    agente(common::CadastroEditar, [&](A& f) {
        novoExame(f, [&](catalogs::TFrmExamAgRi& e) {
            e.DBEdLimInfIdade->selectAll();
            digita(e.DBEdLimInfIdade, "20");
            // Emitting editingFinished runs the leave rule, which puts the middle band's start at
            // one more than what was typed: 20 gives 21.
            emit e.DBEdLimInfIdade->editingFinished();  // leaving "Idade até"
            EXPECT_EQ(sessao->Catalogos().TbExamAgRi["LimInterIdade"].AsInteger(), 21);
            // The boxes start checked, so clicking each one clears them all, and OK is refused.
            // Clicking box 1 again leaves Periodico "S" and Admissional "N" in the saved row.
            for (QCheckBox* c : e.Solicitado)
                c->click();
            messages.expectInfo(u("SUPER, é necessário informar em que Exame Vovezedezir este Parâmetro será Usado"));
            ui::press(e.BtnOk);
            e.Solicitado.at(1)->click();
            e.ComboBTConvocacao->setFocus();
            // One step down the convocation combo stores "T" and shows the time group. OK is
            // refused until the time limit and both repeat periods are filled.
            QTest::keyClick(e.ComboBTConvocacao, Qt::Key_Down);
            EXPECT_TRUE(e.GroupBoxTempo->isVisibleTo(&e));
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento correto do Tempo de Exposição."));
            ui::press(e.BtnOk);
            e.DBEdLimTempFuncao->selectAll();
            digita(e.DBEdLimTempFuncao, "5");
            // selectAll before typing replaces the text already in each repeat edit, so the saved
            // values are exactly 12 and 6.
            for (const auto& [nome, valor] : {std::pair{"DBEdRepLimInfTempFuncaoM", "12"}, {"DBEdRepLimSupTempFuncaoM", "6"}}) {
                auto* edit = e.findChild<QLineEdit*>(nome);
                edit->selectAll();
                digita(edit, valor);
            }
            ui::press(e.BtnOk);
        });
        ui::press(f.BtnOk);
    });
    // Result: every age field is 0 and the time rule is 5, 12 and 6, so only the exposure-time
    // rule remains.
    EXPECT_EQ(linhas("SELECT Admissional, Periodico, TConvocacao, LimInfIdade, RepLimInfMeses, LimInterIdade, "
                     "RepInterMeses, LimSupIdade, RepSupMeses, RepAposAdmissao, LimTempFuncao, RepLimInfTempFuncaoM, "
                     "RepLimSupTempFuncaoM FROM EXAMAGRI"),
              QStringList{"N|S|T|0|0|0|0|0|0|0|5|12|6"});
}

// "Editar" on an exam parameter views it: no edit right needed, the agent left as it was.
TEST_F(AgRisco, ViewingAnExamParameterTouchesNothing) {
    // A second, non-supervisor user with one right entry is added. The loop repeats the same view
    // for both users, logging each in first.
    addUser(2, "LEITOR", "abc", "U", {{"CRiscos", "1"}});
    existente();
    sessao->Banco().insertRow("EXAMAGRI", {"CodRisco", "CodAgRisco", "CodExame", "TConvocacao"}, {1, 10, 7, "F"});
    for (const char* usuario : {"SUPER", "LEITOR"}) {
        SCOPED_TRACE(usuario);
        logAs(usuario);
        agente(common::CadastroEditar, [&](A& f) {
            f.PageCAgRisco->SetActivePageIndex(A::Exames);
            ASSERT_TRUE(f.BtnEditar[A::Exames]->isEnabled());
            modal.expect("FrmExamAgRi", [&](ui::Form& e) {
                EXPECT_EQ(e.Caption(), u("Vesk - Risco - Agente - Exame Complementar Solicitado - Visualizando Registro"));
                // In view mode the agent table stays in browse. Closing the view leaves the agent
                // in browse, with no transaction left open on the connection.
                EXPECT_EQ(sessao->Catalogos().TbAgRiscos.State(), db::dsBrowse);
                ui::press(static_cast<catalogs::TFrmExamAgRi&>(e).BtnCancelar);
            });
            ui::press(f.BtnEditar[A::Exames]);
            EXPECT_EQ(sessao->Catalogos().TbAgRiscos.State(), db::dsBrowse);
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            ui::press(f.BtnCancelar);
        });
    }
}

TEST_F(AgRisco, ANewAgentMeasureAppliesToAllGrades) {
    existente();
    // Action 4 carries priority "1" and a methodology, and both end up on the agent's measure row.
    sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade", "Metodologia"},
                              {4, "EXAUSTAO", "0", "1", "Exaustao local"});
    agente(common::CadastroEditar, [&](A& f) {
        f.PageCAgRisco->SetActivePageIndex(A::Medidas);
        escolhe(sessao->Catalogos().TbAcoesMet, "CodAcoesMet", 4);
        modal.expect("FrmMedControle", [&](ui::Form& form) {
            auto& m = static_cast<catalogs::TFrmMedControle&>(form);
            EXPECT_EQ(m.Caption(), "Vesk - Medida de Controle Proposta para o Agente - Incluindo Novo Registro");
            EXPECT_TRUE(m.DBCheckBGrauRiscoT->isChecked());
            for (ui::DBCheckBox* c : m.GrausRisco) {
                EXPECT_FALSE(c->isChecked());
                EXPECT_FALSE(c->isEnabled());
            }
            // Unchecking the all-grades box enables each single grade box, and then "Alto" is
            // clicked. BtnCopiarMetodologia copies the action's methodology, which is stored in
            // Obs as "Exaustao local".
            m.DBCheckBGrauRiscoT->click();
            for (ui::DBCheckBox* c : m.GrausRisco)
                EXPECT_TRUE(c->isEnabled());
            m.GrausRisco.at(2)->click();  // "Alto"
            ui::press(m.BtnCopiarMetodologia);
            ui::press(m.BtnOk);
        });
        ui::press(f.BtnNovo[A::Medidas]);
        // After the new measure, the agent grid's data source shows the measures table TbAgRMedCo.
        EXPECT_EQ(f.DBGridAgRisco->DataSource(), &f.DtsAgRisco);
        EXPECT_EQ(f.DtsAgRisco.DataSet(), &f.TbAgRMedCo);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("SELECT CodAcoesMet, GrauRiscoT, GrauRiscoB, GrauRiscoM, GrauRiscoA, GrauRiscoI, Prioridade, Obs "
                     "FROM AGRMEDCO"),
              QStringList{"4|1|1|1|0|1|1|Exaustao local"});
}

TEST_F(AgRisco, AnAgentWithExamParametersIsNotDeletedFromASearch) {
    // The delete is called directly through entry 60 on the current agent, with an exam parameter
    // still referring to it. The refusal throws ui::Abort, and the agent row stays.
    existente();
    sessao->Banco().insertRow("EXAMAGRI", {"CodRisco", "CodAgRisco", "CodExame"}, {1, 10, 7});
    messages.expectInfo(u("SUPER, operação abortada. Ainda existem Parâmetros para Controle Bilógico e Perodicidade dos "
                          "exames da Exposição Vovezedezir com este Agente."));
    EXPECT_THROW(common::CadastroAcao(*sessao, 60, common::CadastroExcluir), ui::Abort);
    EXPECT_EQ(linhas("SELECT count(*) FROM AGRISCOS"), QStringList{"1"});
}

}  // namespace
