#pragma once

#include <functional>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registers/DialogoEmpresa.h"

class QLabel;

namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace registers {

// One period of the company's coordinating doctor (CliMedRe) through the company form's TbCliMedRe. A new
// period makes its doctor the company's coordinating doctor (CLIENTES.CodMedCoord); confirming posts the
// period and the company (the company's transaction commits).
class TFrmCliMedRe : public DialogoEmpresa {
    Q_OBJECT
public:
    // `TbCliAdAdm`: the company's companion row (its PCMSO date starts a new period).
    TFrmCliMedRe(ui::Context& context, common::Sessao& sessao, db::Table& TbCliMedRe, db::DataSet& TbCliAdAdm);

    // The company's save, run after the period's post; none: the company row is posted alone.
    std::function<void()> GravaEmpresa;

    db::Query QryMedico;
    db::DataSource DtsMedico;
    ui::DBLookupComboBox* DBLkCBMedico = nullptr;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    QLabel* LbDtaFinal = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void Grava() override;
    void FormClose() override;

private:
    db::DataSet& cliAdAdm_;
};

// "&Novo" (TbCliMedRe in insert, or on the open period the form told the user about) and "&Editar" of the
// company form's doctors list.
int AbreCliMedRe(common::Sessao& sessao, db::Table& TbCliMedRe, db::DataSet& TbCliAdAdm,
                 std::function<void()> gravaEmpresa = {});

}  // namespace registers
