#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "common/FormCadastro.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {
class CampoEndereco;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBImage;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace registers {

// The provider / credentialed clinic form over the main window's TbPrestadoras, inside the register's
// transaction. A new provider carries a provisional (negative) code, reserved for this form alone, until its
// save takes the highest code + 1 and moves its configuration, grades, prices and notes to it: two
// workstations adding a provider at once end with two providers, each with its own rows.
class TFrmPrestadora : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmPrestadora(ui::Context& context, common::Sessao& sessao);
    ~TFrmPrestadora() override;

    // The provider's detail tables, each ranged on the provider shown.
    db::Table TbPrestObs, TbParCobRi, TbCfg_Aten;
    db::Query QryExamPre;
    db::ClientDataSet CdsExamPre;
    db::DataSource DtsPrestObs, DtsParCobRi, DtsCfg_Aten, DtsExamPre, DtsCtaBanco;

    ui::PageControl* PageCPrestadora = nullptr;
    QLineEdit* EdCodPrestadora = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdNome = nullptr;
    ui::DBCheckBox* DBCheckBPrestadora = nullptr;
    ui::DBCheckBox* DBCheckBCredenciada = nullptr;
    ui::DBCheckBox* DBCheckBTipoConfig = nullptr;
    QPushButton* BtnCfg_aten = nullptr;
    ui::DBComboBox* ComboBTipoPPRA = nullptr;
    ui::DBComboBox* ComboBTipoPCMSO = nullptr;
    ui::DBComboBox* ComboBTipoASO = nullptr;
    ui::DBComboBox* ComboBTipoFClinica = nullptr;
    ui::DBCheckBox* DBCheckBFClinicaExFisico = nullptr;
    ui::DBImage* DBImageLogo = nullptr;
    ui::DBImage* DBImageLogo2 = nullptr;
    QPushButton* BtnLogo = nullptr;
    QPushButton* BtnLogo2 = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    // "Contrato"
    ui::DBRadioGroup* DBRadioGTContrato = nullptr;
    ui::DBEdit* DBEdVlrCobrado = nullptr;
    QLabel* LbVlrCobrado = nullptr;
    ui::DBEdit* DBEdVlrS_PPRA = nullptr;
    ui::DBEdit* DBEdQtdeFContrato = nullptr;
    ui::DBEdit* DBEdDiaVencimento = nullptr;
    ui::DBCheckBox* DBCheckBExCobertoP = nullptr;
    ui::DBEdit* DBEdVlrCustoC = nullptr;
    ui::DBCheckBox* DBCheckBExCobertoC = nullptr;
    ui::DBLookupComboBox* DBLookupComboBanco = nullptr;
    QLabel* LbBanco = nullptr;
    QLabel* LbGrauRisco = nullptr;
    ui::DBGrid* DBGridGrauRisco = nullptr;
    // "Tabela Exames"
    QRadioButton* RadioBCredenciada = nullptr;
    QRadioButton* RadioBPrestadora = nullptr;
    QLineEdit* EdBuscaExamPre = nullptr;
    ui::DBGrid* DBGridExamPre = nullptr;
    QPushButton* BtnNovoExamPre = nullptr;
    QPushButton* BtnExcluiExamPre = nullptr;

    // The picture file a "Capt" button loads (a file dialog; tests answer it).
    std::function<QString(QWidget*)> EscolheLogo;
    // The e-mail and home page with their open buttons (their opener: the desktop; tests record it).
    std::unique_ptr<common::CampoEndereco> Email, HomePage;

    // The code rows of a new provider carry until its save.
    int CodigoProvisorio() const { return provisorio_; }
    int CodigoAtual() const;

    void CopiaCfgAtendimento();
    void PageCPrestadoraChange(int pagina);
    void DBRadioGTContratoChange();
    void DBEdDiaVencimentoExit();
    void DBLookupComboBancoCloseUp();
    void DBCheckBPrestadoraClick();
    void BtnCfg_atenClick();
    void ComboBTipoFClinicaChange();
    void BtnLogoClick(bool segundo);
    void BtnNovoExamPreClick();
    void BtnExcluiExamPreClick();
    void RadioBCredenciadaClick();
    void EdBuscaExamPreChange(const QString& texto);
    void AplicaExamPre();

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    void montaGeral(QWidget* pagina);
    void montaContrato(QWidget* pagina);
    void montaExames(QWidget* pagina);
    void ligaDetalhes();
    void abreDetalhes(int codigo);
    void abreExamPre();
    void colunasExamPre();
    void habilitaExames();
    bool marcado(const char* campo) const;

    int provisorio_ = 0;

    QString doctoAbertura_;  // the CNPJ as the form opened with it
    int previa_ = 0;
    bool criandoGraus_ = false;
    bool incluindoExame_ = false;
    bool examesAbertos_ = false;
};

}  // namespace registers
