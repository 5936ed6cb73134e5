// The occupation dialog from the employee form's "Ocupações e PPP" page: ending the open occupation (its
// sub-location and the history of both from the planning), a new one from the planning lists, a retroactive one
// from the registers, the date refusals with nothing stored, and the deletes inside the occupation.
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "FuncionaFixture.h"
#include "PedidosPorNome.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/FaixaDetalhe.h"
#include "common/FormCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/UFuncPos.h"
#include "registers/UFuncSTFC.h"
#include "registers/UHFunSTFC.h"

namespace {

using registers::TFrmFuncSTFC;

class Ocupacao : public Funciona {
protected:
    // The dialog given to `passo`, opened by `acao` on the employee form's occupation page.
    void naOcupacao(const std::function<void(TFrmFunciona&)>& acao, const std::function<void(TFrmFuncSTFC&)>& passo,
                    bool confirmaFuncionario = true) {
        edita(100, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(1);
            modal.expect("FrmFuncSTFC", [&](ui::Form& d) { passo(static_cast<TFrmFuncSTFC&>(d)); });
            acao(f);
            if (confirmaFuncionario)
                ui::press(f.BtnOk);
            else
                ui::press(f.BtnCancelar);
        });
    }
    // "&Editar" on the open occupation (the last one).
    static void editaAberta(TFrmFunciona& f) {
        f.TbFuncSTFC.Last();
        ui::press(f.Ocupacoes->BtnEditar);
    }
    static void escolhe(QComboBox* combo, const QString& texto) {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    static QStringList itens(QComboBox* combo) {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i)
            r << combo->itemText(i);
        return r;
    }
    QString texto(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QStringLiteral("<none>") : r.first().first().toString();
    }
};

// "&Novo" with the last occupation open warns and opens it; a final date ends it, closes its sub-location on the
// same day and copies the planning into the history of both periods (the PPP risk only): only the days no row of the
// agent there states yet, each stretch a row with the planned EPI, the rows there kept as they are; the CBO and
// activity text are frozen from the planning.
TEST_F(Ocupacao, EndingTheOpenOccupationClosesItsSubLocationAndWritesTheHistory) {
    messages.expectInfo(u("SUPER, para incluir uma Nova Ocupação deve-se primeiramente informar a Data Final da "
                          "anterior."));
    naOcupacao([](TFrmFunciona& f) { ui::press(f.Ocupacoes->BtnNovo); },
               [&](TFrmFuncSTFC& d) {
                   EXPECT_EQ(d.Caption(), u("Vesk - Ocupação do Funcionário - Visualizando Registro"));
                   EXPECT_TRUE(d.ModoVisualizacao);
                   EXPECT_TRUE(d.ModoPlanejamento());
                   EXPECT_EQ(d.EdDscSetor->text(), "PRODUCAO");
                   EXPECT_EQ(d.QryHFunSTFC.RecordCount(), 1);
                   EXPECT_EQ(d.TbFuncPos.RecordCount(), 1);
                   EXPECT_EQ(d.DBEdCodCBO->text(), "7825-10");
                   EXPECT_EQ(d.EdDscCBO->text(), "Operador de maquinas");
                   EXPECT_TRUE(d.CheckBDemite->isEnabled());
                   d.TbFuncSTFC.Edit();
                   d.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 2, 28));
                   messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                   ui::press(d.BtnOk);
               });
    EXPECT_EQ(texto("SELECT DtaFinal FROM FuncSTFC WHERE DtaInicio = '2025-01-01'"), "2026-02-28");
    EXPECT_EQ(texto("SELECT CodCBO FROM FuncSTFC WHERE DtaInicio = '2025-01-01'"), "782510");
    EXPECT_EQ(texto("SELECT Atividades FROM HRASTFC"), "OPERA MAQUINAS");
    EXPECT_EQ(texto("SELECT DtaFinal FROM FuncPos"), "2026-02-28");
    // Occupation: its exposure to 30/06/2025 stays as it was, with its own EPI; the days after it are a new row with
    // the planned EPI.
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0"), 2);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0 AND DtaInicioAg = '2025-07-01' AND DtaFinal = '2026-02-28' AND "
                     "TipoOrigem = '0'"),
              1);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND CodEPI = 6"), 1);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND CodEPI = 6 AND DtaInicioAg = '2025-07-01' AND DtaFinal = '2026-02-28'"), 1);
    // Sub-location: its row of 01/03/2025 to 30/06/2025 stays; the days before and after it, from its start to the
    // end, are new rows with its EPI; the quimical risk is not in the PPP.
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 3 AND TipoOrigem = '0' AND TipoExposicao = '1' AND ((DtaInicioAg = "
                     "'2025-02-01' AND DtaFinal = '2025-02-28') OR (DtaInicioAg = '2025-07-01' AND DtaFinal = "
                     "'2026-02-28'))"),
              2);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 3 AND CodEPI = 6 AND ((DtaInicioAg = '2025-02-01' AND DtaFinal = "
                     "'2025-02-28') OR (DtaInicioAg = '2025-07-01' AND DtaFinal = '2026-02-28'))"),
              2);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodRisco = 92"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Ocupacao, EndingWithDismissalDismissesTheEmployee) {
    naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
               [&](TFrmFuncSTFC& d) {
                   d.CheckBDemite->click();
                   messages.expectQuestion(true);
                   messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data do Demissional."));
                   ui::press(d.BtnOk);
                   d.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 3, 1));
                   messages.expectQuestion(true);
                   ui::press(d.BtnOk);
               });
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND Status = '1' AND DtaDem = '2026-03-01' AND "
                     "DtaDeslig = '2026-03-01'"),
              1);
}

