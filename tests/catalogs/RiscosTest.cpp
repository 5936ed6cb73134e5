// The risk form and its agents: defaults and type, the colour, early numbering, the agent delete with the
// risk form's texts and its undo, and the rights a detail change takes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "RecusaEscrita.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UAgRisco.h"
#include "catalogs/UCor.h"
#include "catalogs/URiscos.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/NroSeq.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/PageControl.h"

namespace {

using common::u;

// The no-rights text that the risk form and the agent form show; the tests compare it whole, with
// no user-name prefix.
const QString riscosSemDireito = u("Usuário não habilitado(a) para executar esta opcão.");
// The delete confirmation text. It begins with the logged user's name, so it only matches while
// SUPER is logged in.
const QString Pergunta = u("SUPER, deseja realmente excluir ( Deletar ) este registro ?");

// Each test starts with two users and SUPER logged in. SUPER has type "S". LEITOR has type "U" and
// holds only CRiscos at level "1". The catalog forms are registered, so the name-keyed modal
// expectations below find them.
class Riscos : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        // Level "1" on CRiscos lets LEITOR open and view risks. Every add or delete button then
        // answers with riscosSemDireito, as the read-only test checks.
        addUser(2, "LEITOR", "abc", "U", {{"CRiscos", "1"}});
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    // Runs a query and flattens each row into its fields joined by '|'. For example, a row (6,
    // "6", "0") becomes "6|6|0". Null values become empty strings, so comparisons stay plain
    // string lists in result order.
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
    // Types through real key events after focusing, so the widget reacts as to a user. A plain
    // setText would skip the form's edit and validation handlers.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // The risk form over risk `cod` (0: a new one).
    void risco(int cod, const std::function<void(catalogs::TFrmRiscos&)>& passo) {
        // The handler is queued before the form opens because CadastroAcao shows it modally.
        // `passo` runs while the form is up, and by-reference capture is fine because the form
        // closes before risco returns.
        modal.expect("FrmRiscos", [&](ui::Form& f) { passo(static_cast<catalogs::TFrmRiscos&>(f)); });
        // Edit mode works on the table's current record, so an existing risk must be located
        // first. If the code is missing, ASSERT_TRUE returns from risco without opening anything.
        if (cod) {
            sessao->Catalogos().TbRiscos.Open();
            ASSERT_TRUE(sessao->Catalogos().TbRiscos.Locate("CodRisco", {cod}));
        }
        // Entry 14 of the register procedure opens the risk form, either new or on the located
        // row.
        common::CadastroAcao(*sessao, 14, cod ? common::CadastroEditar : common::CadastroNovo);
        // Every queued expectation, including nested ones queued inside `passo`, must have been
        // used by the time the form closes.
        EXPECT_EQ(modal.pending(), 0);
    }
    // A search that the user confirms on the row of `tabela` whose `campo` is `valor`.
    void escolhe(db::Table& tabela, const QString& campo, const QVariant& valor) {
        // `campo` and `valor` are copied because the search opens later, inside some button press,
        // after escolhe has returned. The table is captured by reference because it outlives the
        // call.
        modal.expect("FrmSearch", [&tabela, campo, valor](ui::Form& s) {
            EXPECT_TRUE(tabela.Locate(campo, {valor}));
            s.SetModalResult(ui::Form::mrOk);
        });
    }
    void agenteRuido() {
        // Seeds agent 10 of risk 1 with one generating source (AgRFontG) and one CID row
        // (AgRisCID). These are the dependent rows the delete and rights tests count.
        sessao->Banco().insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {1, 10, "RUIDO"});
        sessao->Banco().insertRow("FontGera", {"CodFontGera", "Descricao"}, {3, "COMPRESSOR"});
        sessao->Banco().insertRow("AgRFontG", {"CodRisco", "CodAgRisco", "CodFontGera"}, {1, 10, 3});
        sessao->Banco().insertRow("AgRisCID", {"CodRisco", "CodAgRisco", "CID10", "Tipo"}, {1, 10, "H833", "0"});
    }
};

TEST(CoresDoRisco, StoredTextsAreReadAndTheNewOneIsWrittenBlueGreenRed) {
    // Stored colours may be names or "$00" hex. The hex is read with its bytes reversed:
    // "$00FF0000" is blue, and QColor(0x12,0x34,0x56) is written as "$00563412". The last line
    // checks that writing and reading give back the same colour.
    EXPECT_EQ(ui::Colors::fromText("clRed"), QColor(255, 0, 0));
    EXPECT_EQ(ui::Colors::fromText("$00FF0000"), QColor(0, 0, 255));
    EXPECT_EQ(ui::Colors::toText(QColor(0, 0, 255)), "$00FF0000");
    EXPECT_EQ(ui::Colors::toText(QColor(0x12, 0x34, 0x56)), "$00563412");
    EXPECT_EQ(ui::Colors::fromText(ui::Colors::toText(QColor(0x12, 0x34, 0x56))), QColor(0x12, 0x34, 0x56));
}

