#pragma once

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLineEdit;
class QPushButton;

namespace ui {
class DBGrid;
class DBEdit;
}  // namespace ui

namespace catalogs {

// A CNAE class, its code typed in the document check before the form opens, with its fiscal subclasses
// edited in place. New or changed, the class and its subclasses are written in one transaction.
class TFrmCNAE : public FormCatalogo {
    Q_OBJECT
public:
    TFrmCNAE(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    db::Table TbCNAESub;
    db::DataSource DtsCNAESub;
    ui::DBEdit* DBEdPctSAT = nullptr;
    ui::DBGrid* DBGridSub = nullptr;
    QPushButton* BtnNoCNAESub = nullptr;
    QPushButton* BtnExCNAESub = nullptr;
    QLineEdit* EditUsuario = nullptr;

    void BtnNoCNAESubClick();
    void BtnExCNAESubClick();
    void Label17Click();

protected:
    void MontaControles() override;
    void AoIncluir() override;
    void AoMostrar() override;
    void VerificaGravacao() override;
    void FormClose() override;

private:
    void habilitaExclusao();

    QString subclassesEm_;  // the code the class's subclasses are stored under in the open transaction
};

}  // namespace catalogs