// A new occupation lists the planning with the other names; a start before the previous end is refused and the
// dialog cancelled leaves nothing; a good start makes it the employee's occupation.
TEST_F(Ocupacao, NewOccupationFromThePlanningAfterThePreviousEnd) {
    sessao->Banco().exec("UPDATE FuncSTFC SET DtaFinal = '2025-12-31' WHERE DtaInicio = '2025-01-01'");
    naOcupacao([](TFrmFunciona& f) { ui::press(f.Ocupacoes->BtnNovo); },
               [&](TFrmFuncSTFC& d) {
                   EXPECT_EQ(d.Caption(), u("Vesk - Ocupação do Funcionário - Incluindo Novo Registro"));
                   EXPECT_FALSE(d.PageCOcupacao->TabVisible(1));
                   EXPECT_EQ(itens(d.DBLookupCBSetorTra), QStringList({"EXPEDICAO", "LINHA", "PRODUCAO"}));
                   escolhe(d.DBLookupCBSetorTra, "LINHA");
                   EXPECT_EQ(itens(d.DBLookupCBFuncaoST), QStringList({"MAQUINISTA", "OPERADOR"}));
                   escolhe(d.DBLookupCBFuncaoST, "MAQUINISTA");
                   EXPECT_EQ(d.TbFuncSTFC["CodSetor"].AsInteger(), 7);
                   EXPECT_EQ(d.TbFuncSTFC["CodFuncao"].AsInteger(), 9);
                   EXPECT_EQ(d.DBEdCodCBO->text(), "7825-10");
                   EXPECT_EQ(d.DBMemoAtividades->Text(), "OPERA MAQUINAS");
                   EXPECT_TRUE(d.DBMemoAtividades->isReadOnly());
                   d.TbFuncSTFC["DtaInicio"].SetAsDate(QDate(2025, 12, 30));
                   messages.expectQuestion(true);
                   messages.expectInfo(u("SUPER, a Data de Inicio não pode ser menor que a Data Final da Ocupação "
                                         "anterior (31/12/2025)."));
                   ui::press(d.BtnOk);
                   EXPECT_EQ(d.TbFuncSTFC.State(), db::dsInsert);
                   messages.expectQuestion(true);  // leave without saving
                   ui::press(d.BtnCancelar);
               });
    EXPECT_EQ(linhas("FuncSTFC"), 3);
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND DtaInicio = '2025-01-01'"), 1);
    naOcupacao([](TFrmFunciona& f) { ui::press(f.Ocupacoes->BtnNovo); },
               [&](TFrmFuncSTFC& d) {
                   escolhe(d.DBLookupCBSetorTra, "EXPEDICAO");
                   messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data de Inicio."));
                   ui::press(d.BtnOk);
                   d.TbFuncSTFC["DtaInicio"].SetAsDate(QDate(2025, 12, 31));
                   messages.expectQuestion(true);
                   messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Função."));
                   ui::press(d.BtnOk);
                   escolhe(d.DBLookupCBSetorTra, "LINHA");
                   escolhe(d.DBLookupCBFuncaoST, "OPERADOR");
                   d.ComboBGFIP->setCurrentIndex(7);
                   emit d.ComboBGFIP->activated(7);
                   messages.expectQuestion(true);
                   ui::press(d.BtnOk);
               });
    EXPECT_EQ(linhas("FuncSTFC WHERE DtaInicio = '2025-12-31' AND CodSetor = 7 AND CodFuncao = 9 AND GFIP = '05' AND "
                     "CodPosto = 0 AND CargoChefia = '0' AND PreenchCBO = '1' AND DtaCad = '2026-03-10'"),
              1);
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND DtaInicio = '2025-12-31' AND CodSetor = 7"), 1);
    EXPECT_EQ(linhas("HRASTFC"), 1);  // the planned text is not copied while the occupation is open
}

