#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registers/DialogoEmpresa.h"

class QLabel;
class QLineEdit;

namespace ui {
class DBEdit;
class DBComboBox;
class DBLookupComboBox;
}  // namespace ui

namespace registers {

// One extra charge of the company (CobrAd) through the company form's TbCobrAd: the place charged (head
// office or a workplace), the unit value, the quantity and how it is charged.
class TFrmCobrAd : public DialogoEmpresa {
    Q_OBJECT
public:
    TFrmCobrAd(ui::Context& context, common::Sessao& sessao, db::Table& TbCobrAd);

    db::Query QryLocal;
    db::DataSource DtsLocal;
    QLineEdit* EdDscCobranca = nullptr;
    ui::DBLookupComboBox* DBLkCBLocal = nullptr;
    ui::DBEdit* DBEdVlrUnitario = nullptr;
    ui::DBEdit* DBEdQtde = nullptr;
    ui::DBComboBox* ComboBCobrAd = nullptr;
    QLabel* LbQtdeParcelas = nullptr;
    ui::DBEdit* DBEdQtdeParcelas = nullptr;
    QLabel* LbQtdeFatura = nullptr;
    ui::DBEdit* DBEdQtdeFatura = nullptr;
    QPushButton* BtnZeraFatura = nullptr;
    QLineEdit* EdUsuario = nullptr;

    void ComboBCobrAdChange();
    void BtnZeraFaturaClick();

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void FormClose() override;

private:
    int localCarregado_ = 0;
};

// "&Novo" (after the service search, with TbCobrAd in insert and the main window's TbExames on the service)
// and "&Editar" of the company form's extra charges.
int AbreCobrAd(common::Sessao& sessao, db::Table& TbCobrAd);

}  // namespace registers
