#pragma once

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBLookupComboBox;
}

namespace catalogs {

// A proposed control measure of one planning level, or a company action or goal (level 4). The level of a
// new row is the table's Tag, set by the form that offers the measures ("0" with no caller).
class TFrmAcoesMet : public FormCatalogo {
    Q_OBJECT
public:
    TFrmAcoesMet(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    // The company actions and goals a measure may serve, by description.
    db::Table QryAcoesCad;
    db::DataSource DtsAcoesCad;
    QLabel* LbAcoesCad = nullptr;
    ui::DBLookupComboBox* DBLookupCBAcoesCad = nullptr;
    QPushButton* BtnExAcoesCad = nullptr;
    QLineEdit* EditUsuario = nullptr;

protected:
    void FormCreate() override;
    void MontaControles() override;
    void AoIncluir() override;
    void AoMostrar() override;
    void FormClose() override;
};

}  // namespace catalogs