// A retroactive occupation lists the general registers and may end on the first occupation's start, not after.
TEST_F(Ocupacao, RetroactiveOccupationMayNotOverlapTheHistory) {
    naOcupacao([&](TFrmFunciona& f) {
        messages.expectQuestion(true, u("SUPER, ATENÇÃO. Deseja incluir uma Ocupação Retroativa (Histórico)?"));
        emit f.LbOcupRetroativa->clicked();
    },
               [&](TFrmFuncSTFC& d) {
                   EXPECT_FALSE(d.ModoPlanejamento());
                   EXPECT_TRUE(d.BtnNovoSetor->isVisibleTo(&d));
                   EXPECT_EQ(itens(d.DBLookupCBSetorTra), QStringList({"EXPEDICAO", "PRODUCAO"}));
                   escolhe(d.DBLookupCBSetorTra, "EXPEDICAO");
                   escolhe(d.DBLookupCBFuncaoST, "OPERADOR");
                   d.TbFuncSTFC["DtaInicio"].SetAsDate(QDate(2023, 6, 1));
                   d.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2024, 1, 2));
                   messages.expectQuestion(true);
                   messages.expectInfo(u("SUPER, operação abortada. O período informado coincide com o da Ocupação "
                                         "de 01/01/2024 a 30/06/2024."));
                   ui::press(d.BtnOk);
                   d.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2024, 1, 1));
                   messages.expectQuestion(true);
                   ui::press(d.BtnOk);
               });
    EXPECT_EQ(linhas("FuncSTFC WHERE CodSetor = 8 AND DtaInicio = '2023-06-01' AND DtaFinal = '2024-01-01'"), 1);
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodSetor = 7 AND DtaInicio = '2025-01-01'"), 1);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodSetor = 8"), 0);
}

// A refused "&Novo" leaves the employee form browsing, with no transaction open and the employee free for the
// other workstations; its "Cancelar" then asks nothing.
TEST_F(Ocupacao, NewOccupationRefusedForDismissedOrWithAnOpenAttendance) {
    struct Caso {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE FUNCIONA SET Status = '1' WHERE CodFunc = 100", "operação abortada. Funcionário Demitido."},
        {"INSERT INTO ExameCli (CodCli, CodFunc, CodAtend, TipoExVovezedezir) VALUES (1, 100, 1, '3')",
         "operação abortada. Existe um Exame Vovezedezir Mudança de Função em aberto."},
        {"UPDATE ExameCli SET TipoExVovezedezir = '1' WHERE CodAtend = 1 AND DtaAtestado IS NULL",
         "operação abortada. Existe um Exame Vovezedezir Admissional em aberto."},
    };
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "OUTRA ESTACAO"});
    const qint64 linhaFunc = outra->select("SELECT rowid FROM FUNCIONA WHERE CodFunc = 100").rows.first().first().toLongLong();
    for (const Caso& c : casos) {
        sessao->Banco().exec("UPDATE FUNCIONA SET Status = '0' WHERE CodFunc = 100");
        sessao->Banco().exec(c.preparo);
        // An admission attendance holds a new occupation back while the employee has no sector yet.
        if (QString(c.mensagem).contains("Admissional"))
            sessao->Banco().exec("UPDATE FUNCIONA SET CodSetor = NULL WHERE CodFunc = 100");
        fun().Refresh();
        edita(100, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(1);
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            ui::press(f.Ocupacoes->BtnNovo);
            EXPECT_EQ(messages.pending(), 0) << c.mensagem;
            EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Visualizando Registro")) << c.mensagem;
            EXPECT_EQ(fun().State(), db::dsBrowse) << c.mensagem;
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction()) << c.mensagem;
            // Another workstation may take the employee at once.
            EXPECT_NO_THROW(outra->lockRow("FUNCIONA", linhaFunc)) << c.mensagem;
            outra->releaseRow("FUNCIONA", linhaFunc);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(linhas("FuncSTFC"), 3) << c.mensagem;
    }
}

