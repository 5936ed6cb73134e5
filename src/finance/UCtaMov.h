#pragma once

#include <memory>

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
class FaixaDetalhe;
enum class ModoDetalhe;
}  // namespace common
namespace ui {
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

namespace finance {

class ContaTitulo;
class FormaPagamentoTitulo;

// One movement of TbCtaMov that is not a paid title, with its items and note: a receipt entered by hand
// (`TipoOrigem` "3"), created, changed and deleted freely; or a settled receivable, only looked at and
// reversed back into the receivables ("&Estornar"), the reversal one unit that leaves it where it was on any
// failure. Items and note are on the movement's connection and saved or undone with it.
class TFrmCtaMov : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCtaMov(ui::Context& context, common::Sessao& sessao);
    ~TFrmCtaMov() override;

    db::Table TbCtaMovMv, TbCtaMovOb;
    db::DataSource DtsCtaMovMv, DtsCtaMovOb;
    db::Query QryOcorrencia;
    db::DataSource DtsOcorrencia;

    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    ui::DBEdit* DBEdCodDocto = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdDtaEfetiva = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaBanco = nullptr;
    ui::DBLookupComboBox* DBLookupCBOcorrencia = nullptr;
    ui::DBComboBox* ComboBRetemIR = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QPushButton* BtnBaixar = nullptr;
    std::unique_ptr<common::CampoBusca> CentroCusto;
    std::unique_ptr<ContaTitulo> Conta;
    std::unique_ptr<FormaPagamentoTitulo> FormaPgto;
    std::unique_ptr<common::FaixaDetalhe> Itens;

    void BtnBaixarClick();
    void BtnNoCtaMovMvClick(common::ModoDetalhe modo);
    // The occurrence list takes the shown account's bank.
    void ContaBancoCloseUp();
    // "Valor do IR Auto" computes the retentions; only "Valor do IR Manual" lets the IR be typed.
    void ComboBRetemIRChange();
    void HabilitaIR();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void mostraContraparte();

    int tipoEmpresa_ = 0;
};

}  // namespace finance
