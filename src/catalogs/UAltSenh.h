#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}

namespace catalogs {

// Changes the password of the users table's current row (TbUsuarios). A supervisor setting another user's
// password is not asked for the current one; everyone else types it, checked as the login checks it. The
// password is stored only as its salted hash, of the text the login will compare.
class TFrmAltSenha : public ui::Form {
    Q_OBJECT
public:
    TFrmAltSenha(ui::Context& context, common::Sessao& sessao);

    QLabel* Image_Login = nullptr;
    QLineEdit* EditSenhaAtual = nullptr;
    QLineEdit* EdNovaSenha = nullptr;
    QLineEdit* EdConfNovaSenha = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The text the login compares for what was typed: upper case, accents removed, at most 6 characters.
    static QString SenhaComoLogin(const QString& digitada);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void BtnConfirmaClick();
    void MarcaEdit(QWidget* edit);
    bool SenhaAtualEmUso() const;

    common::Sessao& sessao_;
};

}  // namespace catalogs
