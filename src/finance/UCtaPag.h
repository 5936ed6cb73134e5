#pragma once

#include <memory>

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class LinkLabel;
}  // namespace ui

namespace finance {

class ContaTitulo;
class FormaPagamentoTitulo;

// One payable title (TbCtaPag) with its note, settled through the settlement dialog; or, opened from the
// movements over a paid title (`paga`), that movement (TbCtaMov) read-only, reversed back into a payable.
// The note lives on the title's connection, so it is saved with the title or goes with its cancel. The
// settlement and the reversal are each one unit: the movement, the note and the payable's delete commit
// together, once, or a failure undoes all of it and leaves the title where it was.
class TFrmCtaPag : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCtaPag(ui::Context& context, common::Sessao& sessao, bool paga = false);
    ~TFrmCtaPag() override;

    db::Table TbCtaPagOb;
    db::DataSource DtsCtaPagOb;
    db::Query QryCheque;
    db::DataSource DtsCheque;

    ui::DBEdit* DBEdCodFor = nullptr;
    QLineEdit* EdNomeFornecedor = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    ui::DBEdit* DBEdCodDocto = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdVlrTotal = nullptr;
    QLineEdit* DBEdDtaEfetiva = nullptr;
    QLineEdit* DBEdVlrEfetivo = nullptr;
    QPushButton* BtnDtaEmissao = nullptr;
    QPushButton* BtnDtaVencimento = nullptr;
    QPushButton* BtnDtaEfetiva = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaBanco = nullptr;
    ui::DBLookupComboBox* DBLookupCBFormPgto = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    ui::LinkLabel* LbDadosCheque = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QLabel* LbModo = nullptr;
    QPushButton* BtnBaixar = nullptr;
    std::unique_ptr<common::CampoBusca> CentroCusto;
    std::unique_ptr<ContaTitulo> Conta;
    std::unique_ptr<FormaPagamentoTitulo> FormaPgto;

    bool Paga() const { return paga_; }
    void BtnBaixarClick();
    void LbDadosChequeClick();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    // A changed value, interest or discount of a payable an issued cheque will settle at its compensation is
    // refused: the settlement would book another amount than the cheque pays. Only a change that puts the title's
    // net value back to what the cheque counted for it is taken (a value changed before is put back); for a cheque
    // of an earlier version, which kept only its total, one that brings its titles back towards its value.
    void confereValoresDoCheque();
    void baixa();
    void estorna();

    bool paga_;
    bool temCheque_ = false;
};

}  // namespace finance
