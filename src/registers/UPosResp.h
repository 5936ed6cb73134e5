#pragma once

#include "common/FormCadastro.h"

class QLabel;
class QPushButton;

namespace ui {
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace registers {

// A responsible for a workplace's environmental records typed by name (the PPRA is made by another firm), over
// the workplace form's responsibles table.
class TFrmPostoResp : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmPostoResp(ui::Context& context, common::Sessao& sessao, db::Table& responsaveis);

    ui::DBEdit* DBEdNome = nullptr;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    ui::DBComboBox* ComboBTipoRCC = nullptr;
    ui::DBComboBox* ComboBTipoEngenh = nullptr;
    QLabel* LbRCC = nullptr;

    void BtnDtaInicioClick(bool final);
    void ComboBTipoEngenhChange();

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
};

}  // namespace registers