// The occupation's dates are typed through the date mask: digits typed in full give the date.
TEST_F(Ocupacao, TheOccupationsDatesAreTypedThroughTheDateMask) {
    sessao->Banco().exec("UPDATE FuncSTFC SET DtaFinal = '2025-12-31' WHERE DtaInicio = '2025-01-01'");
    naOcupacao([](TFrmFunciona& f) { ui::press(f.Ocupacoes->BtnNovo); },
               [&](TFrmFuncSTFC& d) {
                   d.activateWindow();
                   ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                   for (ui::DBEdit* e : {d.DBEdDtaInicio, d.DBEdDtaFinal}) {
                       e->setFocus();
                       e->selectAll();
                       QTest::keyClick(e, Qt::Key_Delete);
                       QTest::keyClicks(e, "02012026");
                       EXPECT_EQ(e->displayText(), "02/01/2026") << e->objectName().toStdString();
                   }
                   d.DBLookupCBSetorTra->setFocus();
                   EXPECT_EQ(d.TbFuncSTFC["DtaInicio"].AsDate(), QDate(2026, 1, 2));
                   EXPECT_EQ(d.TbFuncSTFC["DtaFinal"].AsDate(), QDate(2026, 1, 2));
                   messages.expectQuestion(true);  // leave without saving
                   ui::press(d.BtnCancelar);
               });
    EXPECT_EQ(linhas("FuncSTFC"), 3);
}

// Deleting a sub-location first puts the occupation (and so the employee) in edit: its rows go with the
// employee's save, or come back with a cancel.
TEST_F(Ocupacao, SubLocationDeleteBelongsToTheEmployeesTransaction) {
    for (bool confirma : {false, true}) {
        naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
                   [&](TFrmFuncSTFC& d) {
                       d.PageCOcupacao->SetActivePageIndex(2);
                       messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
                       ui::press(d.Sublocacoes->BtnExcluir);
                       EXPECT_EQ(d.TbFuncSTFC.State(), db::dsEdit);
                       EXPECT_EQ(fun().State(), db::dsEdit);
                       messages.expectQuestion(true);
                       if (confirma) {
                           ui::press(d.BtnOk);
                       } else {
                           ui::press(d.BtnCancelar);
                       }
                   });
        EXPECT_EQ(linhas("FuncPos"), confirma ? 0 : 1);
        EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 3"), confirma ? 0 : 1);
        EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 3"), confirma ? 0 : 1);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
}

TEST_F(Ocupacao, SubLocationDeleteNeedsTheOccupationsEditRight) {
    addUser(2, "ANA", "abc", "N", {{"CFunciona", "4"}, {"CFuncSTFC", "1"}, {"CCtaRec", "0"}});
    logAs("ANA");
    naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
               [&](TFrmFuncSTFC& d) {
                   messages.expectQuestion(true);
                   messages.expectInfo();
                   ui::press(d.Sublocacoes->BtnExcluir);
                   ui::press(d.BtnCancelar);
               });
    EXPECT_EQ(linhas("FuncPos"), 1);
}

// An exposure goes with its equipment, found by the exposure's own end.
TEST_F(Ocupacao, ExposureDeleteTakesItsEquipment) {
    naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
               [&](TFrmFuncSTFC& d) {
                   d.PageCOcupacao->SetActivePageIndex(1);
                   ASSERT_EQ(d.QryHFunSTFC.RecordCount(), 1);
                   EXPECT_EQ(d.QryHFunSTFC["Agente"].AsString(), "RUIDO");
                   messages.expectQuestion(true);
                   ui::press(d.Exposicoes->BtnExcluir);
                   EXPECT_FALSE(d.Exposicoes->BtnExcluir->isEnabled());
                   messages.expectQuestion(true);
                   ui::press(d.BtnOk);
               });
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0"), 0);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0"), 0);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 3"), 1);
}

}  // namespace

