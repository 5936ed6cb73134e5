#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBImage;
}  // namespace ui

namespace finance {

// The bank account form over the main window's TbCtaBanco, inside the register's transaction. The slip
// parameters of the account's bank (one Bancopar row per bank, shared by every account of that bank) are edited
// beside it and saved with it; an account whose bank has no such row cannot carry slip data, and its slip
// controls show and store nothing. A new account takes the highest code + 1 when it shows; when another
// workstation saves that code first, the save takes the next one and says so.
class TFrmCtaBanco : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCtaBanco(ui::Context& context, common::Sessao& sessao);
    ~TFrmCtaBanco() override;

    db::Table TbBancopar;
    db::DataSource DtsBancopar;

    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdBancoCodigo = nullptr;
    ui::DBEdit* DBEdBancoNome = nullptr;
    ui::DBEdit* DBEdAgenciaCodigo = nullptr;
    ui::DBEdit* DBEdContaNumero = nullptr;
    ui::DBEdit* DBEdVlrTxBanco = nullptr;
    ui::DBEdit* DBEdNroCheque = nullptr;
    QPushButton* BtnDtaAbertura = nullptr;
    ui::DBComboBox* ComboBTipoBoleto = nullptr;
    ui::DBCheckBox* DBCheckBCnab = nullptr;
    ui::DBImage* DBImageBancoLogo = nullptr;
    QPushButton* BtnBancoLogo = nullptr;

    // The picture file "Capturar" loads (a file dialog; tests answer it).
    std::function<QString(QWidget*)> EscolheLogo;

    void DBEdBancoCodigoExit();
    void BtnBancoLogoClick();
    void BtnDtaAberturaClick();
    void ComboBTipoBoletoChange(int indice);

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    void Grava() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    // A slip control: bound to its field while the bank has a Bancopar row.
    struct ControleBoleto {
        QWidget* controle;
        db::DataSource* fonte;
    };
    void ligaBoleto(bool ligado);

    QList<ControleBoleto> boleto_;
};

}  // namespace finance
