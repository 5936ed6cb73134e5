#pragma once

#include "common/FormCadastro.h"

class QLineEdit;

namespace ui {
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace finance {

// The services and products register: rows of the exam catalog with codes below zero. The billing's own
// services (-1 to -31) show but never change; a new service takes a code below the lowest, never above -32.
class TFrmCtaOrc : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCtaOrc(ui::Context& context, common::Sessao& sessao);

    ui::DBEdit* DBEdCodCtaOrc = nullptr;
    ui::DBEdit* DBEdDescricao = nullptr;
    ui::DBEdit* DBEdVlrExame = nullptr;
    ui::DBComboBox* ComboBTipoCadastro = nullptr;
    ui::DBEdit* DBEdDtaCad = nullptr;
    QLineEdit* EdUsuario = nullptr;

    bool PermiteEdicao() const { return editavel_; }

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    void Grava() override;

private:
    bool editavel_ = true;
};

}  // namespace finance
