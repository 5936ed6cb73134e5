// The function of a planning: its pages by place, the CBO family text, and its deactivation in a workplace,
// which ends the sublocated employees' stay with their PPP history inside the company's transaction.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "MensagensFuncao.h"
#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UMedControle.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/FormularioPorNome.h"
#include "planning/MedidasNivel.h"
#include "planning/UMudaFuncao.h"
#include "planning/UPlanejFuncaoST.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmMudaFuncao;
using planning::TFrmPlanejFuncaoST;

class PlanejFuncaoST : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        // The contract, the workplace and risk 1 keep a PPP.
        sessao->Banco().exec("UPDATE CLIENTES SET PPP = '0'");
        sessao->Banco().exec("UPDATE RISCOS SET PPP = '0'");
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    // The function dialog on a function of the place, as the wizard opens it; `depois` runs in the wizard after
    // it closed, which is then cancelled.
    void funcao(int posto, int setor, int codFuncao, const std::function<void(TFrmPlanejFuncaoST&)>& passo,
                const std::function<void()>& depois = {}) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, posto, setor);
            ui::press(w.BtnProximo);
            auto pl = planejamento(w);
            ASSERT_TRUE(pl.TbFuncaoST.Locate("CodFuncao", {codFuncao}));
            modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) { passo(static_cast<TFrmPlanejFuncaoST&>(f)); });
            common::CriaFormulario(*sessao, "FrmPlanejFuncaoST")->ShowModal();
            if (depois)
                depois();
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    // The user's route to function 1 of sector 1 of the place: the wizard's "&Editar" on its functions page
    // opens the dialog, handed to `passo`; back in the wizard, "Salvar e fechar".
    void editaESalva(int posto, const std::function<void(TFrmPlanejFuncaoST&)>& passo) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiFuncoes(w, posto, Setor1, Funcao1);
            modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) { passo(static_cast<TFrmPlanejFuncaoST&>(f)); });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
            ui::press(w.BtnSalvaFecha);
        });
    }
    // Where the function-change assistant sends the employees: a sector of the place, then a function of it.
    static void destino(TFrmMudaFuncao& m, const QString& setor, const QString& funcao) {
        m.DBLookupCBSetorTra->setCurrentIndex(m.DBLookupCBSetorTra->findText(setor));
        m.DBLookupCBSetorTraCloseUp();
        m.DBLookupCBFuncaoST->setCurrentIndex(m.DBLookupCBFuncaoST->findText(funcao));
    }
    int historico() { return conta("HFUNSTFC"); }
    int medidasFuncao(const QString& tabela) {
        return conta(tabela, "CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND CodRisco = 0 AND CodAgRisco = 0",
                     {Setor1, Funcao1});
    }
    QVariant fimSublocacao() { return valor("SELECT DtaFinal FROM FUNCPOS WHERE CodPostoSub = ?", {PostoAberto}); }
};

TEST_F(PlanejFuncaoST, TheCompanysFunctionShowsItsCBOTextAndNamesAWorkplacesItsRegistration) {
    construtores::insere(sessao->Banco(), "CBO", {{"CodCBO", "715210"}, {"Nom_Ocup", "PEDREIRO"}});
    construtores::insere(sessao->Banco(), "CBOObs", {{"CodCBO", "715210"}, {"Descr_Familia", "ERGUEM PAREDES"}});
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgAtividadeCBO));
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgNomes));
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgRegistro));
        d.DBEdCodCBO->setFocus();
        d.DBEdCodCBO->Field()->DataSet()->Edit();
        d.DBEdCodCBO->Field()->SetAsString("715210");
        d.DBEdCodCBOExit();
        EXPECT_EQ(d.EdDscCBO->text(), "PEDREIRO");
        EXPECT_TRUE(d.LbCBODetalhe->isEnabled());
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(valor("SELECT AtividadeCBO FROM STFCObs WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?",
                        {Setor1, Funcao1}), "ERGUEM PAREDES");
    });
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgAtividadeCBO));
        EXPECT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgRegistro));
        EXPECT_TRUE(d.DBEdCodCBO->isReadOnly());
        EXPECT_FALSE(d.BtnBuscaCBO->isEnabled());
        ui::press(d.BtnCancelar);
    });
}

