// The planning's lists as a user reads them: the agent's sources, media, routes, EPIs and measures, and the
// function's exams and measures, by what their codes name; agents above their tolerance limit in red on the
// wizard's agents page; the function list kept on the function just edited.
#include <QAbstractItemModel>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "planning/MedidasNivel.h"
#include "planning/UAgRiscoP.h"
#include "planning/UPlanejFuncaoST.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAgRiscoP;
using planning::TFrmPlanejFuncaoST;

// The grid's column titles, then its first `colunas` cells of row `linha`, as shown.
QStringList grade(ui::DBGrid* g, int linha, int colunas) {
    g->Sync();
    QStringList r;
    for (int c = 0; c < colunas; ++c)
        r << g->ColumnTitle(c);
    for (int c = 0; c < colunas; ++c)
        r << g->model()->index(linha, c).data().toString();
    return r;
}

class ListasPlanejamento : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        auto& b = sessao->Banco();
        construtores::insere(b, "FontGera", {{"CodFontGera", 1}, {"Descricao", "PRENSA HIDRAULICA"}});
        construtores::insere(b, "MeioProp", {{"CodMeioProp", 1}, {"Descricao", "AR"}});
        construtores::insere(b, "ViaPenet", {{"CodViaPenet", 1}, {"Descricao", "AUDITIVA"}});
        construtores::insere(b, "TipoEPI", {{"CodTipoEPI", 4}, {"Descricao", "PROTETOR AURICULAR"}});
        construtores::insere(b, "EPI", {{"CodEPI", 1}, {"CA", "5745"}, {"CodTipoEPI", 4}, {"Descricao", "ABAFADOR CONCHA"}});
        b.exec("DELETE FROM AcoesMet");
        construtores::insere(b, "AcoesMet", {{"CodAcoesMet", 1}, {"Descricao", "ENCLAUSURAR A PRENSA"}, {"TipoAcoesMet", "0"}});
        construtores::insere(b, "AcoesMet", {{"CodAcoesMet", 3}, {"Descricao", "RODIZIO DE TAREFAS"}, {"TipoAcoesMet", "2"}});
        construtores::planejaMedida(b, {Empresa, 0, Setor1, Funcao1}, 3, "2");
    }
    // The agent dialog on the company's agent 1, opened by the agents page's "&Editar".
    void agente(const std::function<void(TFrmAgRiscoP&)>& passo) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
            modal.expect("FrmAgRiscoP", [&](ui::Form& f) {
                passo(static_cast<TFrmAgRiscoP&>(f));
                ui::press(static_cast<TFrmAgRiscoP&>(f).BtnCancelar);
            });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
};

// Each list of the agent names what its codes stand for: a source, medium or route its description; an EPI its
// description, certificate and type; a measure its description.
TEST_F(ListasPlanejamento, TheAgentsListsShowWhatTheirCodesName) {
    agente([&](TFrmAgRiscoP& a) {
        const struct {
            int pagina;
            ui::DBGrid* TFrmAgRiscoP::*grade;
            QStringList esperado;
        } casos[] = {
            {TFrmAgRiscoP::PgFontes, &TFrmAgRiscoP::DBGridDetalhe,
             {u("Código"), "Fonte Geradora", "1", "PRENSA HIDRAULICA"}},
            {TFrmAgRiscoP::PgMeios, &TFrmAgRiscoP::DBGridDetalhe, {u("Código"), u("Meio de Propagação"), "1", "AR"}},
            {TFrmAgRiscoP::PgVias, &TFrmAgRiscoP::DBGridDetalhe,
             {u("Código"), u("Via de Penetração"), "1", "AUDITIVA"}},
            {TFrmAgRiscoP::PgEPIs, &TFrmAgRiscoP::DBGridEPIAg,
             {"EPI", u("Descrição"), u("Nº do CA"), "Tipo de EPI", "1", "ABAFADOR CONCHA", "5745", "PROTETOR AURICULAR"}},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.pagina);
            a.PageCAgRiscoP->SetActivePageIndex(c.pagina);
            EXPECT_EQ(grade(a.*c.grade, 0, c.esperado.size() / 2), c.esperado);
        }
        a.PageCAgRiscoP->SetActivePageIndex(TFrmAgRiscoP::PgMedidas);
        EXPECT_EQ(grade(a.Medidas->DBGridCliAcMet, 0, 2),
                  (QStringList{u("Código"), u("Descrição"), "1", "ENCLAUSURAR A PRENSA"}));
    });
}

