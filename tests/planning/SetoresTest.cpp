// The sector register and its template: numbering at the first save with the details under the final code,
// the provisional code that shows no saved sector's notes, the template's agent rules, the rights of the
// deletes, the occupation dialog's road on the alias connection, and the risk dialog on an attendance row.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UMedControle.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FaixaDetalhe.h"
#include "common/NroSeq.h"
#include "common/SetorRi.h"
#include "common/Utf8.h"
#include "planning/RegistraFormularios.h"
#include "planning/USetorRi.h"
#include "planning/USetorSet.h"
#include "planning/USetores.h"
#include "platform/db/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/PageControl.h"

namespace {

using common::u;
using planning::TFrmSetores;

const QString SemDireito = u("Usuário não habilitado(a) para executar esta opcão.");
const QString SalvarAntes = u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. "
                              "Deseja realmente prosseguir ?");

class Setores : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        addUser(2, "EDITOR", "abc", "U", {{"CSetores", "3"}});
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        planning::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {7, "SOLDADOR", "0"});
        b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {8, "PINTOR", "0"});
        b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {1, 10, "RUIDO"});
        b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {1, 11, "CALOR"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade"}, {30, "ISOLAR", "3", "1"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade"}, {20, "PAUSAS", "2", "2"});
    }
    int conta(const QString& sql) { return sessao->Banco().select("SELECT count(*) FROM " + sql).rows.first().first().toInt(); }
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The sector form over sector `cod` (0: a new one).
    void setor(int cod, const std::function<void(TFrmSetores&)>& passo) {
        modal.expect("FrmSetores", [&](ui::Form& f) { passo(static_cast<TFrmSetores&>(f)); });
        db::Table& t = sessao->Catalogos().TbSetores;
        if (cod) {
            t.Close();
            t.Open();
            ASSERT_TRUE(t.Locate("CodSetor", {cod}));
        }
        common::CadastroAcao(*sessao, 16, cod ? common::CadastroEditar : common::CadastroNovo);
        EXPECT_EQ(modal.pending(), 0);
    }
    void escolhe(db::Table& tabela, const QString& campo, const QVariant& valor) {
        modal.expect("FrmSearch", [&tabela, campo, valor](ui::Form& s) {
            EXPECT_TRUE(tabela.Locate(campo, {valor}));
            s.SetModalResult(ui::Form::mrOk);
        });
    }
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // A saved sector 40 with function 7 (agent 11 as its additional risk, measure 20) and agent 10 of its own.
    void setorSalvo() {
        auto& b = sessao->Banco();
        b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {40, "SOLDA", "0"});
        b.insertRow("SetorSet", {"CodSetor", "CodFuncao", "TempoExposicao"}, {40, 7, "0800"});
        b.insertRow("SetorRi", {"CodSetor", "CodRisco", "CodAgRisco"}, {40, 1, 10});
        b.insertRow("FuncoSet", {"CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"}, {40, 7, 1, 11});
        b.insertRow("FUNMEDCO", {"CodSetor", "CodFuncao", "CodAcoesMet", "Prioridade"}, {40, 7, 20, "2"});
        b.insertRow("SETMEDCO", {"CodSetor", "CodAcoesMet", "Prioridade"}, {40, 30, "1"});
        b.insertRow("SetorObs", {"CodSetor", "ObsAmbiente"}, {40, "GALPAO"});
    }
    void agente(ui::Form& r, int codigo) {
        auto& d = static_cast<planning::TFrmSetorRi&>(r);
        d.DBLookupCBAgRisco->setCurrentIndex(d.DBLookupCBAgRisco->findData(codigo));
        emit d.DBLookupCBAgRisco->activated(d.DBLookupCBAgRisco->currentIndex());
    }
};