TEST_F(Riscos, ANewRiskIsOfTypeOthersInEveryDocumentAndTakesTheChosenColour) {
    risco(0, [&](catalogs::TFrmRiscos& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Risco - Incluindo Novo Registro");
        // A new risk starts with all five document flags at "0".
        for (const char* campo : {"PPRA", "PPP", "ASO", "ImprPCMSO", "Exposicao"})
            EXPECT_EQ(sessao->Catalogos().TbRiscos[campo].AsString(), "0") << campo;
        EXPECT_EQ(f.ComboBTipoRisco->currentText(), "Outros");
        EXPECT_TRUE(f.ComboBTipoRisco->isEnabled());
        // The type explanation label stays hidden while the type is Outros.
        EXPECT_FALSE(f.LabelTipoRisco->isVisibleTo(&f));
        // The colour dialog handler must be queued before SpBPesqCor is pressed, because the press
        // opens it modally.
        modal.expect("ColorDialog1", [](ui::Form& c) {
            auto& cor = static_cast<catalogs::TFrmCor&>(c);
            cor.SetCor(QColor(0, 0, 255));
            ui::press(cor.BtnOk);
        });
        ui::press(f.SpBPesqCor);
        digita(f.findChild<QWidget*>("DBEdDescricao"), "CALOR");
        ui::press(f.BtnOk);
    });
    // The saved row shows code 6, stored type 6 for Outros, every flag "0", and blue written as
    // "$00FF0000".
    EXPECT_EQ(linhas("SELECT CodRisco, TipoRisco, PPRA, PPP, ASO, ImprPCMSO, Exposicao, Cor FROM RISCOS WHERE Descricao = 'CALOR'"),
              QStringList{"6|6|0|0|0|0|0|$00FF0000"});
}

TEST_F(Riscos, TheFirstFiveRisksKeepTheirTypeAndOldColourNamesAreShown) {
    // Stores an old colour name in risk 1, so the form has to read a name and not only hex.
    sessao->Banco().select("UPDATE RISCOS SET Cor = 'clRed' WHERE CodRisco = 1");
    risco(1, [&](catalogs::TFrmRiscos& f) {
        // Risk 1's type is fixed: the combo is disabled and shows Físico, and its label explains
        // the group.
        EXPECT_FALSE(f.ComboBTipoRisco->isEnabled());
        EXPECT_EQ(f.ComboBTipoRisco->currentText(), u("Físico"));
        EXPECT_TRUE(f.LabelTipoRisco->text().startsWith(u("Pertencem a este grupo: temperaturas anormais")));
        // "clRed" is read back as red and drawn through the shape's style sheet as #ff0000.
        EXPECT_TRUE(f.ShapeCor->styleSheet().contains("#ff0000"));
        ui::press(f.BtnCancelar);
    });
}

TEST_F(Riscos, TheFirstAgentOfANewRiskSavesTheRiskWithItsFinalNumber) {
    risco(0, [&](catalogs::TFrmRiscos& f) {
        // The provisional code the new risk was given when the form opened.
        const int previa = sessao->Catalogos().TbRiscos["CodRisco"].AsInteger();
        EXPECT_EQ(common::NroSeqAtual(*sessao, "CodRisco", true), previa);  // another workstation takes it
        // Without a description, the add-agent button refuses with the required-field message and
        // opens no agent form.
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Descrição."));
        ui::press(f.BtnNoAgRisco);
        digita(f.findChild<QWidget*>("DBEdDescricao"), "CALOR");
        modal.expect("FrmAgRisco", [&](ui::Form& a) {
            // Adding the first agent saves the risk first. Because `previa` was taken meanwhile,
            // the risk gets the next number, and the agent is tied to previa + 1.
            EXPECT_EQ(sessao->Catalogos().TbAgRiscos["CodRisco"].AsInteger(), previa + 1);
            digita(a.findChild<QWidget*>("DBEdDescricao"), "FORNO");
            ui::press(static_cast<catalogs::TFrmAgRisco&>(a).BtnOk);
        });
        ui::press(f.BtnNoAgRisco);
        // Once an agent exists, the edit-agent button becomes enabled.
        EXPECT_TRUE(f.BtnEdAgRisco->isEnabled());
        ui::press(f.BtnOk);
    });
    // The current sequence value minus one is the code handed out last, which must be the one the
    // risk was saved with. Both the risk and its agent must carry it.
    const QString codigo = QString::number(common::NroSeqAtual(*sessao, "CodRisco", false) - 1);
    EXPECT_EQ(linhas("SELECT CodRisco FROM RISCOS WHERE Descricao = 'CALOR'"), QStringList{codigo});
    EXPECT_EQ(linhas("SELECT CodRisco FROM AGRISCOS WHERE Descricao = 'FORNO'"), QStringList{codigo});
    // Closing the form must leave the agents table unfiltered for other forms.
    EXPECT_FALSE(sessao->Catalogos().TbAgRiscos.Filtered());
}

