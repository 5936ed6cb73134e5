// The exam result dialog over an attendance's procedure: under the attendance form (required fields by result
// and performer, a code that is no number, the shared tables' filters back) and at a stand-in reception desk,
// where the dialog commits or rolls back the employee row's transaction itself.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/UExamSol.h"
#include "common/USearch.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

using care::TFrmAtend;
using care::TFrmExameSolic;
using care::TFrmNovAtend;

class ExameSolic : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        sessao->Banco().insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "MedExam", "Status"},
                                  {10, "ANA", "ANA", "M", "S", "N"});
    }
    // A saved periodic attendance of JOAO with the clinical exam and exam 2, browsing.
    void atendimentoSalvo() {
        assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            db::Table& ex = atend().TbExameAso;
            ex.Append();
            ex["CodExame"].SetAsInteger(2);
            ex.Post();
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        atend().TbExameCli.Refresh();
        atend().TbExameAso.Refresh();
    }
    // The dialog on exam `codExame` of the attendance, inside the attendance form.
    void noAtendimento(int codExame, const std::function<void(TFrmExameSolic&)>& passo) {
        modal.expect("FrmAtend", [&](ui::Form& w) {
            ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {codExame}));
            modal.expect("FrmExameSolic", [&](ui::Form& d) { passo(static_cast<TFrmExameSolic&>(d)); });
            sessao->Fabricas().Cria("FrmExameSolic", *sessao)->ShowModal();
            auto& f = static_cast<TFrmAtend&>(w);
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    }
    static void resultado(TFrmExameSolic& d, int item) {
        d.DBRadioGResultExame->findChildren<QRadioButton*>().at(item)->click();
    }
    static void realizacao(TFrmExameSolic& d, int item) { escolhe(d.ComboBRealizacao, item); }
};

