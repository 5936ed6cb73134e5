#pragma once

#include <QString>

#include "care/regras/GeraConvocacao.h"
#include "common/FormulariosAbertos.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {
class Sessao;
}
namespace report {
class Printing;
}
namespace ui {
class Gauge;
}

namespace care {

class ComboSoLista;

// "Vesk - Convocação": the periodic exams due of the company shown in the company form, up to the period's
// end, in this run's work table `cf_`, and the prints made from it. Opened with the caption "Vesk - Geração do
// Relatório Anual" (the company form's annual report) it builds the annual report's `ra_` instead. The work
// runs once, when the window is first shown; closing drops the work table.
class TFrmConvoca : public ui::Form {
    Q_OBJECT
public:
    TFrmConvoca(ui::Context& context, common::Sessao& sessao, common::FormularioEmpresa& empresa,
                report::Printing* impressao);
    ~TFrmConvoca() override;

    QLineEdit* EdTotalLidos = nullptr;
    QLineEdit* EdClinicos = nullptr;
    QLineEdit* EdComplementares = nullptr;
    QLineEdit* EdTotalConvocacao = nullptr;
    QWidget* PanelContadores = nullptr;
    ui::Gauge* GaugeStatus = nullptr;
    QLabel* LbMensagem = nullptr;
    QLabel* LbRelatorio = nullptr;
    ComboSoLista* ComboBRelatorio = nullptr;
    QLabel* LbOpcao = nullptr;
    ComboSoLista* ComboBOpcao = nullptr;
    QLabel* LbNroCopias = nullptr;
    QLineEdit* MaskEdNroCopias = nullptr;
    QCheckBox* CheckBSoExClinico = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnFechar = nullptr;

    // The work table (cf_ or ra_) and its name while it exists.
    db::Table TbTrabalho;
    QString NomeTabela;
    ContadoresConvocacao Contadores;
    FuncionariosRelAnual Funcionarios;
    QList<LinhaRelAnual> LinhasRelAnual;  // the annual report's table, counted as it was written
    bool RelatorioAnual() const { return anual_; }

    void CriaTabelaConvocacao();
    void CriaTabelaRelAnual();
    void ComboBRelatorioChange();
    void BtnVisualizarClick(bool imprimir);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    common::Sessao& sessao_;
    common::FormularioEmpresa& empresa_;
    report::Printing* impressao_;
    common::FormularioEmpresa::PedidoConvocacao pedido_;
    bool anual_ = false;
    bool feito_ = false;
    void progresso(qint64 feitos, qint64 total);
};

}  // namespace care