// The function dialog lists its exams and its measures by name.
TEST_F(ListasPlanejamento, TheFunctionListsItsExamsAndMeasuresByName) {
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiFuncoes(w, 0, Setor1, Funcao1);
        modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) {
            auto& d = static_cast<TFrmPlanejFuncaoST&>(f);
            d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgExames);
            ASSERT_TRUE(planejamento(w).TbPerExamP.Locate("CodExame", {ExameA}));
            const int linha = planejamento(w).TbPerExamP.RecNo() - 1;
            EXPECT_EQ(grade(d.DBGridPerExamP, linha, 2), (QStringList{u("Código"), "Exame", "2", "ESPIROMETRIA"}));
            d.PageCFuncaoST->SetActivePageIndex(TFrmPlanejFuncaoST::PgMedidas);
            EXPECT_EQ(grade(d.Medidas->DBGridCliAcMet, 0, 2),
                      (QStringList{u("Código"), u("Descrição"), "3", "RODIZIO DE TAREFAS"}));
            ui::press(d.BtnCancelar);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
}

// On the agents page an agent is red when its risk has exposure and its upper intensity is above the catalog
// agent's limit; otherwise in the grid's own colour.
TEST_F(ListasPlanejamento, AnAgentAboveItsLimitIsRedOnTheAgentsPage) {
    const struct {
        const char* caso;
        const char* exposicao;
        QVariant intensidade2, limite;
        bool vermelho;
    } casos[] = {
        {"above the limit", "0", 90.0, 85.0, true},
        {"at the limit", "0", 85.0, 85.0, false},
        {"below the limit", "0", 80.0, 85.0, false},
        {"a risk without exposure", "1", 90.0, 85.0, false},
        {"no upper intensity", "0", QVariant(), 85.0, false},
        {"no limit", "0", 90.0, QVariant(), false},
    };
    auto& b = sessao->Banco();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.exec("UPDATE RISCOS SET Exposicao = ? WHERE CodRisco = ?", {c.exposicao, Risco1});
        b.exec("UPDATE AGRISCOS SET Limite = ? WHERE CodRisco = ? AND CodAgRisco = ?", {c.limite, Risco1, Agente1});
        b.exec("UPDATE AGRISCOP SET Intensidade2 = ?", {c.intensidade2});
        sessao->Catalogos().TbRiscosAux.Refresh();
        sessao->Catalogos().TbAgRiscosAux.Refresh();
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor1, Funcao1, Risco1);
            ui::press(w.BtnProximo);
            ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgAgRisco);
            ui::DBGrid* g = w.Grades[TFrmPlanejPCMSO::PgAgRisco];
            g->Sync();
            EXPECT_EQ(g->model()->index(0, 0).data().toString(), "RUIDO");
            const QVariant cor = g->model()->index(0, 0).data(Qt::ForegroundRole);
            EXPECT_EQ(cor.isValid() && cor.value<QColor>() == QColor(Qt::red), c.vermelho);
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
}

// After the function dialog the list stays on the function just edited, so "&Próximo >" leads to its risks.
TEST_F(ListasPlanejamento, TheFunctionListStaysOnTheFunctionJustEdited) {
    construtores::planejaFuncao(sessao->Banco(), {Empresa, 0, Setor1, Funcao2});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor1);
        ui::press(w.BtnProximo);
        auto pl = planejamento(w);
        ASSERT_EQ(pl.QryFuncaoST.RecordCount(), 2);
        // AUXILIAR (2) comes before OPERADOR (1) by name: the second row is function 1.
        ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {Funcao1}));
        ASSERT_EQ(pl.QryFuncaoST.RecNo(), 2);
        modal.expect("FrmPlanejFuncaoST", [&](ui::Form& f) { ui::press(static_cast<TFrmPlanejFuncaoST&>(f).BtnOk); });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
        EXPECT_EQ(pl.QryFuncaoST["CodFuncao"].AsInteger(), Funcao1);
        ui::press(w.BtnProximo);
        ASSERT_EQ(w.PaginaAtiva(), TFrmPlanejPCMSO::PgTRisco);
        EXPECT_EQ(pl.TbTRiscoP.RecordCount(), 2);  // function 1's risks 1 and 6; function 2 has none
        cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
    });
}

}  // namespace
