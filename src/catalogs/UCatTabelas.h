#pragma once

#include "catalogs/FormCatalogo.h"

class QLabel;

namespace ui {
class DBCheckBox;
class DBEdit;
}  // namespace ui

namespace catalogs {

// The work-accident report's three coded tables, by Tag: body parts (0), causing agents and generating
// situations (1, one table serving both lists, the list chosen by the table's own Tag), injuries (2). The
// nine-digit code is typed here.
class TFrmCatTabela : public FormCatalogo {
    Q_OBJECT
public:
    TFrmCatTabela(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    ui::DBEdit* DBEdCodigo = nullptr;
    ui::DBEdit* DBEdDescricao = nullptr;
    ui::DBCheckBox* DBCheckBox1 = nullptr;
    QLabel* LbTabela = nullptr;

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
};

}  // namespace catalogs