// The risk form deletes an agent as a search does, with its own texts for agents still in use.
TEST_F(Riscos, AnAgentInUseIsNotDeletedFromTheRiskForm) {
    agenteRuido();
    // One case per table that can still reference the agent, with the refusal text expected for
    // it.
    struct Caso {
        const char* tabela;
        QStringList campos;
        QVariantList valores;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"}, {1, 1, 1, 1, 1, 10},
         "SUPER, operação abortada. Ainda existem Empresas com este Agente."},
        {"EXAMAGRI", {"CodRisco", "CodAgRisco", "CodExame"}, {1, 10, 1},
         "SUPER, operação abortada. Ainda existem Exames com este Agente."},
    };
    // Each case inserts its referencing row, tries the delete, and then empties that table again,
    // so the next case starts clean.
    for (const Caso& c : casos) {
        sessao->Banco().insertRow(c.tabela, c.campos, c.valores);
        risco(1, [&](catalogs::TFrmRiscos& f) {
            // The confirmation is answered yes, and the refusal text follows.
            messages.expectQuestion(true, Pergunta);
            messages.expectInfo(u(c.mensagem));
            ui::press(f.BtnExAgRisco);
            messages.expectQuestion(true);  // the risk went into edit
            ui::press(f.BtnCancelar);
        });
        sessao->Banco().select(QStringLiteral("DELETE FROM %1").arg(c.tabela));
        // A refused delete removes none of the agent's source links.
        EXPECT_EQ(linhas("SELECT count(*) FROM AgRFontG"), QStringList{"1"}) << c.tabela;
    }
    // A failure in the middle undoes the rows already deleted.
    teste::RecusaEscrita(sessao->Banco(), "falha", "BEFORE DELETE", "AGRISCOS", "disco cheio");
    // With a trigger failing every AGRISCOS delete, the confirmed delete shows an error. The
    // button stays enabled because the agent still exists.
    risco(1, [&](catalogs::TFrmRiscos& f) {
        messages.expectQuestion(true, Pergunta);
        messages.expectError();
        ui::press(f.BtnExAgRisco);
        EXPECT_TRUE(f.BtnExAgRisco->isEnabled());
        ui::press(f.BtnOk);
    });
    // The source link, the CID row and the agent all remain, so the partial delete was rolled
    // back.
    EXPECT_EQ(linhas("SELECT count(*) FROM AgRFontG UNION ALL SELECT count(*) FROM AgRisCID UNION ALL "
                     "SELECT count(*) FROM AGRISCOS"),
              (QStringList{"1", "1", "1"}));
    teste::RemoveRecusa(sessao->Banco(), "falha");
    // Without the trigger, the same delete goes through. The delete button disables once the risk
    // has no agents left.
    risco(1, [&](catalogs::TFrmRiscos& f) {
        messages.expectQuestion(true, Pergunta);
        ui::press(f.BtnExAgRisco);
        EXPECT_FALSE(f.BtnExAgRisco->isEnabled());
        ui::press(f.BtnOk);
    });
    // The agent and both of its dependent rows are gone.
    EXPECT_EQ(linhas("SELECT count(*) FROM AgRFontG UNION ALL SELECT count(*) FROM AgRisCID UNION ALL "
                     "SELECT count(*) FROM AGRISCOS"),
              (QStringList{"0", "0", "0"}));
}

