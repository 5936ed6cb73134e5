// The actions and goals of a place with the schedule chart of its measures, opened from the planning wizard:
// the chart's rows (priorities that are months, the first measure row in key order), its months from the
// place's own PPRA date, and the main window's measure catalog and the work table put back on leaving.
#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "PlanejamentoFixture.h"
#include "planning/UCliAcoesMet.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "platform/chart/ChartWidget.h"
#include "platform/chart/Paint.h"
#include "platform/ui/PageControl.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmCliAcoesMet;
using Linha = std::tuple<int, int, QString>;  // month, measure, "1" planned / "0" done

class CliAcoesMet : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        for (int c : {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 20})
            construtores::insere(sessao->Banco(), "AcoesMet",
                                 {{"CodAcoesMet", c}, {"Descricao", QString("MEDIDA %1").arg(c, 2, 10, QChar('0'))},
                                  {"TipoAcoesMet", "0"}, {"Prioridade", "1"}});
    }
    // A measure of the company's place 0 in sector `setor`, level "3".
    void medida(int setor, int codigo, const QVariant& prioridade, const QVariant& execucao = {}) {
        construtores::insere(sessao->Banco(), "CLIACMET",
                             {{"CodCli", Empresa}, {"CodPosto", 0}, {"CodSetor", setor}, {"CodFuncao", 0},
                              {"CodRisco", 0}, {"CodAgRisco", 0}, {"CodAcoesMet", codigo}, {"TipoAcoesMet", "3"},
                              {"Prioridade", prioridade}, {"DtaExecucao", execucao}, {"Cronograma", "1"}});
    }
    // The dialog as the wizard opens it: from page 0 for the company, from page 1 on workplace `posto`.
    void acoes(int posto, const std::function<void(TFrmCliAcoesMet&)>& passo) {
        assistente([&](TFrmPlanejPCMSO& w) {
            modal.expect("FrmCliAcoesMet", [&](ui::Form& f) {
                auto& d = static_cast<TFrmCliAcoesMet&>(f);
                passo(d);
                ui::press(d.BtnOk);
            });
            if (posto) {
                ui::press(w.BtnProximo);
                w.RadioBtnPostoTra->click();
                ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
                ui::press(w.BtnAcoesMetasPosto);
            } else {
                ui::press(w.BtnAcoesMetasEmpresa);
            }
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    std::set<Linha> cronograma(const TFrmCliAcoesMet& d) {
        std::set<Linha> linhas;
        for (const auto& r : sessao->Banco().select("SELECT Mes, CodAcoesMet, Concluido FROM " + d.Cronograma().Nome()).rows)
            linhas.insert({r[0].toInt(), r[1].toInt(), r[2].toString()});
        return linhas;
    }
    static QString primeiroMes(const TFrmCliAcoesMet& d) {
        const auto& ticks = d.DBChart1->chart().x.ticks;
        return ticks.empty() ? QString() : ticks.front().label;
    }
    static void grafico(TFrmCliAcoesMet& d) { d.PageCCliAcoesMet->setCurrentIndex(TFrmCliAcoesMet::PgGrafico); }
};

// Only a priority that is a month of the schedule gives a bar; before, a priority that was no number stopped
// the chart and one out of range drew a bar past the twelve months.
TEST_F(CliAcoesMet, OnlyAPriorityFromOneToTwelveGivesABar) {
    medida(1, 10, "12");
    medida(1, 11, "03");
    medida(1, 12, "13");
    medida(1, 13, "0");
    medida(1, 14, "AB");
    medida(1, 15, QVariant());
    medida(1, 16, "-1");
    medida(1, 17, " 7", QDate(2026, 2, 1));
    acoes(0, [&](TFrmCliAcoesMet& d) {
        grafico(d);
        // The fixture's agent measures (code 1) and sector measures (code 2) are due in month 1.
        const std::set<Linha> esperado{{1, 1, "1"}, {1, 2, "1"}, {3, 11, "1"}, {7, 17, "0"}, {12, 10, "1"}};
        EXPECT_EQ(cronograma(d), esperado);
        const chart::Chart& c = d.DBChart1->chart();
        ASSERT_EQ(c.bars.size(), 2u);
        EXPECT_EQ(c.bars[0].name, "Previsto");
        EXPECT_EQ(c.bars[0].bars.size(), 4u);
        ASSERT_EQ(c.bars[1].bars.size(), 1u);
        EXPECT_DOUBLE_EQ(c.bars[1].bars[0].to, 7.0);
        EXPECT_EQ(c.bars[1].bars[0].text, "7");
        ASSERT_EQ(c.y.ticks.size(), 5u);
        EXPECT_EQ(c.y.ticks.back().label, "MEDIDA 10");
    });
}

// A measure due in the same month in several places of the planning is one bar, in the state of its first
// row in key order, whatever order the rows were written in.
TEST_F(CliAcoesMet, AMeasureOfSeveralSectorsTakesTheStateOfItsFirstRowInKeyOrder) {
    medida(2, 20, "4", QDate(2026, 3, 1));
    medida(1, 20, "4");
    sessao->Banco().exec("UPDATE CLIACMET SET DtaExecucao = ? WHERE CodSetor = 1 AND CodAcoesMet = 2", {QDate(2026, 3, 1)});
    acoes(0, [&](TFrmCliAcoesMet& d) {
        grafico(d);
        const std::set<Linha> linhas = cronograma(d);
        EXPECT_TRUE(linhas.count({4, 20, "1"})) << "sector 1's row is the first in key order";
        EXPECT_TRUE(linhas.count({1, 2, "0"})) << "sector 1's done measure comes before sector 2's planned one";
        // A second visit refills the same table.
        d.PageCCliAcoesMet->setCurrentIndex(TFrmCliAcoesMet::PgAcoesMetas);
        sessao->Banco().exec("UPDATE CLIACMET SET DtaExecucao = ? WHERE CodSetor = 1 AND CodAcoesMet = 20", {QDate(2026, 3, 2)});
        grafico(d);
        EXPECT_TRUE(cronograma(d).count({4, 20, "0"}));
    });
}

// The months start at the place's own PPRA date: a workplace's, not the company's; without a date, December.
TEST_F(CliAcoesMet, TheMonthsStartAtThePlacesOwnPPRADate) {
    sessao->Banco().exec("UPDATE PostoTra SET DtaPPRA = ? WHERE CodPosto = ?", {QDate(2026, 5, 3), PostoAberto});
    acoes(0, [&](TFrmCliAcoesMet& d) {
        grafico(d);
        EXPECT_EQ(primeiroMes(d), "jan");
        EXPECT_EQ(d.DBChart1->chart().x.ticks.back().label, "dez");
    });
    acoes(PostoAberto, [&](TFrmCliAcoesMet& d) {
        EXPECT_EQ(d.Local(), PostoAberto);
        grafico(d);
        EXPECT_EQ(primeiroMes(d), "mai");
        EXPECT_EQ(d.DBChart1->chart().x.ticks.back().label, "abr");
        // The workplace's measures only: its agent measure and its sector measure.
        EXPECT_EQ(cronograma(d), (std::set<Linha>{{1, 1, "1"}, {1, 2, "1"}}));
    });
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaPPRA = NULL");
    acoes(0, [&](TFrmCliAcoesMet& d) {
        grafico(d);
        EXPECT_EQ(primeiroMes(d), "dez");
        EXPECT_EQ(d.DBChart1->chart().x.ticks.back().label, "nov");
    });
}

// As the user sees the chart: a planned measure is a red bar reaching its month, a done one a white bar with a
// blue outline; the legend names both.
TEST_F(CliAcoesMet, APlannedMeasureIsARedBarAndADoneOneWhite) {
    sessao->Banco().exec("DELETE FROM CLIACMET");
    medida(1, 10, "3");
    medida(1, 11, "6", QDate(2026, 2, 1));
    acoes(0, [&](TFrmCliAcoesMet& d) {
        d.resize(1000, 700);
        grafico(d);
        chart::ChartWidget* g = d.DBChart1;
        ASSERT_GT(g->width(), 200);
        const QImage imagem = g->grab().toImage();
        const chart::Chart& c = g->chart();
        std::vector<QString> legenda;
        for (const chart::BarSeries& s : c.bars)
            if (!s.bars.empty())
                legenda.push_back(s.name);
        EXPECT_EQ(legenda, (std::vector<QString>{"Previsto", u("Concluído")}));
        const QRectF plot = chart::plotArea(QRectF(g->rect()), c, chart::unitsPerPoint(*g)).translated(0, 0);
        ASSERT_FALSE(plot.isEmpty());
        // Rows from the top: MEDIDA 10 (month 3), MEDIDA 11 (month 6); the bars grow from the left edge.
        const auto cor = [&](int linha, double mes) {
            const double x = plot.left() + (mes - c.x.minimum) / (c.x.maximum - c.x.minimum) * plot.width();
            const double y = plot.top() + (linha - c.y.minimum) / (c.y.maximum - c.y.minimum) * plot.height();
            const qreal escala = imagem.devicePixelRatio();
            return QColor(imagem.pixel(qRound(x * escala), qRound(y * escala)));
        };
        EXPECT_EQ(cor(0, 1.5), QColor(Qt::red));
        EXPECT_EQ(cor(1, 3.0), QColor(Qt::white));
        EXPECT_NE(cor(0, 4.0), QColor(Qt::red)) << "the planned bar ends at its month";
    });
}

// Leaving puts back the measure catalog the pages filtered and tagged, and drops the user's schedule table.
TEST_F(CliAcoesMet, LeavingPutsTheCatalogBackAndDropsTheSchedule) {
    db::Table& catalogo = sessao->Catalogos().TbAcoesMet;
    catalogo.Tag = 7;
    QString tabela;
    acoes(0, [&](TFrmCliAcoesMet& d) {
        EXPECT_EQ(catalogo.Filter(), "TipoAcoesMet = '4'");
        EXPECT_EQ(catalogo.Tag, 4);
        d.PageCCliAcoesMet->setCurrentIndex(TFrmCliAcoesMet::PgMedidas);
        EXPECT_TRUE(d.BtnEdCliMedControle->isEnabled());
        grafico(d);
        tabela = d.Cronograma().Nome();
        EXPECT_TRUE(sessao->Banco().tableExists(tabela));
    });
    EXPECT_FALSE(catalogo.Filtered());
    EXPECT_TRUE(catalogo.Filter().isEmpty());
    EXPECT_EQ(catalogo.Tag, 7);
    EXPECT_FALSE(tabela.isEmpty());
    EXPECT_FALSE(sessao->Banco().tableExists(tabela));
}

}  // namespace