// Finalizing writes the history and the stay's end with the planning: cancelling the wizard takes both back.
TEST_F(PlanejFuncaoST, FinalizingTheSublocatedWritesTheirHistoryInTheCompanysTransaction) {
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        ASSERT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgDesativacao));
        EXPECT_FALSE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgExames));
        EXPECT_TRUE(d.CheckBHistorico->isEnabled() && d.CheckBHistorico->isChecked());
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data Final da Permanência."));
        ui::press(d.BtnOk);
        d.EdDtaFinal->setText("31/03/2026");
        messages.expectQuestion(true, PerguntaFinaliza);
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(fimSublocacao().toDate(), QDate(2026, 3, 31));
        EXPECT_GT(historico(), 0);
        EXPECT_EQ(valor("SELECT Status FROM FUNCAOST WHERE CodPosto = ? AND CodSetor = ? AND CodFuncao = ?",
                        {PostoAberto, Setor1, Funcao1}), "1");
    });
    EXPECT_TRUE(fimSublocacao().isNull());
    EXPECT_EQ(historico(), 0);
}

// An exam another function still plans keeps the company's covered exam when one function drops it.
TEST_F(PlanejFuncaoST, DeletingAnExamAnotherFunctionPlansKeepsItsCoveredExam) {
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
        ASSERT_TRUE(d.DtsPerExamP.DataSet()->Locate("CodExame", {ExameA}));
        messages.expectQuestion(true, PerguntaExcluir);
        ui::press(d.BtnExPerExamP);
        ui::press(d.BtnOk);
    }, [&] {
        EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor1, ExameA}), 0);
        EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameA}), 1);
    });
}

// Without a PPP in the contract the final date is asked without the history box, whichever choice was made.
TEST_F(PlanejFuncaoST, WithoutAPPPTheHistoryIsNotOffered) {
    sessao->Banco().exec("UPDATE CLIENTES SET PPP = '1'");
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        EXPECT_TRUE(d.EdDtaFinal->isEnabled());
        EXPECT_FALSE(d.CheckBHistorico->isEnabled());
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::Finaliza]->click();
        EXPECT_FALSE(d.CheckBHistorico->isEnabled());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
}

