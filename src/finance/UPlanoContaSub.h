#pragma once

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace ui {
class DBEdit;
class DBLookupComboBox;
class LinkLabel;
}  // namespace ui

namespace finance {

// A sub-account of the chart of accounts over the group form's TbContaSub: saved inside the group's
// transaction, committed or undone with the group.
class TFrmPlanoContaSub : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmPlanoContaSub(ui::Context& context, common::Sessao& sessao, db::Table& subcontas, db::DataSource& centros);

    ui::DBEdit* DBEdCodigo = nullptr;
    ui::DBEdit* DBEdDescricao = nullptr;
    ui::DBLookupComboBox* DBLookupCBCentroCusto = nullptr;
    ui::LinkLabel* LbNoCentroCusto = nullptr;
    ui::LinkLabel* LbExCentroCusto = nullptr;

    void LbNoCentroCustoClick();
    void LbExCentroCustoClick();
    void DBLookupCBCentroCustoExit();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;

private:
    db::DataSource& centros_;
};

}  // namespace finance