// The first template row of a new sector saves it under the counter's number, with its notes; the function and
// its measure are written under that number.
TEST_F(Setores, ANewSectorIsNumberedAtItsFirstSaveAndItsTemplateFollowsTheFinalCode) {
    const int proximo = common::NroSeqAtual(*sessao, "CodSetor", false);
    setor(0, [&](TFrmSetores& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Setor de Trabalho - Incluindo Novo Registro");
        EXPECT_LT(sessao->Catalogos().TbSetores["CodSetor"].AsInteger(), 0);
        EXPECT_EQ(f.EdNroSeq->text(), QString::number(proximo));
        digita(f.findChild<QWidget*>("DBEdDescricao"), "PINTURA");
        digita(f.findChild<QWidget*>("DBMemoObsAmbiente"), "CABINE 'A'");
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        messages.expectQuestion(true, SalvarAntes);
        escolhe(sessao->Catalogos().TbFuncoes, "CodFuncao", 8);
        modal.expect("FrmSetorSet", [&](ui::Form& d) {
            auto& s = static_cast<planning::TFrmSetorSet&>(d);
            EXPECT_EQ(s.EdCodSetor->text(), QString::number(proximo));
            EXPECT_EQ(s.EdDscFuncao->text(), "PINTOR");
            s.PageCFuncoSet->SetActivePageIndex(planning::TFrmSetorSet::PgMedidas);
            escolhe(sessao->Catalogos().TbAcoesMet, "CodAcoesMet", 20);
            modal.expect("FrmMedControle", [](ui::Form& m) { ui::press(static_cast<catalogs::TFrmMedControle&>(m).BtnOk); });
            ui::press(s.FunMedCo->BtnNovo);
            ui::press(s.BtnOk);
        });
        ui::press(f.SetorSet->BtnNovo);
        EXPECT_TRUE(f.Salvo());
        ui::press(f.BtnOk);
    });
    const QString n = QString::number(proximo);
    EXPECT_EQ(valor("SELECT Descricao FROM SETORES WHERE CodSetor = " + n).toString(), "PINTURA");
    EXPECT_EQ(valor("SELECT ObsAmbiente FROM SetorObs WHERE CodSetor = " + n).toString(), "CABINE 'A'");
    EXPECT_EQ(valor("SELECT TempoExposicao FROM SetorSet WHERE CodSetor = " + n + " AND CodFuncao = 8").toString(), "0800");
    EXPECT_EQ(conta("FUNMEDCO WHERE CodSetor = " + n + " AND CodFuncao = 8 AND CodAcoesMet = 20"), 1);
    EXPECT_EQ(conta("SETORES WHERE CodSetor < 0") + conta("SetorObs WHERE CodSetor < 0") + conta("SetorSet WHERE CodSetor < 0"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Declining the save adds nothing; the sector stays new and leaves nothing when cancelled.
TEST_F(Setores, DecliningTheSaveAddsNothing) {
    setor(0, [&](TFrmSetores& f) {
        digita(f.findChild<QWidget*>("DBEdDescricao"), "PINTURA");
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgRiscos);
        messages.expectQuestion(false, SalvarAntes);
        ui::press(f.SetorRi->BtnNovo);
        EXPECT_FALSE(f.Salvo());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(conta("SETORES"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Just after midnight the provisional code used to be a small positive number: a saved sector's code, whose
// notes the new sector then showed (and would have taken over).
TEST_F(Setores, ANewSectorJustAfterMidnightShowsNoOtherSectorsNotes) {
    sessao->Banco().insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {5, "ALMOXARIFADO", "0"});
    sessao->Banco().insertRow("SetorObs", {"CodSetor", "ObsAmbiente"}, {5, "NOTAS DO ALMOXARIFADO"});
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(0, 0, 0, 5)));
    setor(0, [&](TFrmSetores& f) {
        EXPECT_EQ(f.findChild<QPlainTextEdit*>("DBMemoObsAmbiente")->toPlainText(), "");
        EXPECT_LT(sessao->Catalogos().TbSetores["CodSetor"].AsInteger(), 0);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(valor("SELECT ObsAmbiente FROM SetorObs WHERE CodSetor = 5").toString(), "NOTAS DO ALMOXARIFADO");
}

// Every template delete takes the delete right (level 4) of the sector register; the measures' took none.
TEST_F(Setores, TemplateDeletesNeedTheDeleteRight) {
    setorSalvo();
    logAs("EDITOR");
    struct Caso {
        int pagina;
        const char* tabela;
    };
    for (const Caso c : {Caso{TFrmSetores::PgFuncoes, "SetorSet"}, Caso{TFrmSetores::PgRiscos, "SetorRi"},
                         Caso{TFrmSetores::PgMedidas, "SETMEDCO"}}) {
        setor(40, [&](TFrmSetores& f) {
            f.PageCSetor->SetActivePageIndex(c.pagina);
            common::FaixaDetalhe* faixa = c.pagina == TFrmSetores::PgFuncoes ? f.SetorSet.get()
                                          : c.pagina == TFrmSetores::PgRiscos ? f.SetorRi.get()
                                                                              : f.SetMedCo.get();
            messages.expectInfo(SemDireito);
            ui::press(faixa->BtnExcluir);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(conta(QString(c.tabela) + " WHERE CodSetor = 40"), 1) << c.tabela;
    }
}

// Removing a function removes its additional risks and measures; the sector's own rows stay.
TEST_F(Setores, RemovingAFunctionRemovesItsRisksAndMeasures) {
    setorSalvo();
    setor(40, [&](TFrmSetores& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Setor de Trabalho - Visualizando Registro");
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.SetorSet->BtnExcluir);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(conta("SetorSet") + conta("FuncoSet") + conta("FUNMEDCO"), 0);
    EXPECT_EQ(conta("SetorRi") + conta("SETMEDCO") + conta("SetorObs"), 3);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// An agent is held once per sector: given to the sector it leaves the functions; a function cannot take it. A
// risk opened by "&Editar" can take another agent under the same rules as a new one.
TEST_F(Setores, AnAgentOfTheSectorLeavesItsFunctionsAndIsRefusedToThem) {
    const struct {
        const char* caso;
        bool novo;
    } casos[] = {{"a new risk", true}, {"an edited risk", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char* t : {"SETORES", "SetorSet", "SetorRi", "FuncoSet", "FUNMEDCO", "SETMEDCO", "SetorObs"})
            sessao->Banco().exec(QString("DELETE FROM %1 WHERE CodSetor = 40").arg(t));
        setorSalvo();
        // The risk dialog on a new row of risk 1 ("&Novo") or on the template's row ("&Editar").
        const auto abreRisco = [&](common::FaixaDetalhe& faixa, const std::function<void(planning::TFrmSetorRi&)>& passo) {
            if (c.novo)
                escolhe(sessao->Catalogos().TbRiscos, "CodRisco", 1);
            modal.expect("FrmSetorRi", [&](ui::Form& r) {
                auto& dr = static_cast<planning::TFrmSetorRi&>(r);
                EXPECT_TRUE(dr.DBLookupCBAgRisco->isEnabled());
                passo(dr);
            });
            ui::press(c.novo ? faixa.BtnNovo : faixa.BtnEditar);
        };
        setor(40, [&](TFrmSetores& f) {
            f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
            modal.expect("FrmSetorSet", [&](ui::Form& d) {
                auto& s = static_cast<planning::TFrmSetorSet&>(d);
                s.PageCFuncoSet->SetActivePageIndex(planning::TFrmSetorSet::PgRiscos);
                abreRisco(*s.FuncoSet, [&](planning::TFrmSetorRi& r) {
                    EXPECT_EQ(r.Caption(), c.novo ? "Vesk - Setor de Trabalho - Risco - Incluindo Novo Registro"
                                                  : "Vesk - Setor de Trabalho - Risco - Visualizando Registro");
                    agente(r, 10);
                    messages.expectInfo(u("SUPER, o Agente selecionado já existe neste Setor. Favor verificar.!"));
                    ui::press(r.BtnOk);
                    messages.expectQuestion(true);
                    ui::press(r.BtnCancelar);
                });
                ui::press(s.BtnOk);
            });
            ui::press(f.SetorSet->BtnEditar);
            f.PageCSetor->SetActivePageIndex(TFrmSetores::PgRiscos);
            abreRisco(*f.SetorRi, [&](planning::TFrmSetorRi& r) {
                agente(r, 11);
                ui::press(r.BtnOk);
            });
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(conta("SetorRi WHERE CodSetor = 40 AND CodAgRisco = 11"), 1);
        EXPECT_EQ(conta("SetorRi WHERE CodSetor = 40 AND CodAgRisco = 10"), c.novo ? 1 : 0);
        EXPECT_EQ(conta("FuncoSet"), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
}

// An agent the list already holds is refused before anything is written, on the sector's risks as on an
// attendance's, with the words the function's risks use; the list keeps its one row.
TEST_F(Setores, AnAgentAlreadyListedIsRefusedBeforeThePost) {
    const QString recusa = u("SUPER, o Agente selecionado já existe neste Setor. Favor verificar.!");
    setorSalvo();
    setor(40, [&](TFrmSetores& f) {
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgRiscos);
        escolhe(sessao->Catalogos().TbRiscos, "CodRisco", 1);
        modal.expect("FrmSetorRi", [&](ui::Form& r) {
            agente(r, 10);
            messages.expectInfo(recusa);
            ui::press(static_cast<planning::TFrmSetorRi&>(r).BtnOk);
            EXPECT_TRUE(r.isVisible());
            messages.expectQuestion(true);
            ui::press(static_cast<planning::TFrmSetorRi&>(r).BtnCancelar);
        });
        ui::press(f.SetorRi->BtnNovo);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(conta("SetorRi WHERE CodSetor = 40 AND CodAgRisco = 10"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    sessao->Banco().insertRow("RISCOASO", {"CodCli", "CodFunc", "CodAtend", "CodPosto", "CodRisco", "CodAgRisco"},
                              {1, 1, 1, 0, 1, 10});
    db::Table riscos(&sessao->DBConecDBVesk);
    riscos.SetTableName("RISCOASO");
    riscos.Open();
    riscos.Append();
    for (const char* c : {"CodCli", "CodFunc", "CodAtend"})
        riscos[c].SetAsInteger(1);
    riscos["CodPosto"].SetAsInteger(0);
    riscos["CodRisco"].SetAsInteger(1);
    modal.expect("FrmSetorRi", [&](ui::Form& r) {
        agente(r, 10);
        messages.expectInfo(recusa);
        ui::press(static_cast<planning::TFrmSetorRi&>(r).BtnOk);
        agente(r, 11);
        ui::press(static_cast<planning::TFrmSetorRi&>(r).BtnOk);
    });
    EXPECT_EQ(common::MostraSetorRi(*sessao, riscos, 2), ui::Form::mrOk);
    EXPECT_EQ(conta("RISCOASO WHERE CodRisco = 1 AND CodAgRisco = 10"), 1);
    EXPECT_EQ(conta("RISCOASO WHERE CodRisco = 1 AND CodAgRisco = 11"), 1);
}

// A new sector starts in "Descrição", so the first word typed is its name; the functions list shows the exposure
// time as the function's dialog does.
TEST_F(Setores, ANewSectorStartsInItsNameAndTheFunctionsShowTheExposureMask) {
    setor(0, [&](TFrmSetores& f) {
        QApplication::processEvents();
        EXPECT_EQ(f.focusWidget(), f.findChild<QWidget*>("DBEdDescricao"));
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    setorSalvo();
    sessao->Banco().exec("UPDATE SetorSet SET CodCBO = '724315'");
    setor(40, [&](TFrmSetores& f) {
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        QApplication::processEvents();
        const QAbstractItemModel* m = f.SetorSet->Grade->model();
        QStringList titulos, linha;
        for (int c = 0; c < m->columnCount(); ++c) {
            titulos << m->headerData(c, Qt::Horizontal).toString();
            linha << m->index(0, c).data().toString();
        }
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(linha.value(titulos.indexOf(u("Exposição"))), "08:00");
        EXPECT_EQ(linha.value(titulos.indexOf("CBO")), "7243-15");
        ui::press(f.BtnCancelar);
    });
}

// Every page's tab in sight, the form no wider than a laptop's screen.
void setoresAbasVisiveis(const ui::Form& f, const ui::PageControl* paginas) {
    const QTabBar* abas = paginas->tabBar();
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_LE(abas->tabRect(i).right(), abas->width()) << abas->tabText(i).toStdString();
    EXPECT_LE(abas->width(), paginas->width());
    EXPECT_LE(f.width(), 1366);
}

// The sector form and its function dialog show every page's tab; a new sector's number stands where its code
// goes, not at the far end of the row.
TEST_F(Setores, TheTemplateFormsShowEveryPageTab) {
    setorSalvo();
    setor(0, [&](TFrmSetores& f) {
        setoresAbasVisiveis(f, f.PageCSetor);
        QCoreApplication::processEvents();  // the layout after the code edit was hidden
        const QWidget* descricao = f.findChild<QWidget*>("DBEdDescricao");
        EXPECT_EQ(f.EdNroSeq->mapTo(&f, QPoint()).x(), descricao->mapTo(&f, QPoint()).x());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    setor(40, [&](TFrmSetores& f) {
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        modal.expect("FrmSetorSet", [&](ui::Form& d) {
            auto& s = static_cast<planning::TFrmSetorSet&>(d);
            setoresAbasVisiveis(s, s.PageCFuncoSet);
            ui::press(s.BtnCancelar);
        });
        ui::press(f.SetorSet->BtnEditar);
        ui::press(f.BtnCancelar);
    });
}

// A sector whose both texts are emptied loses its notes row on save.
TEST_F(Setores, EmptiedNotesLoseTheirRow) {
    setorSalvo();
    setor(40, [&](TFrmSetores& f) {
        auto* memo = f.findChild<QPlainTextEdit*>("DBMemoObsAmbiente");
        EXPECT_EQ(memo->toPlainText(), "GALPAO");
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(conta("SetorObs"), 0);
    EXPECT_EQ(conta("SETORES"), 1);
}

// From the occupation dialog the sector register runs on the alias, beside the employee's open transaction:
// the new sector and its template are saved by the sector form alone, the pending work neither committed nor
// lost.
TEST_F(Setores, FromTheOccupationDialogTheSectorIsSavedBesideThePendingWork) {
    db::Table& t = sessao->Catalogos().TbSetores;
    t.Close();
    t.SetDatabaseName(&sessao->DBVesk2008);
    sessao->DBConecDBVesk.StartTransaction();
    db::Table pendente(&sessao->DBConecDBVesk);
    pendente.SetTableName("FUNCOES");
    pendente.Open();
    pendente.Append();
    pendente["CodFuncao"].SetAsInteger(9);
    pendente["Descricao"].SetAsString("PENDENTE");
    pendente.Post();
    const int proximo = common::NroSeqAtual(*sessao, "CodSetor", false);
    setor(0, [&](TFrmSetores& f) {
        digita(f.findChild<QWidget*>("DBEdDescricao"), "EXPEDICAO");
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        messages.expectQuestion(true, SalvarAntes);
        escolhe(sessao->Catalogos().TbFuncoes, "CodFuncao", 7);
        modal.expect("FrmSetorSet", [&](ui::Form& d) { ui::press(static_cast<planning::TFrmSetorSet&>(d).BtnOk); });
        ui::press(f.SetorSet->BtnNovo);
        ui::press(f.BtnOk);
    });
    ASSERT_TRUE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(pendente.RecordCount(), 3);
    sessao->DBConecDBVesk.Rollback();
    pendente.Close();
    t.Close();
    t.SetDatabaseName(&sessao->DBConecDBVesk);
    EXPECT_EQ(conta("FUNCOES WHERE CodFuncao = 9"), 0);
    EXPECT_EQ(conta("SETORES WHERE CodSetor = " + QString::number(proximo)), 1);
    EXPECT_EQ(conta("SetorSet WHERE CodFuncao = 7 AND CodSetor = " + QString::number(proximo)), 1);
}

// The attendance's risks use the same dialog (origin 2): only an agent is required.
TEST_F(Setores, OnAnAttendanceRowOnlyTheAgentIsRequired) {
    db::Table riscos(&sessao->DBConecDBVesk);
    riscos.SetTableName("RISCOASO");
    riscos.Open();
    riscos.Append();
    for (const char* c : {"CodCli", "CodFunc", "CodAtend", "CodPosto"})
        riscos[c].SetAsInteger(1);
    riscos["CodRisco"].SetAsInteger(1);
    modal.expect("FrmSetorRi", [&](ui::Form& r) {
        auto& d = static_cast<planning::TFrmSetorRi&>(r);
        EXPECT_EQ(d.Caption(), "Vesk - Atendimento - Risco - Incluindo Novo Registro");
        EXPECT_FALSE(d.EdCodSetor->isVisibleTo(&d));
        EXPECT_EQ(d.EdDscRisco->text(), valor("SELECT Descricao FROM RISCOS WHERE CodRisco = 1").toString());
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Agente."));
        ui::press(d.BtnOk);
        agente(r, 11);
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(common::MostraSetorRi(*sessao, riscos, 2), ui::Form::mrOk);
    EXPECT_EQ(conta("RISCOASO WHERE CodRisco = 1 AND CodAgRisco = 11"), 1);
}

}  // namespace

namespace {

// A template function's CBO: a typed code shows the occupation on leaving, an unknown one keeps the focus with its
// message, and "Busca" puts the chosen occupation in; the code is saved with the template.
TEST_F(Setores, TheTemplateFunctionsCboIsLookedUpAndSought) {
    setorSalvo();
    auto& b = sessao->Banco();
    b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"715210", "PEDREIRO"});
    b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"724315", "SOLDADOR"});
    setor(40, [&](TFrmSetores& f) {
        f.PageCSetor->SetActivePageIndex(TFrmSetores::PgFuncoes);
        modal.expect("FrmSetorSet", [&](ui::Form& d) {
            auto& s = static_cast<planning::TFrmSetorSet&>(d);
            QApplication::setActiveWindow(&s);  // the focus moves as on screen
            digita(s.DBEdCodCBO, "715210");
            s.DBEdTempoExposicao->setFocus();
            EXPECT_EQ(s.EdDscCBO->text(), "PEDREIRO");
            s.DBEdCodCBO->setFocus();
            s.DBEdCodCBO->selectAll();
            QTest::keyClicks(s.DBEdCodCBO, "999999");
            messages.expectInfo(u("SUPER, código não encontrado. Favor digitar novamente!"));
            s.DBEdTempoExposicao->setFocus();
            EXPECT_TRUE(s.DBEdCodCBO->hasFocus());
            escolhe(sessao->Catalogos().TbCBO, "CodCBO", "724315");
            ui::press(s.BtnBuscaCBO);
            EXPECT_EQ(s.DBEdCodCBO->Text(), "724315");
            EXPECT_EQ(s.EdDscCBO->text(), "SOLDADOR");
            ui::press(s.BtnOk);
        });
        ui::press(f.SetorSet->BtnEditar);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT CodCBO FROM SetorSet WHERE CodSetor = 40 AND CodFuncao = 7").toString(), "724315");
}

}  // namespace