namespace {

class Exposicao : public Ocupacao {
protected:
    void SetUp() override {
        Ocupacao::SetUp();
        // The occupation's exposure gets two more EPIs: three in all, under its start and own end.
        for (int epi : {6, 7})
            sessao->Banco().insertRow(
                "HEPIAG", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                           "DtaInicioAg", "DtaFinal", "CodEPI"},
                {1, 100, 0, 7, 9, QDate(2025, 1, 1), 91, 1, QDate(2025, 1, 1), QDate(2025, 6, 30), epi});
    }
    // The exposure dialog on the open occupation's exposure, given to `passo`; the occupation then confirmed or not.
    void naExposicao(const std::function<void(registers::TFrmHFunSTFC&)>& passo, bool confirmaOcupacao) {
        naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
                   [&](TFrmFuncSTFC& d) {
                       d.PageCOcupacao->SetActivePageIndex(1);
                       modal.expect("FrmHFunSTFC",
                                    [&](ui::Form& e) { passo(static_cast<registers::TFrmHFunSTFC&>(e)); });
                       ui::press(d.Exposicoes->BtnEditar);
                       messages.expectQuestion(true);
                       ui::press(confirmaOcupacao ? d.BtnOk : d.BtnCancelar);
                   });
    }
};

// Three EPIs move with each date in one statement each; "C&ancelar" puts them back with the exposure.
TEST_F(Exposicao, ThreeEpisRedatedThenCancelled) {
    naExposicao(
        [&](registers::TFrmHFunSTFC& e) {
            EXPECT_EQ(e.Caption(), u("Vesk - Histórico de Exposição a Fatores de Riscos - Visualizando Registro"));
            EXPECT_EQ(e.EdDscAgRisco->text(), "RUIDO");
            ASSERT_EQ(e.TbHEPIAg.RecordCount(), 3);
            e.MudaDataExposicao("DtaFinal", QDate(2025, 7, 31));
            e.MudaDataExposicao("DtaInicioAg", QDate(2025, 2, 1));
            EXPECT_EQ(e.TbHEPIAg.RecordCount(), 3);
            EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaInicioAg = '2025-02-01' AND DtaFinal = '2025-07-31'"),
                      3);
            messages.expectQuestion(true);  // leave without saving
            ui::press(e.BtnCancelar);
            EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01' AND DtaFinal = '2025-06-30'"),
                      3);
        },
        true);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01' AND DtaFinal = '2025-06-30'"), 3);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01' AND DtaFinal = '2025-06-30'"), 1);
}

TEST_F(Exposicao, RedatedExposureConfirmedWithTheOccupation) {
    naExposicao(
        [&](registers::TFrmHFunSTFC& e) {
            e.MudaDataExposicao("DtaFinal", QDate(2025, 7, 31));
            e.TbHFunSTFC["Intensidade1"].SetAsFloat(85.5);
            ui::press(e.BtnOk);
        },
        true);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01' AND DtaFinal = '2025-07-31'"), 3);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0 AND DtaFinal = '2025-07-31' AND Intensidade1 = 85.5"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Exposicao, ConfirmedExposureUndoneWithTheOccupation) {
    naExposicao(
        [&](registers::TFrmHFunSTFC& e) {
            e.MudaDataExposicao("DtaFinal", QDate(2025, 7, 31));
            e.TbHFunSTFC["Intensidade1"].SetAsFloat(85.5);
            ui::press(e.BtnOk);
        },
        false);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaFinal = '2025-06-30'"), 3);
    EXPECT_EQ(linhas("HFUNSTFC WHERE Intensidade1 IS NOT NULL"), 0);
}

// The technique's list ends before the "Nocivo " choice laid beside it, so neither covers the other's
// arrow or frame.
TEST_F(Exposicao, TechniqueListBesideTheNocivoChoice) {
    naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
               [&](TFrmFuncSTFC& d) {
                   d.PageCOcupacao->SetActivePageIndex(1);
                   modal.expect("FrmHFunSTFC", [&](ui::Form& f) {
                       auto& e = static_cast<registers::TFrmHFunSTFC&>(f);
                       ASSERT_TRUE(e.isVisible());
                       const auto naJanela = [&](QWidget* w) { return QRect(w->mapTo(&e, QPoint(0, 0)), w->size()); };
                       EXPECT_FALSE(naJanela(e.DBLookupCBTecnica).intersects(naJanela(e.RadioGNocivo)))
                           << "technique to " << naJanela(e.DBLookupCBTecnica).right() << ", Nocivo from "
                           << naJanela(e.RadioGNocivo).left();
                       ui::press(e.BtnCancelar);
                   });
                   ui::press(d.Exposicoes->BtnEditar);
                   ui::press(d.BtnCancelar);
               });
}

