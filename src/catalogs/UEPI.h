#pragma once

#include <QList>

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLabel;
class QPushButton;

namespace ui {
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace catalogs {

// A personal protective equipment item; hearing protectors (type 1) carry attenuation values per band.
class TFrmEPI : public FormCatalogo {
    Q_OBJECT
public:
    TFrmEPI(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    // The form's own type and maker lists, by description.
    db::Table TbTipoEPILista, TbFabriEPILista;
    db::DataSource DtsTipoEPILista, DtsFabriEPILista;

    ui::DBComboBox* ComboBNatureza = nullptr;
    ui::DBLookupComboBox* DBLookupCBTipoEPI = nullptr;
    ui::DBLookupComboBox* DBLookupCBFabricEPI = nullptr;
    QPushButton *BtnTipoEP = nullptr, *BtnFabricEP = nullptr, *BtnExTipoEPI = nullptr, *BtnExFabricEPI = nullptr;
    QLabel* LbNRR = nullptr;
    QList<ui::DBEdit*> Atenuacoes;  // At_dB1..10, then Desv_Pd1..10

    void ComboBNaturezaChange();
    void HabilitaAtenuacoes();
    void BtnTipoEPClick();
    void BtnFabricEPClick();

protected:
    void FormCreate() override;
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void FormClose() override;

private:
    void limpa(const QString& campo);
};

}  // namespace catalogs
