#pragma once

#include <QString>
#include <QStringList>

#include "common/TabelaEmprestada.h"
#include "planning/CronogramaAcoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {
class ChartWidget;
}
namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;

// Actions, goals and proposed control measures of a place ("FrmCliAcoesMet"): the company's or one
// workplace's actions and goals, every control measure its planning proposes (sectors, functions, risks,
// agents) with its execution date, and the twelve-month schedule of all of them as a chart. Every change
// passes the place's planning lock and joins the company's transaction, as the wizard's own changes do.
class TFrmCliAcoesMet : public ui::Form {
    Q_OBJECT
public:
    TFrmCliAcoesMet(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);
    ~TFrmCliAcoesMet() override;

    enum Pagina { PgAcoesMetas, PgMedidas, PgGrafico };

    // The place the dialog works on: 0 the company itself, else the main window's current workplace.
    void DefineLocal(int codPosto) { codPosto_ = codPosto; }
    int Local() const { return codPosto_; }

    QLabel* LbEmpresa = nullptr;
    QLabel* LbLocal = nullptr;
    ui::PageControl* PageCCliAcoesMet = nullptr;
    QLineEdit* EdBuscaCliAcMet = nullptr;
    ui::DBGrid* DBGridCliAcMet = nullptr;
    QPushButton* BtnEdCliAcMet = nullptr;
    QPushButton* BtnNoCliAcMet = nullptr;
    QPushButton* BtnExCliAcMet = nullptr;
    QPushButton* BtnDeAcoesMet = nullptr;
    QLineEdit* EdBuscaCliMedControle = nullptr;
    ui::DBGrid* DBGridCliMedControle = nullptr;
    QLabel* LbDscSetor = nullptr;
    QLabel* LbDscFuncao = nullptr;
    QLabel* LbDscRisco = nullptr;
    QLabel* LbDscAgente = nullptr;
    QPushButton* BtnEdCliMedControle = nullptr;
    QPushButton* BtnExCliMedControle = nullptr;
    QPushButton* BtnDeCliMedControle = nullptr;
    chart::ChartWidget* DBChart1 = nullptr;
    QPushButton* BtnOk = nullptr;

    db::Query QryCliAcMet;
    db::DataSource DtsQryCliAcMet;
    db::Query QryCliMedControle;
    db::DataSource DtsQryCliMedControle;
    db::Table TbCliMedControle;
    db::DataSource DtsCliMedControle;
    db::Table TbCliMedControleObs;

    void PageCCliAcoesMetChange();
    void BtnNoCliAcMetClick();
    void BtnEdCliAcMetClick();
    void BtnExCliAcMetClick();
    void BtnDeAcoesMetClick(int pagina);
    void BtnEdCliMedControleClick();
    void BtnExCliMedControleClick();
    void EdBuscaCliAcMetChange(const QString& texto);
    void EdBuscaCliMedControleChange(const QString& texto);
    void QryCliMedControleCalcFields(db::DataSet& ds);
    void QryCliMedControleAfterScroll();
    // Puts the measures grid and the editing table on the same measure: `direcao` "0" from the grid's row to
    // the table, any other from the table's row to the grid. False when the measure is not found.
    bool SincronizaMedida(const QString& direcao);
    void MontaGraficoCronograma();
    const CronogramaAcoes& Cronograma() const { return cronograma_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaPaginaAcoes();
    void montaPaginaMedidas();
    void ligaLocal(db::Table& tabela);
    void ajustaBotoes();
    void verificaBloqueio();
    void mostraMedidaEmpresa(int codAcoesMet);
    // `registro`: how the list's row is named when it was deleted elsewhere ("A Ação e Meta ").
    void excluiComNotas(db::Table& medida, db::Table& notas, db::Query& lista, const QString& registro);
    [[noreturn]] void sumiu(db::Query& lista, const QString& registro);

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    common::TabelaEmprestada acoes_;
    CronogramaAcoes cronograma_;
    QStringList meses_;
    int codPosto_ = 0;
};

// Opens the dialog modally on the company (`codPosto` 0) or on the main window's current workplace.
void MostraAcoesMetas(common::Sessao& sessao, int codPosto);

}  // namespace planning
