// The wizard's unit of work along the routes a user takes: each level's dialog opened through the wizard's
// buttons, confirmed or cancelled, then the wizard saved or cancelled, and what another workstation reads
// afterwards. The wizard owns one unit from its first change: a nested cancel undoes only its own dialog's work,
// and the wizard's cancel undoes everything since its last save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CatalogosRiscoFixture.h"
#include "PlanejamentoFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "planning/UAgRiscoP.h"
#include "planning/UPerExamp.h"
#include "planning/UPlanejFuncaoST.h"
#include "planning/UPlanejSTTra.h"
#include "planning/UPlanejTRiscoP.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;
using planning::TFrmPerExamp;
using planning::TFrmPlanejFuncaoST;
using planning::TFrmPlanejSTTra;
using planning::TFrmPlanejTRiscoP;

constexpr int Audiometria = 5;

class UnidadesAssistente : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        catalogs::RegistraFormularios(sessao->Fabricas());
        PreencheCatalogosRisco(sessao->Banco());
        construtores::criaExame(sessao->Banco(), {{"CodExame", Audiometria}, {"Descricao", "AUDIOMETRIA"}});
        sessao->Banco().exec("UPDATE FUNCAOST SET QtdeFunc = 3");
        // What the agent and exam dialogs require before they confirm.
        sessao->Banco().exec("UPDATE AGRISCOP SET CodTec = ?, Intensidade1 = 0.5", {TecnicaNovo});
        sessao->Banco().exec("UPDATE PEREXAMP SET LimInfIdade = 18, RepLimInfMeses = 12, LimInterIdade = 19, "
                             "LimSupIdade = 45, RepSupMeses = 12, ValidExD = '0'");
        construtores::planejaRisco(sessao->Banco(), {Empresa, 0, Setor2, Funcao2, RiscoNovo});
    }
    // What another workstation reads: a session of its own on the same data, once every form is closed.
    QVariant lidoPorOutra(const QString& sql, const QVariantList& valores = {}) {
        const db::Schema schema = programa::ProgramSchema();
        auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
        const auto r = outra->select(sql, valores).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    int contaPorOutra(const QString& tabela, const QString& onde, const QVariantList& valores) {
        return lidoPorOutra("SELECT count(*) FROM " + tabela + " WHERE " + onde, valores).toInt();
    }
    // Types a value into the dialog's data edit named `nome`, as the user does.
    static void digita(ui::Form& f, const char* nome, const QVariant& valor) {
        auto* edit = f.findChild<ui::DBEdit*>(nome);
        ASSERT_NE(edit, nullptr) << nome;
        if (edit->Field()->DataSet()->State() == db::dsBrowse)
            edit->Field()->DataSet()->Edit();
        edit->Field()->SetValue(valor);
    }
    // Leaves the wizard: saved and closed, or cancelled (asked only when the company has unsaved changes).
    void sai(TFrmPlanejPCMSO& w, bool salva) {
        if (salva)
            ui::press(w.BtnSalvaFecha);
        else
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    }
    QVariant qtdeFuncao(int setor, int funcao) {
        return lidoPorOutra("SELECT QtdeFunc FROM FUNCAOST WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?",
                            {setor, funcao});
    }
};

// An exam confirmed inside an existing function's dialog is posted detail: cancelling the function dialog
// afterwards (no question: the function row itself was not changed) keeps it and its covered exam, and the
// wizard's save makes them the company's.
TEST_F(UnidadesAssistente, AnExamConfirmedInAnEditedFunctionStaysWhenTheFunctionDialogIsCancelled) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiFuncoes(w, 0, Setor1, Funcao1);
        modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) {
            auto& d = static_cast<TFrmPlanejFuncaoST&>(f);
            d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
            escolhe(sessao->Catalogos().TbExames, "CodExame", Audiometria);
            modal.expect("FrmPerExamp", [](ui::Form& e) { ui::press(static_cast<TFrmPerExamp&>(e).BtnOk); });
            ui::press(d.BtnNoPerExamP);
            ui::press(d.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
        EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND CodExame = ?",
                        {Setor1, Funcao1, Audiometria}), 1);
        sai(w, true);
    });
    EXPECT_EQ(contaPorOutra("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND CodExame = ?",
                            {Setor1, Funcao1, Audiometria}), 1);
    EXPECT_EQ(contaPorOutra("CliCobEx", "CodCli = ? AND CodExame = ?", {Empresa, Audiometria}), 1);
}