// The function's measures: "&Novo" picks a function measure of the register and fills it in the control-measure
// dialog, "&Editar" opens it again, "E&xcluir" takes it with its text as one unit (a refusal keeps both).
TEST_F(PlanejFuncaoST, TheFunctionsMeasuresAreAddedEditedAndDeleted) {
    construtores::insere(sessao->Banco(), "AcoesMet",
                         {{"CodAcoesMet", 30}, {"Descricao", "TREINAR"}, {"TipoAcoesMet", "2"}, {"Prioridade", "2"}});
    const QString titulo = u("Vesk - Medida de Controle Proposta para a Função (Empresa: Setor:)");
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgMedidas);
        db::Table& catalogo = sessao->Catalogos().TbAcoesMet;
        EXPECT_EQ(catalogo.Filter(), "TipoAcoesMet = '2'");
        EXPECT_EQ(catalogo.Tag, 2);
        EXPECT_FALSE(d.Medidas->BtnEditar->isEnabled());
        EXPECT_FALSE(d.Medidas->BtnExcluir->isEnabled());
        modal.expect("FrmSearch", [&](ui::Form& busca) {
            EXPECT_TRUE(catalogo.Locate("CodAcoesMet", {30}));
            busca.SetModalResult(ui::Form::mrOk);
        });
        modal.expect("FrmMedControle", [&](ui::Form& f) {
            auto& m = static_cast<catalogs::TFrmMedControle&>(f);
            EXPECT_EQ(m.windowTitle(), titulo + " - Incluindo Novo Registro");
            m.DBMemoObs->setFocus();
            QTest::keyClicks(m.DBMemoObs, "TREINAR D'AGUA");
            ui::press(m.BtnOk);
        });
        ui::press(d.Medidas->BtnNovo);
        EXPECT_EQ(medidasFuncao("CLIACMET"), 1);
        EXPECT_EQ(valor("SELECT TipoAcoesMet FROM CLIACMET WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND "
                        "CodAcoesMet = 30", {Setor1, Funcao1}), "2");
        EXPECT_EQ(valor("SELECT Obs FROM CliAcObs WHERE CodSetor = ? AND CodFuncao = ? AND CodAcoesMet = 30",
                        {Setor1, Funcao1}), "TREINAR D'AGUA");
        ASSERT_TRUE(d.Medidas->BtnEditar->isEnabled());
        modal.expect("FrmMedControle", [&](ui::Form& f) {
            EXPECT_TRUE(f.windowTitle().startsWith(titulo + " - "));
            ui::press(static_cast<catalogs::TFrmMedControle&>(f).BtnOk);
        });
        ui::press(d.Medidas->BtnEditar);

        teste::RecusaEscrita(sessao->Banco(), "recusa_cliacmet", "BEFORE DELETE", "CLIACMET", "disco cheio");
        messages.expectQuestion(true, PerguntaExcluir).expectError();
        ui::press(d.Medidas->BtnExcluir);
        EXPECT_EQ(medidasFuncao("CLIACMET"), 1);
        EXPECT_EQ(medidasFuncao("CliAcObs"), 1);
        teste::RemoveRecusa(sessao->Banco(), "recusa_cliacmet");
        messages.expectQuestion(true, PerguntaExcluir);
        ui::press(d.Medidas->BtnExcluir);
        EXPECT_EQ(medidasFuncao("CLIACMET"), 0);
        EXPECT_EQ(medidasFuncao("CliAcObs"), 0);
        EXPECT_FALSE(d.Medidas->BtnExcluir->isEnabled());
        ui::press(d.BtnOk);
    });
    EXPECT_FALSE(sessao->Catalogos().TbAcoesMet.Filtered());
}

// A refused update of the stays ends the confirmation at once with the engine's message: no history, no end,
// the dialog still open.
TEST_F(PlanejFuncaoST, ARefusedStayUpdateLeavesNothingWritten) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_funcpos", "BEFORE UPDATE", "FUNCPOS", "disco cheio");
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.EdDtaFinal->setText("31/03/2026");
        messages.expectQuestion(true, PerguntaFinaliza).expectError();
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(historico(), 0);
        EXPECT_TRUE(fimSublocacao().isNull());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    teste::RemoveRecusa(sessao->Banco(), "recusa_funcpos");
}

const QString MudaSemFinalizar =
    u("SUPER,  A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários SEM finalizar a permanência?");

