#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registers/DialogoEmpresa.h"

class QLineEdit;

namespace ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class LinkLabel;
}  // namespace ui

namespace registers {

// One technical report of the company (CodPosto 0) or of the workplace shown by the open workplace form,
// through the company form's TbCliLaudo: date, supplier and professional, validity, delivery, values and the
// renewal flag. A new report of a service ends the renewal of the company's earlier reports of it.
class TFrmCliLaudo : public DialogoEmpresa {
    Q_OBJECT
public:
    TFrmCliLaudo(ui::Context& context, common::Sessao& sessao, db::Table& TbCliLaudo);

    db::Query QryForneced, QryEngenh;
    db::DataSource DtsForneced, DtsEngenh;
    QLineEdit* EdDscLaudo = nullptr;
    ui::DBEdit* DBEdDtaLaudo = nullptr;
    ui::DBEdit* DBEdDtaValidade = nullptr;
    ui::DBEdit* DBEdDtaEntrega = nullptr;
    ui::DBLookupComboBox* DBLkCBForneced = nullptr;
    ui::DBLookupComboBox* DBLkCBEngenh = nullptr;
    ui::LinkLabel* LbExForneced = nullptr;
    ui::DBEdit* DBEdVlrLaudo = nullptr;
    ui::DBComboBox* ComboBCustoLaudo = nullptr;
    ui::DBEdit* DBEdVlrCustoLaudo = nullptr;
    ui::DBCheckBox* DBCheckBStatus = nullptr;
    ui::LinkLabel* LbImprProtocEntr = nullptr;

    void DBEdDtaLaudoExit();
    void LbExFornecedClick();
    void ComboBCustoLaudoChange();
    void LbImprProtocEntrClick();

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void Grava() override;
    void FormClose() override;

private:
    void abreProfissionais();
};

// "&Novo" (after the service search: TbCliLaudo in insert, or on the service's undated report, and the main
// window's TbExames on the service) and "&Editar" of the reports lists.
int AbreCliLaudo(common::Sessao& sessao, db::Table& TbCliLaudo);

}  // namespace registers