// On a fresh wizard "&Editar" puts the company row into edit before anything is written, so what a function's
// dialog confirms and what later levels add are one unit with the company: the wizard's cancel takes back the
// exposed employees typed and the risk added; its save keeps both.
TEST_F(UnidadesAssistente, AnEditedFunctionAndANewRiskGoOrStayWithTheWizard) {
    for (const bool salva : {false, true}) {
        SCOPED_TRACE(salva ? "saved" : "cancelled");
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiFuncoes(w, 0, Setor2, Funcao2);
            modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) {
                digita(f, "DBEdQtdeFunc", 5);
                ui::press(static_cast<TFrmPlanejFuncaoST&>(f).BtnOk);
            });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            ui::press(w.BtnProximo);
            ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgTRisco);
            escolhe(sessao->Catalogos().TbRiscos, "CodRisco", Risco6);
            modal.expect("FrmPlanejTRiscoP", [](ui::Form& f) { ui::press(static_cast<TFrmPlanejTRiscoP&>(f).BtnOk); });
            ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgTRisco]);
            sai(w, salva);
        });
        EXPECT_EQ(qtdeFuncao(Setor2, Funcao2).toInt(), salva ? 5 : 3);
        EXPECT_EQ(contaPorOutra("TRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor2, Risco6}),
                  salva ? 1 : 0);
    }
}

// A new agent added inside a risk opened by "&Editar", and a measure deleted inside a level's dialog, join the
// company's unit: the wizard's cancel brings both back as they were.
TEST_F(UnidadesAssistente, StepsInsideAnEditedRiskAreUndoneByTheWizardsCancel) {
    const int medidas = conta("CLIACMET", "CodPosto = 0 AND CodSetor = ? AND TipoAcoesMet = '3'", {Setor1});
    ASSERT_GT(medidas, 0);
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, RiscoNovo);
        modal.expect("FrmPlanejTRiscoP", [&](ui::Form& f) {
            auto& r = static_cast<TFrmPlanejTRiscoP&>(f);
            escolhe(sessao->Catalogos().TbAgRiscos, "CodAgRisco", AgenteNovo);
            modal.expect("FrmAgRiscoP", [](ui::Form& a) { ui::press(static_cast<TFrmAgRiscoP&>(a).BtnOk); });
            ui::press(r.BtnNoAgRiscoP);
            ui::press(r.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgTRisco]);
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), 1);
        sai(w, false);
    });
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        modal.expect("FrmPlanejSTTra", [&](ui::Form& f) {
            auto& s = static_cast<TFrmPlanejSTTra&>(f);
            s.PageCSetorTra->SetActivePageIndex(TFrmPlanejSTTra::PgMedidas);
            messages.expectQuestion(true, PerguntaExcluir);
            ui::press(s.Medidas->BtnExcluir);
            ui::press(s.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgSetores]);
        EXPECT_EQ(conta("CLIACMET", "CodPosto = 0 AND CodSetor = ? AND TipoAcoesMet = '3'", {Setor1}), medidas - 1);
        sai(w, false);
    });
    EXPECT_EQ(contaPorOutra("AGRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodAgRisco = ?", {Setor2, AgenteNovo}), 0);
    EXPECT_EQ(contaPorOutra("CLIACMET", "CodPosto = 0 AND CodSetor = ? AND TipoAcoesMet = '3'", {Setor1}), medidas);
}

