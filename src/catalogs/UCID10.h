#pragma once

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace common {
class ComboOrdem;
class EditMaiusculo;
class Sessao;
}
namespace ui {
class DBGrid;
class Image;
}

namespace catalogs {

// The CID-10 lookup over the main window's CID-10 table. Tag 0: consultation ("OK" only); Tag 1: choice,
// after which the table's marker (its Tag) is 0 and its current row is the disease confirmed.
class TFrmCID10 : public ui::Form {
    Q_OBJECT
public:
    TFrmCID10(ui::Context& context, common::Sessao& sessao);

    ui::Image* Image1 = nullptr;
    common::ComboOrdem* ComboBoxOrdem = nullptr;
    common::EditMaiusculo* EditBusca = nullptr;
    QGroupBox* RadioGroupOpcao = nullptr;
    QRadioButton* RbInicial = nullptr;
    QRadioButton* RbParcial = nullptr;
    ui::DBGrid* DBGridCID10 = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Query QryCID10;
    db::DataSource DtsQryCID10;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void ComboBoxOrdemChange();
    void EditBuscaChange();
    void RadioGroupOpcaoClick();
    void PesquisaParcial();
    void BtnConfirmaClick();
    void ColoreColunaOrdem();
    bool Parcial() const;

    common::Sessao& sessao_;
};

}  // namespace catalogs
