// The clinical record form: a new record's number and defaults, the questions worded and enabled by the
// provider's configuration, the tabs the provider uses, the relatives rule, the notes rows kept only with text,
// the ENT row of an older record, every way out, and a record the counter could not number.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "FichaClinicaFixture.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/FormScroll.h"
#include "platform/ui/PageControl.h"

namespace {

using care::TFrmFClinica;

class FichaClinica : public FichaClinicaFixture {};

// A new record: its number, defaults and header; the family questions by the configuration (worded and in use,
// without wording, out of use, without a row); confirmed with nothing typed, the notes leave no rows.
TEST_F(FichaClinica, NewRecordNumberedWithDefaultsAndConfiguredFamilyBoxes) {
    novaFicha([&](TFrmFClinica& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Ficha Clínica - Incluindo Novo Registro"));
        EXPECT_FALSE(f.Visualizando);
        EXPECT_EQ(f.EdRazaoSocial->text(), "ACME LTDA");
        EXPECT_EQ(f.EdNome->text(), "JOAO");
        EXPECT_EQ(f.EdNroRG->text(), "123");
        EXPECT_EQ(f.EdIdade->text(), "45");
        EXPECT_EQ(f.EdMeses->text(), "9");
        EXPECT_EQ(f.EdExVovezedezir->text(), u("Periódico"));
        EXPECT_EQ(f.EdQuemIncluiu->text(), "SUPER");
        EXPECT_EQ(f.ComboBCor->currentText(), u("NA - Não Aplicável"));
        EXPECT_EQ(f.ComboBImprimir->currentIndex(), 0);
        EXPECT_EQ(f.PageCFClinica->ActivePageIndex(), TFrmFClinica::AbaFamiliares);
        // A question nobody worded is not asked: neither it nor its relatives are shown.
        const struct {
            int caixa;
            const char* texto;
            bool habilitada;
            bool mostrada;
        } casos[] = {{0, "01. Tuberculose", true, true}, {1, "02. Diabetes", true, true}, {2, "", false, false},
                     {3, "04. Câncer", false, true},     {4, "", true, false},            {7, "", true, false}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caixa);
            EXPECT_EQ(f.CheckFam[c.caixa]->text(), u(c.texto));
            EXPECT_EQ(f.CheckFam[c.caixa]->isEnabled(), c.habilitada);
            EXPECT_EQ(!f.CheckFam[c.caixa]->isHidden(), c.mostrada);
            EXPECT_EQ(!f.CheckParente[c.caixa][0]->isHidden(), c.mostrada);
            EXPECT_FALSE(f.CheckFam[c.caixa]->isChecked());
            EXPECT_FALSE(f.CheckParente[c.caixa][0]->isEnabled());
        }
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        EXPECT_EQ(f.CheckOcup[0]->text(), u("Já sofreu algum acidente de trabalho?"));
        EXPECT_FALSE(f.CheckOcup[0]->isHidden());
        EXPECT_EQ(f.CheckOcup[1]->text(), QString());
        EXPECT_TRUE(f.CheckOcup[1]->isHidden());
        ui::press(f.BtnConfirma);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT CodFClinica, Cor, Uso1EPI, Uso2EPI, Uso3EPI, CodUsuario, DtaCad, CodAtend FROM FCLINICA"),
              QStringList{"1|0|1|1|1|1|2026-03-10|" + valores("SELECT CodAtend FROM ExameCli").first()});
    EXPECT_EQ(valores("SELECT Fam01, Fam08, Fam01P1, Fam08P8, Ocup01, Ocup12 FROM Antecede WHERE CodFClinica = 1"),
              QStringList{"N|N|1|1|N|N"});
    EXPECT_EQ(valores("SELECT Anam01, Anam52 FROM Anamnese WHERE CodFClinica = 1"), QStringList{"N|N"});
    for (const char* t : {"FCLIObs", "AnamnOto", "OtorrObs"})
        EXPECT_EQ(linhas(QString::fromLatin1(t)), 0) << t;
}

// Ticking a worded disease opens its relatives; unticking closes them and keeps their answers; a disease
// without wording never opens them. Saved, the record opens browsing with the relatives as stored.
TEST_F(FichaClinica, RelativesFollowTheirDisease) {
    novaFicha([&](TFrmFClinica& f) {
        f.CheckFam[0]->click();
        EXPECT_TRUE(f.CheckParente[0][1]->isEnabled());
        f.CheckParente[0][1]->click();
        f.CheckParente[0][7]->click();
        f.CheckFam[1]->click();
        f.CheckFam[1]->click();
        EXPECT_FALSE(f.CheckParente[1][0]->isEnabled());
        f.CheckFam[4]->click();  // in use, but without wording
        EXPECT_TRUE(f.CheckFam[4]->isChecked());
        EXPECT_FALSE(f.CheckParente[4][0]->isEnabled());
        f.CheckFam[0]->click();
        EXPECT_FALSE(f.CheckParente[0][1]->isEnabled());
        EXPECT_TRUE(f.CheckParente[0][1]->isChecked());
        f.CheckFam[0]->click();
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(valores("SELECT Fam01, Fam01P1, Fam01P2, Fam01P8, Fam02, Fam05 FROM Antecede"), QStringList{"S|1|0|0|N|S"});
    fichaExistente([&](TFrmFClinica& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Ficha Clínica - Visualizando Registro"));
        EXPECT_TRUE(f.Visualizando);
        EXPECT_TRUE(f.CheckParente[0][1]->isEnabled());
        EXPECT_TRUE(f.CheckParente[0][1]->isChecked());
        EXPECT_FALSE(f.CheckParente[4][1]->isEnabled());
        f.CheckParente[0][2]->click();
        EXPECT_EQ(f.Caption(), u("Vesk - Ficha Clínica - Alterando Registro"));
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(valores("SELECT Fam01P2, Fam01P3 FROM Antecede"), QStringList{"0|0"});
}

// The provider's tab switches: the first tab in use opens prepared with its configured wording; with none in
// use only the header and the bottom remain, and "&Confirma" still keeps the record.
TEST_F(FichaClinica, TabsFollowTheProvider) {
    const struct {
        const char* atribuicoes;
        std::array<bool, 4> visiveis;
        int ativa;
    } casos[] = {
        {"CfgAnamFam = '1'", {false, true, true, true}, TFrmFClinica::AbaPessoais},
        {"CfgAnamFam = '1', CfgAnamPes = '2', CfgAnamOcup = '1'", {false, false, false, true},
         TFrmFClinica::AbaOtorrina},
        {"CfgAnamFam = '1', CfgAnamPes = '1', CfgAnamOcup = '1', CfgAnamOtor = '1'", {false, false, false, false}, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atribuicoes);
        prestadora(QStringLiteral("CfgAnamFam = '0', CfgAnamPes = '0', CfgAnamOcup = '0', CfgAnamOtor = '0'"));
        prestadora(QString::fromLatin1(c.atribuicoes));
        sessao->Banco().exec("DELETE FROM Antecede");
        sessao->Banco().exec("DELETE FROM Anamnese");
        sessao->Banco().exec("DELETE FROM AnamnOto");
        sessao->Banco().exec("DELETE FROM FCLINICA");
        sessao->Banco().exec("DELETE FROM EXAMEASO");
        sessao->Banco().exec("DELETE FROM RISCOASO");
        sessao->Banco().exec("DELETE FROM ExClinAd");
        sessao->Banco().exec("DELETE FROM ExameCli");
        atend().TbExameCli.Refresh();
        novaFicha([&](TFrmFClinica& f) {
            for (int aba = 0; aba < 4; ++aba)
                EXPECT_EQ(f.PageCFClinica->TabVisible(aba), c.visiveis[std::size_t(aba)]) << aba;
            if (c.ativa >= 0) {
                EXPECT_EQ(f.PageCFClinica->ActivePageIndex(), c.ativa);
            }
            if (c.ativa == TFrmFClinica::AbaPessoais) {
                EXPECT_EQ(f.CheckAnam[0]->text(), "Asma");
                EXPECT_EQ(f.CheckAnam[25]->text(), "Tabagismo (fuma)");
                EXPECT_EQ(f.CheckAnam[32]->text(), QString());  // "Anamnese 2" is worded on its first visit
                f.PageCAnamnese->SetActivePageIndex(1);
                EXPECT_EQ(f.CheckAnam[32]->text(), "Hepatite");
            }
            if (c.ativa == TFrmFClinica::AbaOtorrina) {
                EXPECT_EQ(f.CheckOtor[7]->text(), u("Está em repouso auditivo (14h) ?"));
                EXPECT_EQ(f.ComboBAmbTrabalho->currentIndex(), 0);
            }
            ui::press(f.BtnConfirma);
        });
        EXPECT_EQ(linhas("FCLINICA"), 1);
    }
}

// Whatever tab is shown, the record stays inside the screen's room and its bottom buttons can be reached: the
// content scrolls to the one the focus goes to.
TEST_F(FichaClinica, EveryTabStaysInsideTheScreen) {
    novaFicha([&](TFrmFClinica& f) {
        QApplication::setActiveWindow(&f);
        const QSize sala = ui::FormScroll::roomOnScreen(f);
        for (int aba = 0; aba < f.PageCFClinica->count(); ++aba) {
            if (!f.PageCFClinica->TabVisible(aba))
                continue;
            SCOPED_TRACE(aba);
            f.PageCFClinica->SetActivePageIndex(aba);
            QCoreApplication::sendPostedEvents();
            EXPECT_LE(f.height(), sala.height());
            EXPECT_LE(f.width(), sala.width());
            for (QPushButton* b : {f.BtnConfirma, f.BtnVisualizar, f.BtnImprimir}) {
                if (!b->isEnabled())
                    continue;
                b->setFocus();
                QCoreApplication::sendPostedEvents();
                const QRect r(b->mapTo(&f, QPoint()), b->size());
                EXPECT_TRUE(QRect(QPoint(), f.size()).contains(r)) << b->text().toStdString();
            }
        }
        ui::press(f.BtnConfirma);
    });
}

// A provider without any configuration asks no question; the record still keeps every answer "no".
TEST_F(FichaClinica, NoConfigurationShowsNoQuestions) {
    sessao->Banco().exec("DELETE FROM Cfg_aten WHERE Campo NOT LIKE 'Exam%'");
    novaFicha([&](TFrmFClinica& f) {
        for (ui::DBCheckBox* c : f.CheckFam)
            EXPECT_TRUE(c->isHidden());
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaPessoais);
        f.PageCAnamnese->SetActivePageIndex(1);
        for (ui::DBCheckBox* c : f.CheckAnam)
            EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(valores("SELECT Anam01, Anam52 FROM Anamnese"), QStringList{"N|N"});
}

// A fresh folder: provider 1 asks a worded question in every box of the four tabs, in both exam sequences.
class FichaClinicaInstalacao : public FichaClinicaFixture {
protected:
    bool configuracaoDeTeste() const override { return false; }
};

TEST_F(FichaClinicaInstalacao, FreshFolderAsksWordedQuestionsOnly) {
    prestadora("CfgAnamFam = '0', CfgAnamPes = '0', CfgAnamOcup = '0', CfgAnamOtor = '0'");
    for (const char* exame : {"R", "S"})
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM Cfg_aten WHERE CodPrestadora = 1 AND Exame = '%1' AND "
                                         "Campo NOT LIKE 'Exam%%' AND Descricao <> ''")
                              .arg(QLatin1String(exame))),
                  QStringList{"88"})
            << exame;
    // The provider drops one question by emptying its wording.
    sessao->Banco().exec("UPDATE Cfg_aten SET Descricao = '' WHERE CodPrestadora = 1 AND Campo = 'Anam26'");
    novaFicha([&](TFrmFClinica& f) {
        for (int aba : {TFrmFClinica::AbaPessoais, TFrmFClinica::AbaOcupacionais, TFrmFClinica::AbaOtorrina})
            f.PageCFClinica->SetActivePageIndex(aba);
        f.PageCAnamnese->SetActivePageIndex(1);
        const struct {
            ui::DBCheckBox* caixa;
            const char* texto;
        } casos[] = {{f.CheckFam[0], "01. Tuberculose"},
                     {f.CheckFam[7], "08. Asma / Alergias"},
                     {f.CheckAnam[24], "25. Doenças nervosas / mentais"},
                     {f.CheckAnam[25], ""},
                     {f.CheckAnam[41], "42. Tétano"},
                     {f.CheckAnam[47], "48. Está gestante"},
                     {f.CheckOcup[0], "Já sofreu algum acidente de trabalho?"},
                     {f.CheckOtor[7], "Está em repouso auditivo (14h) ?"},
                     {f.CheckOtor[15], "Já fez audiometria antes?"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto);
            EXPECT_EQ(c.caixa->text(), u(c.texto));
            EXPECT_EQ(c.caixa->isHidden(), QString::fromUtf8(c.texto).isEmpty());
            EXPECT_EQ(c.caixa->isEnabled(), !QString::fromUtf8(c.texto).isEmpty());
        }
        int mostradas = 0;
        const auto conta = [&mostradas](const auto& grupo) {
            for (ui::DBCheckBox* c : grupo)
                mostradas += c->isHidden() ? 0 : 1;
        };
        conta(f.CheckFam);
        conta(f.CheckAnam);
        conta(f.CheckOcup);
        conta(f.CheckOtor);
        EXPECT_EQ(mostradas, 87);
        ui::press(f.BtnConfirma);
    });
}

// The notes rows are kept only with text: typed notes are kept; emptied later, the stored row goes. The ENT
// notes likewise, and an older record without its ENT row gets one ("N", environment "0") on the tab's visit;
// the race and environment combos store the item chosen.
TEST_F(FichaClinica, NotesRowsKeptOnlyWithText) {
    novaFicha([&](TFrmFClinica& f) {
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        f.DBMemoOcupObs->setFocus();
        QTest::keyClicks(f.DBMemoOcupObs, "RUIDO");
        QTest::keyClicks(f.DBEdEmprego[0], "FABRICA");
        f.DBCheckUsoEPI[0]->click();
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(valores("SELECT AnamObs, OcupObs FROM FCLIObs"), QStringList{"-|RUIDO"});
    EXPECT_EQ(valores("SELECT Emprego1, Uso1EPI FROM FCLINICA"), QStringList{"FABRICA|0"});
    EXPECT_EQ(linhas("AnamnOto"), 0);
    fichaExistente([&](TFrmFClinica& f) {
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        EXPECT_EQ(f.DBMemoOcupObs->Text(), "RUIDO");
        f.DBMemoOcupObs->setFocus();
        f.DBMemoOcupObs->selectAll();
        QTest::keyClick(f.DBMemoOcupObs, Qt::Key_Delete);
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOtorrina);
        EXPECT_EQ(f.ComboBAmbTrabalho->currentIndex(), 0);
        // The combos store the item chosen; a typed letter chooses nothing.
        f.ComboBAmbTrabalho->setFocus();
        QTest::keyClicks(f.ComboBAmbTrabalho, "F");
        EXPECT_EQ(f.ComboBAmbTrabalho->currentIndex(), 0);
        escolhe(f.ComboBAmbTrabalho, 2);
        escolhe(f.ComboBCor, 4);
        f.PageCOtorrina->SetActivePageIndex(4);
        f.DBMemoObs->setFocus();
        QTest::keyClicks(f.DBMemoObs, "X");
        f.DBMemoObs->selectAll();
        QTest::keyClick(f.DBMemoObs, Qt::Key_Delete);
        ui::press(f.BtnConfirma);
    });
    EXPECT_EQ(linhas("FCLIObs"), 0);
    EXPECT_EQ(linhas("OtorrObs"), 0);
    EXPECT_EQ(valores("SELECT Otor01, Otor16, AmbTrabalho FROM AnamnOto"), QStringList{"N|N|2"});
    EXPECT_EQ(valores("SELECT Cor FROM FCLINICA"), QStringList{"4"});
}

// "C&ancelar" after a change asks; No keeps the form, Yes cancels the record and its details; the choice
// "Sem Resultado do Exame Físico" stays for the next opening.
TEST_F(FichaClinica, CancelAfterChangesAsksAndDiscards) {
    novaFicha(
        [&](TFrmFClinica& f) {
            EXPECT_FALSE(f.CheckBSemExFisico->isChecked());
            f.CheckBSemExFisico->click();
            f.CheckFam[0]->click();
            messages.expectQuestion(false, u(kSaidaFicha));
            ui::press(f.BtnCancelar);
            EXPECT_TRUE(f.isVisible());
            messages.expectQuestion(true, u(kSaidaFicha));
            ui::press(f.BtnCancelar);
        },
        false);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    for (const char* t : {"FCLINICA", "Antecede", "Anamnese", "ExameCli"})
        EXPECT_EQ(linhas(QString::fromLatin1(t)), 0) << t;
    EXPECT_TRUE(atend().SemResultadoExameFisico);
    novaFicha([&](TFrmFClinica& f) {
        EXPECT_TRUE(f.CheckBSemExFisico->isChecked());
        ui::press(f.BtnConfirma);
    });
}

// A record the counter cannot number (its row missing): the counter's message only, no form, and the row the
// attendance form inserted is not left pending without a number.
TEST_F(FichaClinica, NoRecordNumberLeavesNoPendingRow) {
    sessao->Banco().exec("DELETE FROM NroSeq WHERE Campo = 'CodFClinica'");
    assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
    modal.expect("FrmAtend", [&](ui::Form& f) {
        auto& a = static_cast<care::TFrmAtend&>(f);
        messages.expectInfo(u("SUPER, Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !"));
        ui::press(a.BtnFClinica);
        EXPECT_EQ(a.TbFClinica.State(), db::dsBrowse);
        EXPECT_TRUE(a.TbFClinica.IsEmpty());
        atendimento(a, true);
    });
    sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    EXPECT_EQ(linhas("FCLINICA"), 0);
    EXPECT_EQ(linhas("ExameCli"), 1);
}

}  // namespace