TEST_F(Exposicao, ManualExposureNeedsItsIntensityAndDatesInsideTheOccupation) {
    sessao->Banco().exec("UPDATE RISCOS SET Exposicao = '0' WHERE CodRisco = 91");
    naExposicao(
        [&](registers::TFrmHFunSTFC& e) {
            e.TbHFunSTFC.Edit();
            e.TbHFunSTFC["TipoExposicao"].SetAsString("2");
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Intensidade / Concentração."));
            ui::press(e.BtnOk);
            e.TbHFunSTFC["Intensidade1"].SetAsFloat(80);
            e.MudaDataExposicao("DtaInicioAg", QDate(2024, 12, 1));
            messages.expectInfo(u("SUPER, a Data do Inicio da Exposição não pode ser menor que a Data do Inicio na "
                                  "Ocupação."));
            ui::press(e.BtnOk);
            messages.expectQuestion(true);
            ui::press(e.BtnCancelar);
        },
        true);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01' AND Intensidade1 IS NULL"), 1);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 0 AND DtaInicioAg = '2025-01-01'"), 3);
}

}  // namespace

namespace {

class Sublocacao : public Ocupacao {
protected:
    // The workplace 3 plans the head office's sector and function.
    void planejaPosto() {
        auto& b = sessao->Banco();
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 3, 7, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodSetorReg", "CodFuncaoReg", "Status"},
                    {1, 3, 7, 9, 7, 9, "0"});
    }
    void naSublocacao(QPushButton* common::FaixaDetalhe::*botao, const std::function<void(registers::TFrmFuncPos&)>& passo) {
        naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
                   [&](TFrmFuncSTFC& d) {
                       d.PageCOcupacao->SetActivePageIndex(2);
                       modal.expect("FrmFuncPos", [&](ui::Form& e) { passo(static_cast<registers::TFrmFuncPos&>(e)); });
                       ui::press((*d.Sublocacoes).*botao);
                       ui::press(d.BtnOk);
                   });
    }
};

// One workplace plans the occupation: a new sub-location opens filled with it; its start may not come before
// the occupation's, nor repeat a sub-location's.
TEST_F(Sublocacao, NewSubLocationAtTheOnlyPlannedWorkplace) {
    planejaPosto();
    naSublocacao(&common::FaixaDetalhe::BtnNovo, [&](registers::TFrmFuncPos& s) {
        EXPECT_EQ(s.Caption(), u("Vesk - Funcionário - Sublocação - Incluindo Novo Registro"));
        EXPECT_EQ(s.TbFuncPos["CodPostoSub"].AsInteger(), 3);
        EXPECT_EQ(s.EdDscSetor->text(), "PRODUCAO");
        EXPECT_EQ(s.TbFuncPos["PPP"].AsString(), "0");
        struct Caso {
            QDate inicio;
            const char* mensagem;
        } casos[] = {
            {QDate(2024, 12, 31), "a Data do Inicio no Posto de Trabalho não pode ser menor que a Data do Inicio da "
                                  "Função na Matriz."},
            {QDate(2025, 2, 1), "já existe este Posto de Trabalho com essas opções"},
        };
        for (const Caso& c : casos) {
            s.TbFuncPos["DtaInicioSub"].SetAsDate(c.inicio);
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            ui::press(s.BtnOk);
        }
        s.TbFuncPos["DtaInicioSub"].SetAsDate(QDate(2025, 1, 1));
        ui::press(s.BtnOk);
    });
    EXPECT_EQ(linhas("FuncPos WHERE CodPostoSub = 3 AND DtaInicioSub = '2025-01-01' AND CodSetorSub = 7 AND "
                     "CodFuncaoSub = 9 AND DtaInicio = '2025-01-01' AND DtaCad = '2026-03-10'"),
              1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Sublocacao, WithoutPlannedWorkplacesEveryWorkplaceIsOffered) {
    naSublocacao(&common::FaixaDetalhe::BtnNovo, [&](registers::TFrmFuncPos& s) {
        EXPECT_TRUE(s.CheckBTodosLocais->isChecked());
        EXPECT_FALSE(s.CheckBTodosLocais->isEnabled());
        ASSERT_EQ(s.DBLookupCBPosto->count(), 1);
        EXPECT_EQ(s.DBLookupCBPosto->itemText(0), "FILIAL");
        messages.expectQuestion(true);
        ui::press(s.BtnCancelar);
        messages.expectQuestion(true);  // the occupation, put in edit by the new row, is confirmed unchanged
    });
    EXPECT_EQ(linhas("FuncPos"), 1);
}

// Ending the open sub-location copies its workplace's planning into its history: the days its row of 01/03/2025 to
// 30/06/2025 does not state, before and after it.
TEST_F(Sublocacao, EndingASubLocationWritesItsHistory) {
    naSublocacao(&common::FaixaDetalhe::BtnEditar, [&](registers::TFrmFuncPos& s) {
        EXPECT_EQ(s.Caption(), u("Vesk - Funcionário - Sublocação - Visualizando Registro"));
        EXPECT_EQ(s.EdDscPosto->text(), "FILIAL");
        EXPECT_EQ(s.QryHFunSTFC.RecordCount(), 1);
        s.TbFuncPos.Edit();
        s.TbFuncPos["DtaFinal"].SetAsDate(QDate(2025, 12, 31));
        messages.expectQuestion(true, u("SUPER, deseja realmente finalizar a Sublocação?"));
        ui::press(s.BtnOk);
    });
    EXPECT_EQ(linhas("FuncPos WHERE DtaFinal = '2025-12-31'"), 1);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 3 AND ((DtaInicioAg = '2025-02-01' AND DtaFinal = '2025-02-28') OR "
                     "(DtaInicioAg = '2025-07-01' AND DtaFinal = '2025-12-31'))"),
              2);
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodPosto = 3 AND DtaInicioAg = '2025-03-01' AND DtaFinal = '2025-06-30'"), 1);
    EXPECT_EQ(linhas("HEPIAG WHERE CodPosto = 3 AND CodEPI = 6 AND DtaFinal IN ('2025-02-28', '2025-12-31')"), 2);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// The sub-location's dates are typed as every date: digits into dd/mm/yyyy, on a new sub-location's start and
// on an open one's end.
TEST_F(Sublocacao, TheSubLocationsDatesAreTypedAsDigits) {
    const auto digita = [](registers::TFrmFuncPos& s, ui::DBEdit* e, const char* digitos, const char* mostrado) {
        s.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, digitos);
        EXPECT_EQ(e->displayText(), mostrado) << e->objectName().toStdString();
    };
    planejaPosto();
    naSublocacao(&common::FaixaDetalhe::BtnNovo, [&](registers::TFrmFuncPos& s) {
        digita(s, s.DBEdDtaInicioSub, "01032025", "01/03/2025");
        ui::press(s.BtnOk);
    });
    EXPECT_EQ(linhas("FuncPos WHERE CodPostoSub = 3 AND DtaInicioSub = '2025-03-01'"), 1);
    naSublocacao(&common::FaixaDetalhe::BtnEditar, [&](registers::TFrmFuncPos& s) {
        digita(s, s.DBEdDtaFinal, "31122025", "31/12/2025");
        messages.expectQuestion(true, u("SUPER, deseja realmente finalizar a Sublocação?"));
        ui::press(s.BtnOk);
    });
    EXPECT_EQ(linhas("FuncPos WHERE DtaInicioSub = '2025-02-01' AND DtaFinal = '2025-12-31'"), 1);
}

