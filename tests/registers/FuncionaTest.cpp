// The employee form through the register procedure on a fresh data folder: a new employee with its RG, the
// save's checks, the employee's own rows in its one transaction, the page rights and the occupation delete.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "FuncionaFixture.h"
#include "common/FaixaDetalhe.h"
#include "common/CadastroAcao.h"
#include "common/CampoEndereco.h"
#include "common/FormulariosAbertos.h"
#include "common/UChecdoc.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFunciona.h"

namespace {

TEST_F(Funciona, NewEmployeeTakesItsNumberRgAndDefaultsAndSavesWithItsDocumentsRow) {
    novo("778899", [&](TFrmFunciona& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Incluindo Novo Registro"));
        EXPECT_EQ(fun()["CodFunc"].AsInteger(), 501);
        EXPECT_EQ(fun()["CodCli"].AsInteger(), 1);
        EXPECT_EQ(fun()["NroRG"].AsString(), "778899");
        for (const auto& [campo, valor] : {std::pair{"Sexo", "0"}, {"EstCivil", "0"}, {"Vinculo", "0"},
                                           {"Cobrar", "0"}, {"Afastado", "1"}, {"Status", "0"}})
            EXPECT_EQ(fun()[campo].AsString(), valor) << campo;
        EXPECT_EQ(fun()["CodAtendente"].AsInteger(), 1);
        EXPECT_EQ(fun()["DtaCad"].AsDate(), QDate(2026, 3, 10));
        EXPECT_EQ(f.EdEmpresa->text(), "ACME LTDA");
        EXPECT_EQ(f.EdQuemIncluiu->text(), "SUPER");
        // FuncAd is already in insert state when the form opens, so the save can write its row
        // together with the new employee's.
        EXPECT_EQ(f.TbFuncAd.State(), db::dsInsert);
        fun()["Nome"].SetAsString("MARIA");
        fun()["DtaNasc"].SetAsDate(QDate(1990, 1, 15));
        ui::press(f.BtnOk);
    });
    // CodUsuario = 1 and a non-null DtaAlt show that the save stamps the row with the logged clerk
    // and an alteration time, beyond what the form filled in.
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 501 AND CodCli = 1 AND Nome = 'MARIA' AND CodUsuario = 1 "
                     "AND DtaAlt IS NOT NULL"),
              1);
    EXPECT_EQ(linhas("FuncAd WHERE CodCli = 1 AND CodFunc = 501 AND Deficiencia = '0'"), 1);
    // Only FuncAd is written for a new employee; the complement and notes rows are not created
    // unless something is put in them.
    EXPECT_EQ(linhas("FuncComp"), 0);
    EXPECT_EQ(linhas("FuncObs"), 0);
    // No transaction may stay open after the save, so the employee and its FuncAd row are
    // committed, not left pending.
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Funciona, CancelledNewEmployeeLeavesNothing) {
    novo("778899", [&](TFrmFunciona& f) {
        fun()["Nome"].SetAsString("MARIA");
        // The cancel question is raised during the press, so the answer has to be queued before
        // it.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    // Answering yes discards both the half-made employee and its FuncAd row.
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 501"), 0);
    EXPECT_EQ(linhas("FuncAd WHERE CodFunc = 501"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Funciona, NewEmployeeWithoutANumberClosesWithNothingAppended) {
    // With the CodFunc counter row deleted, no code can be drawn for the new employee.
    sessao->Banco().exec("DELETE FROM NroSeq WHERE Campo = 'CodFunc'");
    const int antes = linhas("FUNCIONA");
    // The draw's message comes while the form opens; the form then closes by itself.
    messages.expectInfo(u("SUPER, Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !"));
    novo("778899", [](TFrmFunciona&) {});
    // Browse state shows that the started insert was cancelled, not left open on the shared table.
    EXPECT_EQ(fun().State(), db::dsBrowse);
    EXPECT_EQ(linhas("FUNCIONA"), antes);
    // A row with a null code is what an insert without a drawn code would leave; neither table may
    // hold one.
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc IS NULL"), 0);
    EXPECT_EQ(linhas("FuncAd WHERE CodFunc IS NULL"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(sessao->RetornoDialogo, 2);
}

// The RG prompt of a new employee: a refused number comes back selected, so the next one replaces it.
TEST_F(Funciona, ARefusedRgIsSelectedInThePrompt) {
    // The message shows that "123" is already taken in this company, so the prompt refuses it and
    // stays open.
    modal.expect("FrmChecdoc", [&](ui::Form& f) {
        auto& d = static_cast<common::TFrmChecdoc&>(f);
        d.MaskEdNroDocto->SetText("123");
        messages.expectInfo(u("SUPER, operação abortada. Informamos que este R.G já foi cadastrado nesta empresa. "
                              "Favor verificar"));
        ui::press(d.BtnOk);
        // After the refusal the whole number is selected, so the keyClicks below overwrite it
        // instead of appending; the next check proves that "554433" alone remains.
        EXPECT_EQ(d.MaskEdNroDocto->selectedText(), "123");
        QTest::keyClicks(d.MaskEdNroDocto, "554433");
        EXPECT_EQ(d.MaskEdNroDocto->text().trimmed(), "554433");
        ui::press(d.BtnOk);
    });
    // The employee form opens only after an accepted number, and that number is already in NroRG.
    modal.expect("FrmFunciona", [&](ui::Form& f) {
        EXPECT_EQ(fun()["NroRG"].AsString(), "554433");
        messages.expectQuestion(true);
        ui::press(static_cast<TFrmFunciona&>(f).BtnCancelar);
    });
    // Runs the new-record action with code 24; both modal expectations above run, in order, inside
    // this call.
    common::CadastroAcao(*sessao, 24, common::CadastroNovo);
}

// The employee's date edits take plain digits as every date edit does.
TEST_F(Funciona, DatesTakePlainDigits) {
    novo("778899", [&](TFrmFunciona& f) {
        f.DBEdDtaNasc->setFocus();
        // With the cursor at 0 the eight digits fill the mask from its first place; the edit
        // inserts the slashes itself, so "15031985" shows as 15/03/1985.
        f.DBEdDtaNasc->setCursorPosition(0);
        QTest::keyClicks(f.DBEdDtaNasc, "15031985");
        EXPECT_EQ(f.DBEdDtaNasc->text(), "15/03/1985");
        fun()["Nome"].SetAsString("MARIA");
        ui::press(f.BtnOk);
    });
    // The bound QDate parameter checks that the stored value is the date, read day first as typed.
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 501 AND DtaNasc = ?", {QDate(1985, 3, 15)}), 1);
}

// The name is stored in capitals whatever way its letters arrive: a letter the input method composed (a dead key,
// then the letter, as Brazilian keyboards type accents) or a pasted text.
TEST_F(Funciona, TheNameTakesComposedAndPastedLettersInCapitals) {
    // Each case is one way of putting "clínica" into the name, and both must end as CLÍNICA in the
    // edit and in the table.
    const struct {
        const char* caminho;
        std::function<void(QWidget*)> escreve;
    } casos[] = {
        {"composed",
         [](QWidget* e) {
             QTest::keyClicks(e, "CL");
             // A commit-only input method event carries no key press, so the capitals must come
             // from the committed text as well as from typed keys.
             QInputMethodEvent composicao;
             composicao.setCommitString(u("í"));
             QCoreApplication::sendEvent(e, &composicao);
             QTest::keyClicks(e, "NICA");
         }},
        {"pasted",
         [](QWidget* e) {
             QGuiApplication::clipboard()->setText(u("clínica"));
             // Ctrl+V inserts the clipboard's lower-case text in a single step.
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        edita(100, [&](TFrmFunciona& f) {
            f.activateWindow();
            // Input method and clipboard events need an active window; if activation fails, ASSERT
            // ends this lambda.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            f.DBEdNome->setFocus();
            // Selecting everything first makes the written text replace the existing name.
            f.DBEdNome->selectAll();
            c.escreve(f.DBEdNome);
            EXPECT_EQ(f.DBEdNome->text(), u("CLÍNICA"));
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND Nome = ?", {u("CLÍNICA")}), 1);
        // Puts the name back directly in the database and refreshes the shared table, so the next
        // case opens on JOAO and cannot pass on the previous case's row.
        sessao->Banco().exec("UPDATE FUNCIONA SET Nome = 'JOAO' WHERE CodFunc = 100");
        fun().Refresh();
    }
}

// The employee's telephone takes a mobile's eleven digits; the company's ten-digit one shows as before.
TEST_F(Funciona, APhoneTakesAMobileNumber) {
    // The company's ten-digit phone still shows as (11)3333-4444, while the employee's edit takes
    // eleven typed digits and formats them with a five-digit prefix.
    edita(100, [&](TFrmFunciona& f) {
        EXPECT_EQ(f.EdFoneEmpresa->text(), "(11)3333-4444");
        f.DBEdFone->setFocus();
        QTest::keyClicks(f.DBEdFone, "19987654321");
        EXPECT_EQ(f.DBEdFone->text(), "(19)98765-4321");
        ui::press(f.BtnOk);
    });
    // The phone is a FuncComp field, so this first change creates the complement row, which stores
    // the digits without the mask.
    EXPECT_EQ(linhas("FuncComp WHERE CodFunc = 100 AND Fone = '19987654321'"), 1);
}

TEST_F(Funciona, RequiredNameAndBirthDateKeepTheFormOpen) {
    novo("778899", [&](TFrmFunciona& f) {
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Nome."));
        ui::press(f.BtnOk);
        fun()["Nome"].SetAsString("MARIA");
        // Page 1 is made active first, so the return to page 0 after the birth-date refusal can be
        // seen.
        f.PageCFunc->SetActivePageIndex(1);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data de Nascimento."));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.PageCFunc->ActivePageIndex(), 0);
        // Each refusal leaves the record in insert state with the form open, ready for the missing
        // field.
        EXPECT_EQ(fun().State(), db::dsInsert);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 501"), 0);
}

// The RG of an existing employee changed in the form, against rows of other companies.
TEST_F(Funciona, ChangedRgCheckedOnSave) {
    auto& b = sessao->Banco();
    // RG 555 belongs to a dismissed employee (Status 1) in company 2 and an active one (Status 0)
    // in company 3; 666 only to a dismissed one in company 2; 777 to one in company 1 itself.
    b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {2, 200, "X", "555", "1"});
    b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {3, 300, "Y", "555", "0"});
    b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {2, 201, "Z", "666", "1"});
    b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {1, 101, "W", "777", "0"});
    // Each case holds the typed RG, the expected box (empty means none), whether the box is a
    // question, the answer given, and whether the number must end up stored.
    struct Caso {
        const char* rg;
        const char* caixa;  // the box shown, empty: none
        bool pergunta, sim, grava;
    } casos[] = {
        {"555", "operação abortada. Informamos que este R.G já foi cadastrado na empresa ( 3) e o funcionário está Em "
                "Atividade. Favor verificar",
         false, false, false},
        {"666", "Informamos que este R.G já foi cadastrado na empresa ( 2) e o funcionário foi demitido. Deseja "
                "prosseguir?",
         true, false, false},
        {"666", "Informamos que este R.G já foi cadastrado na empresa ( 2) e o funcionário foi demitido. Deseja "
                "prosseguir?",
         true, true, true},
        {"777", "operação abortada. Informamos que este R.G já foi cadastrado nesta empresa. Favor verificar", false,
         false, false},
        {"", "", false, false, true},
        {"123", "", false, false, true},  // unchanged: no lookup
    };
    for (const Caso& c : casos) {
        // Every case starts from employee 100 holding 123, refreshed, so a number saved by the
        // previous case cannot carry over.
        b.exec("UPDATE FUNCIONA SET NroRG = '123' WHERE CodFunc = 100");
        fun().Refresh();
        edita(100, [&](TFrmFunciona& f) {
            fun().Edit();
            fun()["NroRG"].SetAsString(c.rg);
            // With an empty box no message is queued at all: the empty RG and the unchanged 123
            // must save without asking.
            if (*c.caixa) {
                if (c.pergunta)
                    messages.expectQuestion(c.sim, u("SUPER, ") + u(c.caixa));
                else
                    messages.expectInfo(u("SUPER, ") + u(c.caixa));
            }
            ui::press(f.BtnOk);
            // Only a refusal selects the typed RG; after a question the edit is left as it was.
            if (*c.caixa && !c.pergunta) {  // refused: the number selected, so retyping replaces it
                EXPECT_EQ(f.DBEdNroRG->selectedText(), c.rg);
            }
            // A refused or declined save leaves the record in edit; cancelling with confirmation
            // then discards the typed RG, so 123 stays stored.
            if (!c.grava) {
                EXPECT_EQ(fun().State(), db::dsEdit) << c.rg;
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        // Worked cases: 666 answered yes stores 666; 666 answered no, 555 and 777 keep 123; the
        // empty RG reads back as empty through coalesce, even if it was stored as null.
        const QString esperado = c.grava ? QString::fromUtf8(c.rg) : QStringLiteral("123");
        EXPECT_EQ(b.select("SELECT coalesce(NroRG, '') FROM FUNCIONA WHERE CodFunc = 100").rows.first().first().toString(),
                  esperado)
            << c.rg;
    }
    // Another employee shares an RG the employee already had: saving without changing it asks nothing.
    b.exec("UPDATE FUNCIONA SET NroRG = '555' WHERE CodFunc = 100");
    // Employee 100 now shares 555 with companies 2 and 3, but NroRG is not changed below, so the
    // save must go through without any box.
    fun().Refresh();
    edita(100, [&](TFrmFunciona& f) {
        fun().Edit();
        fun()["Nome"].SetAsString("JOAO DA SILVA");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND Nome = 'JOAO DA SILVA'"), 1);
}

// FuncObs keeps a row only while Obs has text: saving empty text removes the row, and a save that
// never touches the notes creates none.
TEST_F(Funciona, NotesRowLivesOnlyWhileItHasText) {
    edita(100, [&](TFrmFunciona& f) {
        f.TbFuncObs.Edit();
        f.TbFuncObs["Obs"].SetAsString("ALERGICO");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FuncObs WHERE CodFunc = 100 AND Obs = 'ALERGICO'"), 1);
    edita(100, [&](TFrmFunciona& f) {
        f.TbFuncObs.Edit();
        f.TbFuncObs["Obs"].SetAsString("");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FuncObs"), 0);
    edita(100, [&](TFrmFunciona& f) {
        fun().Edit();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FuncObs"), 0);
}

// Editing FuncComp also puts the employee into edit, as the caption shows; the posted complement
// row stays inside the employee's transaction, so cancelling the employee removes it.
TEST_F(Funciona, ComplementRowMadeOnFirstChangeInTheEmployeesTransaction) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCPessoal->SetActivePageIndex(1);
        EXPECT_EQ(f.ComboBGrauInstrucao->currentIndex(), 0);
        // The e-mail button stays disabled until the complement holds an address.
        EXPECT_FALSE(f.Email->Botao->isEnabled());
        f.TbFuncComp.Edit();
        EXPECT_EQ(fun().State(), db::dsEdit);
        EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Alterando Registro"));
        f.TbFuncComp["Email"].SetAsString("joao@acme.com.br");
        f.TbFuncComp["Fone"].SetAsString("1198765432");
        f.TbFuncComp.Post();
        EXPECT_TRUE(f.Email->Botao->isEnabled());
        QUrl aberta;
        // Replacing Abre makes the press record the URL instead of opening a mail client; the
        // button builds a mailto: URL from the Email field.
        f.Email->Abre = [&](const QUrl& url) {
            aberta = url;
            return true;
        };
        ui::press(f.Email->Botao);
        EXPECT_EQ(aberta.toString(), "mailto:joao@acme.com.br");
        // Posted but not committed: cancelling the employee undoes it.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("FuncComp"), 0);
    edita(100, [&](TFrmFunciona& f) {
        f.TbFuncComp.Edit();
        f.TbFuncComp["NomeMae"].SetAsString("ANA");
        ui::press(f.BtnOk);
    });
    // GrauInstrucao '0' matches the combo's index 0 seen before any change, so a new complement
    // row starts with that value.
    EXPECT_EQ(linhas("FuncComp WHERE CodCli = 1 AND CodFunc = 100 AND NomeMae = 'ANA' AND GrauInstrucao = '0'"), 1);
}

TEST_F(Funciona, DismissalSwitchPutsTheDateAsideAndBack) {
    // The employee starts dismissed (Status 1) with a dismissal date, so the radio switch has a
    // date to put aside.
    sessao->Banco().exec("UPDATE FUNCIONA SET Status = '1', DtaDem = '2025-02-10' WHERE CodFunc = 100");
    fun().Refresh();
    edita(100, [&](TFrmFunciona& f) {
        fun().Edit();
        // The radio buttons are taken by child order; index 1 clears DtaDem and sets Status 0, and
        // index 0 brings back the date held aside.
        f.RadioGDemitido->findChildren<QAbstractButton*>().at(1)->click();
        EXPECT_TRUE(fun()["DtaDem"].IsNull());
        EXPECT_EQ(fun()["Status"].AsString(), "0");
        f.RadioGDemitido->findChildren<QAbstractButton*>().at(0)->click();
        EXPECT_EQ(fun()["DtaDem"].AsDate(), QDate(2025, 2, 10));
        f.RadioGDemitido->findChildren<QAbstractButton*>().at(1)->click();
        // Saving while on index 1 stores no dismissal date.
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND Status = '0' AND DtaDem IS NULL"), 1);
}

TEST_F(Funciona, HeaderAgeAndWhatOtherFormsRead) {
    edita(100, [&](TFrmFunciona& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Visualizando Registro"));
        // Age 45 and 9 months come from the fixture's birth date and the session's date.
        EXPECT_EQ(f.EdIdade->text(), "45");
        EXPECT_EQ(f.EdMeses->text(), "9");
        EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
        // While the form is open, other code reaches it through the session's open-form list under
        // its name and reads its sector, occupations and FuncAd; the entry is gone once the form
        // closes.
        auto* aberto = sessao->Formularios().as<common::CadastroFuncionario>("FrmFunciona");
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(aberto->DescricaoSetor(), "PRODUCAO");
        f.EdDscSetor->clear();
        // DescricaoSetor must still read PRODUCAO after the edit is cleared and the exit handler
        // runs.
        aberto->DBEdCodSetorExit();
        EXPECT_EQ(aberto->DescricaoSetor(), "PRODUCAO");
        // Employee 100 has three occupations, the same three that the delete tests below count.
        EXPECT_EQ(aberto->FuncSTFC().RecordCount(), 3);
        EXPECT_EQ(aberto->FuncAd()["CodFunc"].AsInteger(), 100);
        // isVisibleTo(&f) checks the label relative to the form, whether or not the form itself is
        // on screen.
        EXPECT_FALSE(f.LbAfastado->isVisibleTo(&f));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->Formularios().as<common::CadastroFuncionario>("FrmFunciona"), nullptr);
}

TEST_F(Funciona, CarePagesNeedTheirRights) {
    // ANA logs in with her own rights for each register, so the form's page and box states come
    // from them, not from SUPER's.
    addUser(2, "ANA", "abc", "N", {{"CFunciona", "4"}, {"CFuncSTFC", "4"}, {"CFuncFClinica", "0"}, {"CCat", "1"},
                                   {"CCtaRec", "2"}});
    logAs("ANA");
    edita(100, [&](TFrmFunciona& f) {
        EXPECT_FALSE(f.DBCheckBCobrar->isEnabled());
        // The refusal message is raised during SetActivePageIndex(2), so it is queued before the
        // call; the page then stays at 0.
        messages.expectInfo(u("ANA, você não está habilitado(a) para executar esta opcão."));
        f.PageCFunc->SetActivePageIndex(2);
        EXPECT_EQ(f.PageCFunc->ActivePageIndex(), 0);
        EXPECT_FALSE(f.PageCFunc->TabVisible(2));
        f.PageCFunc->SetActivePageIndex(4);
        EXPECT_EQ(f.PageCFunc->ActivePageIndex(), 4);
        EXPECT_FALSE(f.PageCFunc->TabVisible(3));
        ui::press(f.BtnCancelar);
    });
}

// Deleting the open occupation takes its sub-location, both histories and its activity text, and clears the
// employee's sector, function and start; the older occupations and their rows stay.
TEST_F(Funciona, OccupationDeleteTakesItsRowsAndTheEmployeesCurrentOccupation) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(1);
        ASSERT_TRUE(f.Ocupacoes->BtnExcluir->isEnabled());
        // Last() puts the table on the occupation that the final checks show was the open one,
        // with no DtaFinal.
        f.TbFuncSTFC.Last();
        // A "no" to the delete question must leave all three occupations in place.
        messages.expectQuestion(false);
        ui::press(f.Ocupacoes->BtnExcluir);
        EXPECT_EQ(linhas("FuncSTFC"), 3);
        messages.expectQuestion(true);
        ui::press(f.Ocupacoes->BtnExcluir);
        // The confirmed delete at once empties the sector description and leaves the employee
        // record in browse, before OK is pressed.
        EXPECT_TRUE(f.EdDscSetor->text().isEmpty());
        EXPECT_EQ(fun().State(), db::dsBrowse);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FuncSTFC"), 2);
    EXPECT_EQ(linhas("FuncSTFC WHERE DtaFinal IS NULL"), 0);
    // The delete leaves no rows in FuncPos, HFUNSTFC, HEPIAG or HRASTFC.
    for (const char* t : {"FuncPos", "HFUNSTFC", "HEPIAG", "HRASTFC"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodSetor IS NULL AND CodFuncao IS NULL AND DtaInicio IS NULL"),
              1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Funciona, OccupationDeleteNeedsTheFullRight) {
    // With CFuncSTFC at 3 instead of 4, the retroactive-occupation label is disabled and the
    // delete is refused with a message; all three occupations remain.
    addUser(2, "ANA", "abc", "N", {{"CFunciona", "4"}, {"CFuncSTFC", "3"}, {"CCtaRec", "0"}});
    logAs("ANA");
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(1);
        EXPECT_FALSE(f.LbOcupRetroativa->isEnabled());
        messages.expectInfo();
        ui::press(f.Ocupacoes->BtnExcluir);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("FuncSTFC"), 3);
}

}  // namespace
