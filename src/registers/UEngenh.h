#pragma once

#include <functional>

#include "common/FormCadastro.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBImage;
}  // namespace ui

namespace registers {

// A professional of an engineering supplier, over the supplier form's professionals table.
class TFrmEngenh : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmEngenh(ui::Context& context, common::Sessao& sessao, db::Table& profissionais);

    QLineEdit* EdCodEngenh = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBComboBox* ComboBTipoEngenh = nullptr;
    ui::DBComboBox* ComboBTipoRCC = nullptr;
    QLabel* LbRCC = nullptr;
    ui::DBCheckBox* DBCheckBAssinatura = nullptr;
    ui::DBImage* DBImgAssinatura = nullptr;
    QPushButton* BtnImgAssinatura = nullptr;
    // The picture file "Capturar" loads (a file dialog; tests answer it).
    std::function<QString(QWidget*)> EscolheImagem;

    void ComboBTipoEngenhChange();
    void DBCheckBAssinaturaClick();
    void BtnImgAssinaturaClick();

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
};

}  // namespace registers