// The occupation's sub-locations are listed by their workplace's, sector's and function's names.
TEST_F(Sublocacao, TheSubLocationsAreListedByName) {
    naOcupacao([](TFrmFunciona& f) { editaAberta(f); },
               [&](TFrmFuncSTFC& d) {
                   d.PageCOcupacao->SetActivePageIndex(2);
                   const auto celula = [&](int coluna) {
                       return d.Sublocacoes->Grade->model()->index(0, coluna).data().toString();
                   };
                   ASSERT_EQ(d.Sublocacoes->Grade->model()->rowCount(), 1);
                   EXPECT_EQ(celula(0), "FILIAL");
                   EXPECT_EQ(celula(1), "01/02/2025");
                   EXPECT_EQ(celula(3), "PRODUCAO");
                   EXPECT_EQ(celula(4), "OPERADOR");
                   ui::press(d.BtnCancelar);
               },
               false);
}

}  // namespace

namespace {

// A function registered from the occupation dialog is kept even when the employee's work is then cancelled,
// and the list shows it chosen; a sector opens the sectors register (the catalogs'), here given up.
TEST_F(Ocupacao, NewFunctionFromTheDialogIsItsOwnUnit) {
    catalogs::RegistraFormularios(sessao->Fabricas());
    PedidosPorNome pedidos;
    pedidos.Formulario(sessao->Fabricas(), QStringLiteral("FrmSetores"));
    naOcupacao([&](TFrmFunciona& f) {
        messages.expectQuestion(true);
        emit f.LbOcupRetroativa->clicked();
    },
               [&](TFrmFuncSTFC& d) {
                   escolhe(d.DBLookupCBSetorTra, "PRODUCAO");
                   modal.expect("FrmFuncoesF", [&](ui::Form& c) {
                       sessao->Catalogos().TbFuncoes["Descricao"].SetAsString("SOLDADOR");
                       ui::press(static_cast<common::FormCadastro&>(c).BtnOk);
                   });
                   ui::press(d.BtnNovaFuncao);
                   EXPECT_EQ(d.DBLookupCBFuncaoST->currentText(), "SOLDADOR");
                   EXPECT_FALSE(d.TbFuncSTFC["CodFuncao"].IsNull());
                   EXPECT_EQ(d.TbFuncSTFC.State(), db::dsInsert);
                   modal.expect("FrmSetores", PedidosPorNome::Desiste);
                   ui::press(d.BtnNovoSetor);
                   messages.expectQuestion(true);
                   ui::press(d.BtnCancelar);
               },
               false);
    EXPECT_EQ(linhas("FUNCOES WHERE Descricao = 'SOLDADOR'"), 1);
    EXPECT_EQ(linhas("FuncSTFC"), 3);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(sessao->Catalogos().TbFuncoes.DatabaseName(), &sessao->DBConecDBVesk);
}

}  // namespace

