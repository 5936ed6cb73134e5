#pragma once

#include <functional>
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
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class LinkLabel;
}  // namespace ui

namespace finance {

// A cheque the provider writes (TbCheques): its face, the payable titles it pays (`TbCheqTitu`), its note
// (`TbCheqObs`) and its life: not issued, issued, cancelled, stopped, compensated. Links and note are on the
// cheque's connection, saved with the cheque or undone with its cancel. Each status button is one unit on
// that connection: the status, the titles' account and payment form, their settlement (the system parameter
// `ChequeBaixa` says when), the account's last cheque number and the cheque's save commit together or are all
// undone. A title or account row held elsewhere is asked about again ("Tenta novamente ?"); No undoes the button.
class TFrmCheque : public common::FormCadastro {
    Q_OBJECT
public:
    enum class Botao { EmitidoOuCancela, Sustado, Compensado };

    TFrmCheque(ui::Context& context, common::Sessao& sessao);
    ~TFrmCheque() override;

    db::Table TbCheqTitu, TbCheqObs;
    db::DataSource DtsCheqTitu, DtsCheqObs;
    db::Query QryCheqTitu;
    db::DataSource DtsQryCheqTitu;

    ui::DBLookupComboBox* DBLookupCBContaBanco = nullptr;
    QLabel* LbAgencia = nullptr;
    QLabel* LbConta = nullptr;
    ui::DBEdit* DBEdNroCheque = nullptr;
    ui::DBEdit* DBEdVlrCheque = nullptr;
    ui::DBEdit* DBEdDtaEmissao = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdDtaStatus = nullptr;
    QLabel* LbDtaStatus = nullptr;
    QLabel* LbExtenso1 = nullptr;
    QLabel* LbExtenso2 = nullptr;
    QLabel* LbDia = nullptr;
    QLabel* LbMes = nullptr;
    QLabel* LbAno = nullptr;
    QLabel* LbCidade = nullptr;
    ui::DBComboBox* ComboBTipoNominal = nullptr;
    ui::DBEdit* DBEdNominal = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    ui::DBGrid* DBGridTitulos = nullptr;
    QLabel* LbQtdeTitulos = nullptr;
    QLabel* LbVlrTotal = nullptr;
    ui::LinkLabel* LbSelecionarTitulos = nullptr;
    QPushButton* BtnEmitir_Cancela = nullptr;
    QPushButton* BtnSustado = nullptr;
    QPushButton* BtnCompensado = nullptr;
    QPushButton* BtnDtaEmissao = nullptr;
    QLineEdit* EdUsuario = nullptr;
    std::unique_ptr<common::CampoBusca> Historico;

    void BtnEmitir_CancelaClick(Botao botao);
    void LbSelecionarTitulosClick();
    // The account's agency and number on the face; a new or changed cheque gets the account's next number.
    void ContaBancoCloseUp();
    void MostraData();
    void MostraExtenso();
    void ConfiguraBotoes();
    // The titles the cheque pays, as stored or linked so far (from the movements once it is compensated).
    void AbreTitulos();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void verificaConta();
    // A number another cheque of the account already has is refused (a new cheque, or account or number changed).
    void verificaNumero();
    void gravaDetalhes();
    void emite();
    void liquidaTitulos(const QDate& data);
    // Runs `acao` on each listed title still open, its payable row held (in edit) and asked again when held
    // elsewhere.
    void cadaTitulo(const std::function<void(db::Table& pagar)>& acao);
    // Runs a write on a row another workstation may hold: its engine error asks `mensagem` + "Tenta novamente
    // ?"; No aborts (the button's unit undoes everything).
    void comRetentativa(const QString& mensagem, const std::function<void()>& escrita);
};

}  // namespace finance