// A company function with active employees opens the move assistant; cancelling it keeps the dialog open with
// nothing written.
TEST_F(PlanejFuncaoST, ACompanyFunctionWithActiveEmployeesAsksWhereTo) {
    funcao(0, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        messages.expectInfo(u("SUPER,  A T E N Ç Ã O. Ainda existem Funcionários ativos nesta Função, deve-se informar "
                              "um novo Local de Trabalho (Destino) para desativá-la ."));
        modal.expect("FrmMudaFuncao", [&](ui::Form& f) {
            auto& m = static_cast<TFrmMudaFuncao&>(f);
            EXPECT_EQ(m.LbQtdeFunciona->text(), u("Quantidade de Funcionários : 1"));
            EXPECT_FALSE(m.DBLookupCBPostoTra->isVisible());
            EXPECT_EQ(m.EdEmpresa->text(), "ACME INDUSTRIA LTDA");
            ui::press(m.BtnCancelar);
        });
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    EXPECT_EQ(conta("FUNCAOST", "Status = '1'"), 0);
}

// A workplace function's employees moved without ending their stay: the destination's checks, the question, the
// stays re-pointed and the function deactivated, saved with the company row; the success message after it.
TEST_F(PlanejFuncaoST, MovingTheSublocatedSavesTheMoveWithTheDeactivation) {
    construtores::planejaFuncao(sessao->Banco(), {Empresa, PostoAberto, Setor1, Funcao2});
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        modal.expect("FrmMudaFuncao", [&](ui::Form& f) {
            auto& m = static_cast<TFrmMudaFuncao&>(f);
            EXPECT_EQ(m.LbQtdeFunciona->text(), u("Quantidade de Funcionários : 1"));
            EXPECT_EQ(m.DBLookupCBPostoTra->currentText(), "FILIAL ABERTA");
            // The destination's lists as wide as the current place's name, as at the head office.
            QCoreApplication::processEvents();
            for (const QComboBox* lista : {m.DBLookupCBPostoTra, m.DBLookupCBSetorTra, m.DBLookupCBFuncaoST}) {
                EXPECT_EQ(lista->x(), m.EdPostoAtual->x()) << lista->objectName().toStdString();
                EXPECT_EQ(lista->width(), m.EdPostoAtual->width()) << lista->objectName().toStdString();
            }
            EXPECT_EQ(m.EdDscFuncao->text(), "OPERADOR");
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Setor (Destino)."));
            ui::press(m.BtnOk);
            m.DBLookupCBSetorTra->setCurrentIndex(m.DBLookupCBSetorTra->findText("PRODUCAO"));
            m.DBLookupCBSetorTraCloseUp();
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Função (Destino)."));
            ui::press(m.BtnOk);
            m.DBLookupCBFuncaoST->setCurrentIndex(m.DBLookupCBFuncaoST->findText("OPERADOR"));
            messages.expectInfo(u("SUPER, operação abortada. Deve-se selecionar um Local de Trabalho diferente do Atual. Caso tenha "
                                  "dúvidas consulte o administrador operacional ou o suporte do sistema."));
            ui::press(m.BtnOk);
            m.DBLookupCBFuncaoST->setCurrentIndex(m.DBLookupCBFuncaoST->findText("AUXILIAR"));
            messages.expectQuestion(false, MudaSemFinalizar);
            ui::press(m.BtnOk);
            EXPECT_TRUE(m.isVisible());
            messages.expectQuestion(true, MudaSemFinalizar);
            ui::press(m.BtnOk);
            // The success comes once the function dialog saved the deactivation with the company row.
            messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o seu trabalho "
                                  "realizado até momento."));
        });
        ui::press(d.BtnOk);
    });
    EXPECT_EQ(valor("SELECT CodFuncaoSub FROM FUNCPOS WHERE CodPostoSub = ? AND DtaFinal IS NULL", {PostoAberto}).toInt(), Funcao2);
    EXPECT_EQ(valor("SELECT Status FROM FUNCAOST WHERE CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {PostoAberto, Setor1, Funcao1}),
              "1");
}

