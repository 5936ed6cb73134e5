#pragma once

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace common {
class CampoBusca;
class Sessao;
}  // namespace common
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}  // namespace ui

namespace finance {

class ContaTitulo;
class TFrmGerCobr;

// "Vesk - Cobrança": one document of the billing run with its items and notes, corrected before the run is
// accepted. It works on the billing form's datasets; the one permanent row it may change is the slip
// parameters of the run's bank, shared by every account of that bank, so only a user who may edit bank
// accounts changes them.
class TFrmCobr : public ui::Form {
    Q_OBJECT
public:
    TFrmCobr(ui::Context& context, common::Sessao& sessao, TFrmGerCobr& cobranca);
    ~TFrmCobr() override;

    db::Table TbBancoPar;
    db::DataSource DtsBancoPar;

    ui::DBEdit* DBEdCodExame = nullptr;
    QLineEdit* EdRazaoSocial = nullptr;
    QLabel* LbNroDocto = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    ui::DBEdit* DBEdCodDocto = nullptr;
    ui::DBEdit* DBEdParcela = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    QPushButton* BtnDtaVencimento = nullptr;
    ui::DBEdit* DBEdVlrDocto = nullptr;
    ui::DBLookupComboBox* DBLookupComboBanco = nullptr;
    ui::DBEdit* DBEdNossoNumero = nullptr;
    ui::DBEdit* DBEdCarteira = nullptr;
    ui::DBComboBox* ComboBBoletoImpressao = nullptr;
    ui::DBCheckBox* DBCheckBTipoImpresso = nullptr;
    ui::DBEdit* DBEdLocalPagamento = nullptr;
    ui::DBEdit* DBEdInstrucao[3] = {};
    ui::DBEdit* DBEdInstrucao4 = nullptr;
    QPlainTextEdit* DBMemoCobrObs = nullptr;
    // The group, sub-account and cost centre with their look-ups and "Busca".
    std::unique_ptr<common::CampoBusca> CentroCusto;
    std::unique_ptr<ContaTitulo> Conta;
    ui::DBEdit* DBEdCodContaGrupo = nullptr;
    ui::DBEdit* DBEdCodContaSub = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaGrupo = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaSub = nullptr;
    ui::DBEdit* DBEdCodCentroCusto = nullptr;
    QLineEdit* EdDscCentroCusto = nullptr;
    QPushButton* BtnBuscaCentroCusto = nullptr;
    ui::DBCheckBox* DBCheckBRetemContrib = nullptr;
    ui::DBEdit* DBEdVlrContrib = nullptr;
    ui::DBCheckBox* DBCheckBRetemISS = nullptr;
    ui::DBEdit* DBEdVlrISS = nullptr;
    ui::DBComboBox* ComboBRetemIR = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
    ui::DBEdit* DBEdVlrTxBanco = nullptr;
    ui::DBEdit* DBEdVlrDesconto = nullptr;
    ui::DBEdit* DBEdVlrLiquido = nullptr;
    ui::DBGrid* DBGridItCobr = nullptr;
    QPushButton* BtnNovoItCobr = nullptr;
    QPushButton* BtnEditaItCobr = nullptr;
    QPushButton* BtnExcluiItCobr = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();
    void BtnDtaVencimentoClick();
    void DBCheckBRetemContribClick();
    void ComboBRetemIRChange();
    void DBEdVlrTxBancoExit();
    void HabilitaItens();
    // Saves the document (required fields, notes, slip parameters, the document) when it is being edited.
    void SalvaDocumento();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void mostraCliente();

    common::Sessao& sessao_;
    TFrmGerCobr& cobranca_;
    bool novo_ = false;
};

}  // namespace finance
