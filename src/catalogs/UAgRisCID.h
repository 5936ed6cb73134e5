#pragma once

#include "common/FormCadastro.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBEdit;
class DBRadioGroup;
class LinkLabel;
}  // namespace ui

namespace catalogs {

// One possible health damage of an agent: a CID-10 code or a range of CID-10 categories, never both.
class TFrmAgRisCID : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmAgRisCID(ui::Context& context, common::Sessao& sessao, db::Table& danos);

    ui::DBRadioGroup* RadioGroupTipo = nullptr;
    ui::DBEdit* DBEdCID10 = nullptr;
    QLabel* LabelCID10 = nullptr;
    QPushButton* BtnBusca = nullptr;
    ui::LinkLabel* LabelExcluir = nullptr;
    QLineEdit* EditDscCID10 = nullptr;
    QLabel* LabelIntervalo = nullptr;
    ui::DBEdit* DBEdCAT1 = nullptr;
    ui::DBEdit* DBEdCAT2 = nullptr;
    QLineEdit* EditUsuario = nullptr;

    void RadioGroupTipoClick();
    void BtnBuscaClick();
    void DBEdCID10Exit();
    void LabelExcluirClick();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    void FormClose() override;

private:
    db::Table TbCID10Lk;
    int retornoAnterior_ = 0;
};

}  // namespace catalogs
