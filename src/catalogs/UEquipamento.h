#pragma once

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLineEdit;
class QPushButton;

namespace ui {
class DBEdit;
class DBGrid;
}  // namespace ui

namespace catalogs {

// The provider's measuring equipment, with its calibration history. The item and its history rows are
// written in the item's transaction.
class TFrmEquipamento : public FormCatalogo {
    Q_OBJECT
public:
    TFrmEquipamento(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    db::Table TbEquipAfe;
    db::DataSource DtsEquipAfe;
    ui::DBEdit* DBEdDtaAfericao = nullptr;
    ui::DBGrid* DBGridAfe = nullptr;
    QPushButton* BtnNoAfeAudio = nullptr;
    QPushButton* BtnExAfeAudio = nullptr;
    QLineEdit* EditUsuario = nullptr;

    void BtnNoAfeAudioClick();
    void BtnExAfeAudioClick();

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void FormClose() override;

private:
    void mestreEmEdicao(db::DataSet&);
    void habilitaExclusao();
};

}  // namespace catalogs