namespace {

// A walk-in company's employee takes the general registers; a sector or function registered from "Novo" is chosen
// wherever its name sorts (here before every other and after every other) and becomes the employee's.
TEST_F(Ocupacao, WalkInCompanyTakesTheNewSectorAndFunctionAtEitherEndOfTheLists) {
    catalogs::RegistraFormularios(sessao->Fabricas());
    // The sectors register belongs to the planning: a stand-in registers the sector as its form would.
    sessao->Fabricas().Registra(QStringLiteral("FrmSetores"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<ui::Form>(s.Contexto(), QStringLiteral("FrmSetores"));
    });
    auto& b = sessao->Banco();
    b.exec("UPDATE CLIENTES SET Status = '2' WHERE CodCli = 1");
    b.exec("UPDATE FuncSTFC SET DtaFinal = '2025-12-31' WHERE DtaInicio = '2025-01-01'");
    b.exec("DELETE FROM FuncPos");
    sessao->Cadastros().TbClientes.Refresh();
    naOcupacao([](TFrmFunciona& f) { ui::press(f.Ocupacoes->BtnNovo); },
               [&](TFrmFuncSTFC& d) {
                   EXPECT_FALSE(d.ModoPlanejamento());
                   EXPECT_EQ(itens(d.DBLookupCBSetorTra), QStringList({"EXPEDICAO", "PRODUCAO"}));
                   modal.expect("FrmSetores", [&](ui::Form& c) {
                       auto& t = sessao->Catalogos().TbSetores;
                       t["CodSetor"].SetAsInteger(1);  // below every code the list holds
                       t["Descricao"].SetAsString("ALMOXARIFADO");
                       t["Status"].SetAsString("0");
                       t.Post();
                       c.SetModalResult(ui::Form::mrOk);
                   });
                   ui::press(d.BtnNovoSetor);
                   EXPECT_EQ(itens(d.DBLookupCBSetorTra), QStringList({"ALMOXARIFADO", "EXPEDICAO", "PRODUCAO"}));
                   EXPECT_EQ(d.DBLookupCBSetorTra->currentText(), "ALMOXARIFADO");
                   modal.expect("FrmFuncoesF", [&](ui::Form& c) {
                       sessao->Catalogos().TbFuncoes["Descricao"].SetAsString("ZELADOR");
                       ui::press(static_cast<common::FormCadastro&>(c).BtnOk);
                   });
                   ui::press(d.BtnNovaFuncao);
                   EXPECT_EQ(itens(d.DBLookupCBFuncaoST), QStringList({"OPERADOR", "ZELADOR"}));
                   EXPECT_EQ(d.DBLookupCBFuncaoST->currentText(), "ZELADOR");
                   d.TbFuncSTFC["DtaInicio"].SetAsDate(QDate(2026, 1, 2));
                   messages.expectQuestion(true);
                   ui::press(d.BtnOk);
               });
    const QString setor = texto("SELECT CodSetor FROM SETORES WHERE Descricao = 'ALMOXARIFADO'");
    const QString funcao = texto("SELECT CodFuncao FROM FUNCOES WHERE Descricao = 'ZELADOR'");
    EXPECT_EQ(linhas("FuncSTFC WHERE DtaInicio = '2026-01-02' AND CodSetor = ? AND CodFuncao = ?", {setor, funcao}), 1);
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodSetor = ? AND CodFuncao = ?", {setor, funcao}), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

}  // namespace
