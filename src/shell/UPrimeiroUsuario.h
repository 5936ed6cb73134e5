#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace db {
class Table;
}

// Asked once, on the first start of an empty data folder: the login of the first supervisor and the
// provider's trade name. No password is built into the program, so somebody has to name the first one.
class TFrmPrimeiroUsuario : public ui::Form {
    Q_OBJECT
public:
    TFrmPrimeiroUsuario(ui::Context& context, QWidget* parent = nullptr);

    QLineEdit* EditUsuario = nullptr;
    QLineEdit* EditSenha = nullptr;
    QLineEdit* EditConfirma = nullptr;
    QLineEdit* EditFantasia = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void FormCreate() override;

private:
    void BtnOkClick();
};

// Shows the dialog and, on "&Confirma", writes the supervisor (type "S", every right complete, the password
// as a salted hash) and the provider's trade name in one transaction. False when cancelled.
bool PrimeiroUsuario(ui::Context& context, db::Table& usuarios, db::Table& prestadoras);
