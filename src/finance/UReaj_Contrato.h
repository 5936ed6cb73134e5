#pragma once

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class MaskEdit;
}

namespace finance {

// The contract readjustment: one run raises the chosen contracts' prices by the client's or the standard
// percentage, as one unit of work.
class TFrmReaj_Contrato : public ui::Form {
    Q_OBJECT
public:
    TFrmReaj_Contrato(ui::Context& context, common::Sessao& sessao);

    ui::MaskEdit* MaskEdDtaIni = nullptr;
    ui::MaskEdit* MaskEdDtaFin = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QCheckBox* CheckBAtrasado = nullptr;
    QCheckBox* CheckBDtaFinContrato = nullptr;
    QCheckBox* CheckBExComplementares = nullptr;
    QLabel* LbPctPadrao = nullptr;
    QPushButton* BtnReajuste = nullptr;
    QProgressBar* PrgBar01 = nullptr;
    QPushButton* BtnOk = nullptr;

    void BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo);
    void BtnReajusteClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    db::Currency percentualPadrao() const;

    common::Sessao& sessao_;
};

}  // namespace finance