// A stay held by another workstation: "Não" to the retry question undoes the move, the function stays active.
TEST_F(PlanejFuncaoST, AStayHeldElsewhereAndNoLeavesTheFunctionActive) {
    construtores::planejaFuncao(sessao->Banco(), {Empresa, PostoAberto, Setor1, Funcao2});
    const db::Schema schema = programa::ProgramSchema();
    auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
    auto estadia = std::make_unique<db::Table>(&outra->connection("ConecDBVesk2"));
    estadia->SetTableName("FuncPos");
    estadia->Open();
    ASSERT_TRUE(estadia->Locate("CodPostoSub", {PostoAberto}));
    estadia->Edit();
    funcao(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        modal.expect("FrmMudaFuncao", [&](ui::Form& f) {
            auto& m = static_cast<TFrmMudaFuncao&>(f);
            destino(m, "PRODUCAO", "AUXILIAR");
            messages.expectQuestion(true, MudaSemFinalizar)
                .expectQuestion(false, u("SUPER, A T E N Ç Ã O. O sistema não conseguiu alterar todos os funcionários (FUNCPOS), "
                                         "provavelmente existe outro usuário alterando algum registro. Aguarde um momento e tente "
                                         "novamente. Tenta novamente ?"));
            ui::press(m.BtnOk);
            EXPECT_TRUE(m.isVisible());
            ui::press(m.BtnCancelar);
        });
        ui::press(d.BtnOk);
        EXPECT_TRUE(d.isVisible());
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    estadia->Cancel();
    EXPECT_EQ(conta("FUNCPOS", "CodPostoSub = ? AND CodFuncaoSub = ?", {PostoAberto, Funcao1}), 1);
    EXPECT_EQ(conta("FUNCAOST", "Status = '1'"), 0);
}

// A name the function already has, typed in "Denominações" of a company function being deactivated: the
// employees' move is taken back with the refused post, so "C&ancelar" and the wizard's "Salvar e fechar" leave
// the employee in his function and the function active.
TEST_F(PlanejFuncaoST, ARefusedNameTakesTheMoveBack) {
    construtores::insere(sessao->Banco(), "FuncaoNo",
                         {{"CodCli", Empresa}, {"CodPosto", 0}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1}, {"Descricao", "PEDREIRO"}});
    const QString ocupacao = "SELECT CodSetor || '/' || CodFuncao FROM FUNCIONA WHERE CodFunc = 1";
    editaESalva(0, [&](TFrmPlanejFuncaoST& d) {
        d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgNomes);
        ui::press(d.BtnNoFuncaoNo);
        d.DBGridFuncaoNo->Sync();
        const int linha = qMax(0, d.DBGridFuncaoNo->currentIndex().row());
        ASSERT_TRUE(d.DBGridFuncaoNo->model()->setData(d.DBGridFuncaoNo->model()->index(linha, 0), "PEDREIRO", Qt::EditRole));
        d.DBCheckBStatus->click();
        messages.expectInfo(AindaAtivos).expectQuestion(true, MudaMatriz).expectError();
        modal.expect("FrmMudaFuncao", [&](ui::Form& f) {
            auto& m = static_cast<TFrmMudaFuncao&>(f);
            destino(m, "ESCRITORIO", "AUXILIAR");
            ui::press(m.BtnOk);
        });
        ui::press(d.BtnOk);
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(valor(ocupacao).toString(), QString("%1/%2").arg(Setor1).arg(Funcao1));
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    EXPECT_EQ(valor(ocupacao).toString(), QString("%1/%2").arg(Setor1).arg(Funcao1));
    EXPECT_EQ(conta("FuncSTFC", "CodFunc = 1 AND CodSetor = ?", {Setor2}), 0);
    EXPECT_EQ(conta("FUNCAOST", "Status = '1'"), 0);
    EXPECT_EQ(conta("FuncaoNo"), 1);
}

// A workplace function's sub-located employees moved, then the function's own post refused (a full disk): the
// move goes back with it, and after "C&ancelar" and "Salvar e fechar" the employees are where they were.
TEST_F(PlanejFuncaoST, ARefusedFunctionPostTakesTheMoveBack) {
    construtores::planejaFuncao(sessao->Banco(), {Empresa, PostoAberto, Setor1, Funcao2});
    teste::RecusaEscrita(sessao->Banco(), "recusa_funcaost", "BEFORE UPDATE", "FUNCAOST", "disco cheio",
                         "NEW.Status = '1'");
    editaESalva(PostoAberto, [&](TFrmPlanejFuncaoST& d) {
        d.DBCheckBStatus->click();
        d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
        modal.expect("FrmMudaFuncao", [&](ui::Form& f) {
            auto& m = static_cast<TFrmMudaFuncao&>(f);
            destino(m, "PRODUCAO", "AUXILIAR");
            ui::press(m.BtnOk);
        });
        messages.expectQuestion(true, MudaSemFinalizar).expectError();
        ui::press(d.BtnOk);
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(conta("FUNCPOS", "CodPostoSub = ? AND CodFuncaoSub = ?", {PostoAberto, Funcao2}), 0);
        messages.expectQuestion(true);
        ui::press(d.BtnCancelar);
    });
    teste::RemoveRecusa(sessao->Banco(), "recusa_funcaost");
    EXPECT_EQ(conta("FUNCPOS", "CodPostoSub = ? AND CodFuncaoSub = ? AND DtaFinal IS NULL", {PostoAberto, Funcao1}), 1);
    EXPECT_EQ(conta("FUNCPOS", "CodFuncaoSub = ?", {Funcao2}), 0);
    EXPECT_EQ(conta("FUNCAOST", "Status = '1'"), 0);
}


}  // namespace
