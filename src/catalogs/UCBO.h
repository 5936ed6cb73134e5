#pragma once

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace ui {
class DBEdit;
}

namespace catalogs {

// An occupation of the CBO, its code typed in the document check before the form opens, with one row of
// notes (three texts on three tabs) kept only while one of them holds text.
class TFrmCBO : public FormCatalogo {
    Q_OBJECT
public:
    TFrmCBO(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    db::Table TbCBOObs;
    db::DataSource DtsCBOObs;
    ui::DBEdit* DBEdCodCBO = nullptr;

protected:
    void MontaControles() override;
    void AoIncluir() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void FormClose() override;
};

}  // namespace catalogs