// What "&Confirma" requires by result and performer, and what it stores.
TEST_F(ExameSolic, RequiredFieldsByResultAndPerformer) {
    atendimentoSalvo();
    const struct {
        const char* nome;
        int exame;
        std::function<void(TFrmExameSolic&)> passo;
        const char* recusa;
        const char* gravado;  // ResultExame|DtaExame|Realizacao|CodLaboratorio|CodEspecialista
    } casos[] = {
        {"not done without a date", 0, [](TFrmExameSolic& d) { resultado(d, 2); }, nullptr, "N|-|0|10|-"},
        {"normal without a date", 0, [](TFrmExameSolic& d) { resultado(d, 0); },
         "SUPER, é obrigatório o preenchimento da Data Realizada.", "O|2026-03-10|0|10|-"},
        {"contract laboratory without its code", 2,
         [](TFrmExameSolic& d) {
             resultado(d, 2);
             realizacao(d, 1);
             resultado(d, 0);
             d.DBEdDtaExame->Field()->SetAsDate(QDate(2026, 3, 10));
         },
         "SUPER, é obrigatório o preenchimento do Laboratório que realizou o Procedimento.", nullptr},
        {"third-party laboratory needs no code", 2,
         [](TFrmExameSolic& d) {
             realizacao(d, 2);
             resultado(d, 0);
             d.DBEdDtaExame->Field()->SetAsDate(QDate(2026, 3, 10));
         },
         nullptr, "O|2026-03-10|2|-|-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        noAtendimento(c.exame, [&](TFrmExameSolic& d) {
            EXPECT_EQ(d.Caption(), u("Vesk - Resultado do Procedimento - Visualizando Registro"));
            EXPECT_EQ(d.ComboBRealizacao->isEnabled(), c.exame != 0);
            c.passo(d);
            if (c.recusa) {
                messages.expectInfo(u(c.recusa));
                ui::press(d.BtnOk);
                EXPECT_TRUE(d.isVisible());
                if (!c.gravado) {
                    messages.expectQuestion(true);
                    ui::press(d.BtnCancelar);
                    return;
                }
                d.DBEdDtaExame->Field()->SetAsDate(QDate(2026, 3, 10));
            }
            ui::press(d.BtnOk);
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        if (c.gravado) {
            EXPECT_EQ(valores(QString("SELECT ResultExame, DtaExame, Realizacao, CodLaboratorio, CodEspecialista FROM "
                                      "EXAMEASO WHERE CodExame = %1")
                                  .arg(c.exame)),
                      QStringList{c.gravado});
        }
    }
}

// A typed performer code that is no number is refused with the lookup's message, nothing bound or run.
TEST_F(ExameSolic, NonNumericCodeIsNotFound) {
    atendimentoSalvo();
    noAtendimento(2, [&](TFrmExameSolic& d) {
        realizacao(d, 1);
        d.DBEdCodLaboratorio->setText("1 OR 1=1");
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        emit d.DBEdCodLaboratorio->editingFinished();
        EXPECT_TRUE(d.EdDscLaboratorio->text().isEmpty());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
}

// Each performer search leaves its shared table's filter as it found it, confirmed or not.
TEST_F(ExameSolic, SearchesPutTheFiltersBack) {
    atendimentoSalvo();
    sessao->TbUsuarios.Open();
    sessao->Cadastros().TbForneced.Open();
    sessao->TbPrestadoras.Open();
    sessao->Cadastros().TbForneced.SetFilter("Status = '0'");
    noAtendimento(2, [&](TFrmExameSolic& d) {
        for (int item : {0, 1, 3}) {
            SCOPED_TRACE(item);
            realizacao(d, item);
            modal.expect("FrmSearch", [](ui::Form& s) { ui::press(static_cast<common::TFrmSearch&>(s).BtnCancelar); });
            ui::press(d.BtnBuscaLaboratorio);
        }
        EXPECT_FALSE(sessao->TbUsuarios.Filtered());
        EXPECT_EQ(sessao->TbUsuarios.Filter(), "");
        EXPECT_FALSE(sessao->TbPrestadoras.Filtered());
        EXPECT_EQ(sessao->Cadastros().TbForneced.Filter(), "Status = '0'");
        EXPECT_FALSE(sessao->Cadastros().TbForneced.Filtered());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    sessao->Cadastros().TbForneced.SetFilter("");
}

// At a stand-in desk (the exam table ranged on the attendance, not its detail) the dialog owns the employee
// row's transaction: confirmed, the change is committed, also when the exam row was posted under the dialog
// (as the audiometry does); closed unsaved, after the question, it is rolled back.
TEST_F(ExameSolic, StandInDeskCommitsOrRollsBack) {
    atendimentoSalvo();
    const QVariant codAtend = atend().TbExameCli["CodAtend"].Value();
    db::Table& ex = atend().TbExameAso;
    db::DataSource* mestre = ex.MasterSource();
    ex.Close();
    ex.SetMasterSource(nullptr);
    ex.Open();
    auto balcao = ui::Form::create<ui::Form>(context, QStringLiteral("FrmEmpAtend"));
    const struct {
        const char* nome;
        bool postaAntes;  // the exam row posted under the dialog
        bool confirma;
        const char* esperado;
    } casos[] = {{"confirmed", false, true, "A"},
                 {"posted under the dialog, confirmed", true, true, "A"},
                 {"posted under the dialog, closed unsaved", true, false, "O"},
                 {"changed, closed unsaved", false, false, "O"}};
    sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = 'O', DtaExame = '2026-03-10'");
    ex.Refresh();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ex.Locate("CodAtend;CodExame", {codAtend, 0}));
        modal.expect("FrmExameSolic", [&](ui::Form& w) {
            auto& d = static_cast<TFrmExameSolic&>(w);
            resultado(d, 1);
            EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
            if (c.postaAntes)
                ex.Post();
            if (!c.confirma)
                messages.expectQuestion(true, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora "
                                                "perderá as mesmas. Deseja realmente sair ?"));
            ui::press(c.confirma ? d.BtnOk : d.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmExameSolic", *sessao)->ShowModal();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(fun().State(), db::dsBrowse);
        EXPECT_EQ(valores("SELECT ResultExame FROM EXAMEASO WHERE CodExame = 0"), QStringList{c.esperado});
        sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = 'O'");
        ex.Refresh();
    }
    balcao.reset();
    ex.Close();
    ex.SetMasterSource(mestre);
    ex.Open();
}

// "Data Realizada" takes typed digits as every date edit does, and "&Confirma" stores the date typed.
TEST_F(ExameSolic, DateTypedAsDigits) {
    atendimentoSalvo();
    noAtendimento(2, [&](TFrmExameSolic& d) {
        resultado(d, 0);
        d.DBEdDtaExame->setFocus();
        d.DBEdDtaExame->selectAll();
        QTest::keyClicks(d.DBEdDtaExame, "02032026");
        EXPECT_EQ(d.DBEdDtaExame->text(), "02/03/2026");
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valores("SELECT ResultExame, DtaExame FROM EXAMEASO WHERE CodExame = 2"), QStringList{"O|2026-03-02"});
}

// The professional's search with nobody to list says what makes a professional appear instead of an empty list:
// active doctors, and for the audiometry those marked "Fonoaudiólogo".
TEST_F(ExameSolic, EmptyProfessionalSearchSaysWhoAppears) {
    atendimentoSalvo();
    sessao->Banco().exec("UPDATE Usuarios SET MedFono = 'N' WHERE CodUsuario = 10");
    sessao->Banco().insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "CodPosto", "ResultExame"},
                              {1, 100, atend().TbExameCli["CodAtend"].AsInteger(), 1, 0, "N"});
    atend().TbExameAso.Refresh();
    const struct {
        int exame;
        const char* mensagem;
        const char* inativa;  // the doctor's Status
    } casos[] = {
        {1, "nenhum profissional a listar. Aparecem nesta pesquisa os usuários do tipo Médico, ativos, com "
            "\"Fonoaudiólogo\" marcado no cadastro de Usuários.", "N"},
        {2, "nenhum profissional a listar. Aparecem nesta pesquisa os usuários do tipo Médico, ativos, do cadastro de "
            "Usuários.", "S"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exame);
        sessao->Banco().exec("UPDATE Usuarios SET Status = ? WHERE CodUsuario = 10", {QString(c.inativa)});
        noAtendimento(c.exame, [&](TFrmExameSolic& d) {
            realizacao(d, 0);
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            ui::press(d.BtnBuscaLaboratorio);
            ui::press(d.BtnOk);
        });
    }
}

// Enter in a code edit (the professional's, the specialist's) stores the code typed, shows its name and leaves
// the focus there; a code not found keeps the focus with its message.
TEST_F(ExameSolic, EnterInACodeEditStoresTheCodeAndStays) {
    atendimentoSalvo();
    sessao->Banco().insertRow("ESPECIAL", {"CodEspecialista", "Descricao"}, {1, "ORTOPEDISTA"});
    const struct {
        const char* nome;
        const char* digitado;
        const char* mostrado;
        QVariant gravado;
    } casos[] = {{"professional", "10", "ANA", 10},
                 {"specialist", "1", "ORTOPEDISTA", 1},
                 {"professional not found", "77", "", QVariant()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool especialista = QString(c.nome) == "specialist";
        noAtendimento(2, [&](TFrmExameSolic& d) {
            QApplication::setActiveWindow(&d);  // focus moves as on screen
            resultado(d, especialista ? 1 : 0);
            realizacao(d, 0);
            ui::DBEdit* edit = especialista ? d.DBEdCodEspecialista : d.DBEdCodLaboratorio;
            QLineEdit* nome = especialista ? d.EdDscEspecialista : d.EdDscLaboratorio;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, c.digitado);
            if (!c.gravado.isValid())
                messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(nome->text(), c.mostrado);
            EXPECT_EQ(d.focusWidget(), edit);
            EXPECT_TRUE(d.isVisible());
            if (c.gravado.isValid()) {
                EXPECT_EQ(edit->Field()->AsInteger(), c.gravado.toInt()) << "stored before the Enter's check";
            }
            messages.expectQuestion(true);
            ui::press(d.BtnCancelar);
        });
    }
}

// A stored performer the list no longer accepts (a doctor who is no longer one) and a specialist since removed:
// the dialog opens whole, "Quem incluiu" shown, and says what it could not show; Enter in a code edit looks the
// typed code up and keeps the focus there.
TEST_F(ExameSolic, StoredCodesTheListsNoLongerAccept) {
    atendimentoSalvo();
    auto& b = sessao->Banco();
    b.insertRow("ESPECIAL", {"CodEspecialista", "Descricao"}, {1, "ORTOPEDISTA"});
    b.exec("UPDATE EXAMEASO SET ResultExame = 'A', DtaExame = ?, Realizacao = '0', CodLaboratorio = 10, "
           "CodEspecialista = 9 WHERE CodExame = 2",
           {QDate(2026, 3, 9)});
    b.exec("UPDATE Usuarios SET TipoUsuario = 'N' WHERE CodUsuario = 10");
    atend().TbExameAso.Refresh();
    messages.expectInfo(u("SUPER, não foi possível mostrar o Profissional de código 10 e o Especialista de código 9, "
                          "que não consta(m) mais da lista. Favor verificar!"));
    noAtendimento(2, [&](TFrmExameSolic& d) {
        EXPECT_EQ(d.EdUsuario->text(), "SUPER");
        EXPECT_EQ(d.EdDscLaboratorio->text(), "");
        EXPECT_TRUE(d.DBEdCodEspecialista->isEnabled());
        QApplication::setActiveWindow(&d);  // focus moves as on screen
        d.DBEdCodEspecialista->setFocus();
        d.DBEdCodEspecialista->selectAll();
        QTest::keyClicks(d.DBEdCodEspecialista, "1");
        QTest::keyClick(d.DBEdCodEspecialista, Qt::Key_Return);
        EXPECT_EQ(d.EdDscEspecialista->text(), "ORTOPEDISTA");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.DBEdCodEspecialista);
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valores("SELECT CodEspecialista FROM EXAMEASO WHERE CodExame = 2"), QStringList{"1"});
}

}  // namespace
