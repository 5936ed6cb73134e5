#pragma once

#include <memory>

#include "catalogs/FormCatalogo.h"
#include "common/CampoBusca.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;

namespace ui {
class DBEdit;
class DBGrid;
}  // namespace ui

namespace catalogs {

// An occupational exam, with its biological material and the laboratories and credentialed providers that
// perform it, cheapest first.
class TFrmExames : public FormCatalogo {
    Q_OBJECT
public:
    TFrmExames(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);
    ~TFrmExames() override;

    db::Query QryExamLab;
    db::DataSource DtsExamLab;
    std::unique_ptr<common::CampoBusca> MatBiolo;  // its code edit, description and "Busca":
    ui::DBEdit* DBEdCodMatBiolo = nullptr;
    QLineEdit* EdDescMatBiolo = nullptr;
    QPushButton* BtnBuscaMatBiolo = nullptr;
    QLineEdit* EdBuscaForneced = nullptr;
    QLineEdit* EditUsuario = nullptr;
    ui::DBGrid* DBGridExamLab = nullptr;

    void EdBuscaFornecedChange();

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void FormClose() override;
};

}  // namespace catalogs
