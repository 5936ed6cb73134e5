#pragma once

#include <QString>

#include <functional>

#include "common/FormCadastro.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBImage;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace catalogs {

// The users register: login name, name, type, the rights level per module and, for doctors, their
// professional data, signature and pay with its price list per exam. Only supervisors change users (the
// users table's before-edit rule); anyone may change his own password through "Alterar &Senha". The form
// never reads nor writes the password: a new user has none until a supervisor sets one.
class TFrmUsuarios : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmUsuarios(ui::Context& context, common::Sessao& sessao);

    // Top panel.
    ui::DBEdit* DBEdCodUsuario = nullptr;
    ui::DBEdit* DBEdUsuario = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBComboBox* ComboBTipoUsuario = nullptr;
    ui::DBComboBox* DBComboBTratamento = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    // "Geral".
    QListWidget* RadioGModulos = nullptr;
    ui::DBRadioGroup* DBRadioGAcesso = nullptr;
    ui::DBCheckBox* DBCheckBStatus = nullptr;
    QPushButton* BtnAltSenha = nullptr;
    ui::DBEdit* DBEdDtaAlt = nullptr;
    ui::DBEdit* DBEdDtaCad = nullptr;
    // "Médico".
    ui::DBCheckBox* DBCheckBMedCoord = nullptr;
    ui::DBCheckBox* DBCheckBMedExam = nullptr;
    ui::DBCheckBox* DBCheckBMedFono = nullptr;
    ui::DBEdit* DBEdRCC = nullptr;
    ui::DBComboBox* ComboBTipoRCC = nullptr;
    ui::DBEdit* DBEdRCC2 = nullptr;
    ui::DBEdit* DBEdNIT = nullptr;
    ui::DBComboBox* ComboBMedPgto = nullptr;
    ui::DBEdit* DBEdVlrMedico = nullptr;
    db::Query QryUsuPgto;
    db::ClientDataSet CdsUsuPgto;
    db::DataSource DtsUsuPgto;
    ui::DBGrid* DBGridUsuPgto = nullptr;
    QPushButton* BtnNovoPgto = nullptr;
    QPushButton* BtnExcluiPgto = nullptr;
    QLineEdit* EditBuscaPgto = nullptr;
    ui::DBCheckBox* DBCheckBAssinatura = nullptr;
    ui::DBImage* DBImgAssinatura = nullptr;
    QPushButton* BtnCapturar = nullptr;
    // "Complemento".
    ui::DBCheckBox* DBCheckBUsuarioC = nullptr;
    ui::DBEdit* DBEdCodCredenciada = nullptr;
    QPushButton* BtnBuscaCredenciada = nullptr;
    QLineEdit* EditNomeCredenciada = nullptr;
    ui::DBCheckBox* DBCheckBVendedor = nullptr;
    ui::DBEdit* DBEdPctComissao = nullptr;

    // The picture file "Capturar" loads: an open-picture dialog; tests answer it. Empty: nothing chosen.
    std::function<QString(QWidget* parent)> EscolheImagem;

    void BtnAltSenhaClick();
    void BtnCapturarClick();
    void BtnNovoPgtoClick();
    void BtnExcluiPgtoClick();
    void BtnBuscaCredenciadaClick();
    void DBEdCodCredenciadaExit();

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void montaGeral(QWidget* pagina);
    void montaMedico(QWidget* pagina);
    void montaComplemento(QWidget* pagina);
    void PageControl1Change(int pagina);
    void RadioGModulosClick(int linha);
    void habilitaSenha();
    void habilitaMedico();
    void habilitaComplemento();
    void habilitaAssinatura();
    void abreListaPrecos();
    void mestreEmEdicao();
    bool supervisor() const;
    bool linhaPropria() const;

    bool incluindoPreco_ = false;
};

}  // namespace catalogs