TEST_F(Riscos, AReadOnlyUserChangesNeitherAgentsNorMeasures) {
    agenteRuido();
    // A control measure on risk 1, which the second page lists.
    sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet"}, {1, "ENCLAUSURAR", "1"});
    sessao->Banco().insertRow("RisMEDCO", {"CodRisco", "CodAcoesMet", "Prioridade"}, {1, 1, "3"});
    logAs("LEITOR");
    risco(1, [&](catalogs::TFrmRiscos& f) {
        messages.expectInfo(riscosSemDireito);
        ui::press(f.BtnNoAgRisco);
        messages.expectInfo(riscosSemDireito);
        ui::press(f.BtnExAgRisco);
        // Page 1 holds the measures. The delete button there is enabled, and the right is only
        // checked when it is pressed.
        f.PageCRisco->SetActivePageIndex(1);
        EXPECT_TRUE(f.BtnExRisMedCo->isEnabled());
        messages.expectInfo(riscosSemDireito);
        ui::press(f.BtnExRisMedCo);
        // The refused presses must not have put the risk into edit.
        EXPECT_EQ(sessao->Catalogos().TbRiscos.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    // Viewing an agent from the risk form needs no edit right.
    risco(1, [&](catalogs::TFrmRiscos& f) {
        // LEITOR sees the agent in view mode, and opening it does not start an edit of the risk.
        modal.expect("FrmAgRisco", [&](ui::Form& a) {
            EXPECT_EQ(a.Caption(), "Vesk - Risco - Agente - Visualizando Registro");
            ui::press(static_cast<catalogs::TFrmAgRisco&>(a).BtnCancelar);
        });
        ui::press(f.BtnEdAgRisco);
        EXPECT_EQ(sessao->Catalogos().TbRiscos.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    // In the agent form, a page's row needs the agent's edit right.
    sessao->Catalogos().TbAgRiscos.Open();
    // The agent form is opened here directly, through entry 60 below, not from the risk form. The
    // search is queued first in case the new button opens one, but the press is refused.
    modal.expect("FrmAgRisco", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmAgRisco&>(form);
        escolhe(sessao->Catalogos().TbFontGera, "CodFontGera", 3);
        messages.expectInfo(riscosSemDireito);
        ui::press(f.BtnNovo[catalogs::TFrmAgRisco::Fontes]);
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 60, common::CadastroEditar);
    // Nothing was added or deleted: one source link, one measure and one agent remain.
    EXPECT_EQ(linhas("SELECT count(*) FROM AgRFontG UNION ALL SELECT count(*) FROM RisMEDCO UNION ALL "
                     "SELECT count(*) FROM AGRISCOS"),
              (QStringList{"1", "1", "1"}));
}

TEST_F(Riscos, AMeasureTheRiskHasIsOpenedNotAddedTwice) {
    // The measure's own priority "2" is shown in the risk's measure form as "2 Meses".
    sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade"},
                              {1, "ENCLAUSURAR", "1", "2"});
    risco(1, [&](catalogs::TFrmRiscos& f) {
        f.PageCRisco->SetActivePageIndex(1);
        // On the first pass the chosen measure is added. On the second, the same choice opens the
        // existing row for change instead of inserting a duplicate.
        for (int vez = 0; vez < 2; ++vez) {
            escolhe(sessao->Catalogos().TbAcoesMet, "CodAcoesMet", 1);
            modal.expect("FrmMedControle", [&](ui::Form& m) {
                EXPECT_EQ(m.Caption(), vez == 0 ? "Vesk - Medida de Controle Proposta para o Risco - Incluindo Novo Registro"
                                                : "Vesk - Medida de Controle Proposta para o Risco - Alterando Registro");
                EXPECT_EQ(m.findChild<QLineEdit*>("EditDscAcoesMet")->text(), "ENCLAUSURAR");
                EXPECT_EQ(m.findChild<ui::DBComboBox*>("ComboBPrioridade")->currentText(), "2 Meses");
                auto* memo = m.findChild<QWidget*>("DBMemoObs");
                memo->setFocus();
                // Ctrl+End moves to the end of the memo, so the second pass appends to the first
                // text.
                QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(memo, vez == 0 ? "CABINE" : " ACUSTICA");
                ui::press(m.findChild<QPushButton*>("BtnOk"));
            });
            ui::press(f.BtnNoRisMedCo);
        }
        // TbAcoesMet.Tag is 1 while the risk form is open.
        EXPECT_EQ(sessao->Catalogos().TbAcoesMet.Tag, 1);
        ui::press(f.BtnOk);
    });
    // A single row holds the appended observation "CABINE ACUSTICA".
    EXPECT_EQ(linhas("SELECT CodRisco, CodAcoesMet, Prioridade, Obs FROM RisMEDCO"), QStringList{"1|1|2|CABINE ACUSTICA"});
    // After closing, Tag is back to 0 and the filter is off.
    EXPECT_EQ(sessao->Catalogos().TbAcoesMet.Tag, 0);
    EXPECT_FALSE(sessao->Catalogos().TbAcoesMet.Filtered());
}

}  // namespace