// One confirm and one cancel at each level's dialog opened by "&Editar", then the wizard saved or cancelled: a
// dialog's cancel undoes its own row's change and nothing else; the wizard decides what stays.
TEST_F(UnidadesAssistente, EachLevelsDialogConfirmedOrCancelledThenTheWizardSavedOrCancelled) {
    struct Nivel {
        const char* caso;
        int pagina;
        const char* dialogo;
        const char* edit;
        QVariant valor;
        const char* leitura;
    };
    const Nivel niveis[] = {
        {"sector", TFrmPlanejPCMSO::PgSetores, "FrmPlanejSTTra", "DBEdOrdem", 9,
         "SELECT Ordem FROM SETORTRA WHERE CodPosto = 0 AND CodSetor = 2"},
        {"function", TFrmPlanejPCMSO::PgFuncao, "FrmPlanejFuncaoST", "DBEdQtdeFunc", 5,
         "SELECT QtdeFunc FROM FUNCAOST WHERE CodPosto = 0 AND CodSetor = 2 AND CodFuncao = 2"},
        {"agent", TFrmPlanejPCMSO::PgAgRisco, "FrmAgRiscoP", "DBEdIntensidade2", 7.5,
         "SELECT Intensidade2 FROM AGRISCOP WHERE CodPosto = 0 AND CodSetor = 2 AND CodFuncao = 2 AND CodAgRisco = 1"},
        {"exam", TFrmPlanejPCMSO::PgPerExamP, "FrmPerExamp", "DBEdRepInterMeses", 6,
         "SELECT RepInterMeses FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = 2 AND CodFuncao = 2 AND CodExame = 2"},
    };
    for (const Nivel& n : niveis) {
        for (const bool confirma : {true, false}) {
            for (const bool salva : {true, false}) {
                SCOPED_TRACE(QString("%1, dialog %2, wizard %3")
                                 .arg(n.caso, confirma ? "confirmed" : "cancelled", salva ? "saved" : "cancelled")
                                 .toStdString());
                const QVariant antes = lidoPorOutra(n.leitura);
                assistente([&](TFrmPlanejPCMSO& w) {
                    // Down to the level's page with its row current.
                    if (n.pagina == TFrmPlanejPCMSO::PgSetores) {
                        vaiPara(w, 0, Setor2);
                    } else if (n.pagina == TFrmPlanejPCMSO::PgFuncao) {
                        vaiFuncoes(w, 0, Setor2, Funcao2);
                    } else {
                        vaiPara(w, 0, Setor2, Funcao2, Risco1, Agente1);
                        if (n.pagina == TFrmPlanejPCMSO::PgPerExamP)
                            ui::press(w.BtnProximo);
                    }
                    ASSERT_EQ(w.PaginaAtiva(), n.pagina);
                    if (n.pagina == TFrmPlanejPCMSO::PgPerExamP) {
                        ASSERT_TRUE(planejamento(w).TbPerExamP.Locate("CodExame", {ExameA}));
                    }
                    modal.expect(n.dialogo, [&](ui::Form& f) {
                        digita(f, n.edit, n.valor);
                        QPushButton* ok = f.findChild<QPushButton*>("BtnOk");
                        QPushButton* cancelar = f.findChild<QPushButton*>("BtnCancelar");
                        ASSERT_TRUE(ok && cancelar);
                        if (confirma) {
                            ui::press(ok);
                        } else {
                            messages.expectQuestion(true);
                            ui::press(cancelar);
                        }
                    });
                    ui::press(w.BtnEditar[n.pagina]);
                    sai(w, salva);
                });
                const QVariant depois = lidoPorOutra(n.leitura);
                if (confirma && salva)
                    EXPECT_DOUBLE_EQ(depois.toDouble(), n.valor.toDouble());
                else
                    EXPECT_EQ(depois, antes);
            }
        }
    }
}

// Opening the wizard edits nothing: a user who may plan but only read the companies looks through the levels
// and leaves without a question; the first change is refused with the rights message.
TEST_F(UnidadesAssistente, AReadOnlyUserLooksAndLeavesWithoutAQuestion) {
    addUser(5, "LEITOR", "ler1", "U", {{"CClientes", "1"}, {"CLaudosClientes", "1"}, {"CPCMSOClientes", "3"}});
    sessao->Banco().exec("UPDATE Usuarios SET Nome = Usuario");
    logAs("LEITOR");
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        messages.expectInfo();
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgTRisco]);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        cancela(w, false);
    });
}

}  // namespace
