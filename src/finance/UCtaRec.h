#pragma once

#include <memory>

#include "common/FormCadastro.h"
#include "finance/Premissa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
class FaixaDetalhe;
enum class ModoDetalhe;
}  // namespace common
namespace report {
class Printing;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

namespace finance {

class UnidadeTitulo;

class ContaTitulo;
class FormaPagamentoTitulo;

// One open receivable (TbCtaRec) with its items and note: the debtor's defaults on a new title, the retained
// taxes, the accounting codes, the bank account with its occurrences and slip data, the outputs made from it
// (invoice, slip, receipt) and its settlement. Items and note live on the title's connection and are saved
// or undone with it. The title's edit lock is `TbCtaRec.Tag`: 1 once an invoice was issued from it, 2 while
// one of the form's own steps works on a locked title, 0 when the form closes. The settlement and each output
// are one unit: what they write commits together, once, or a failure undoes all of it.
class TFrmCtaRec : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCtaRec(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);
    ~TFrmCtaRec() override;

    db::Table TbCtaRecMv, TbCtaRecOb;
    db::DataSource DtsCtaRecMv, DtsCtaRecOb;

    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdCodDocto = nullptr;
    ui::DBEdit* DBEdCodNF = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdCarteira = nullptr;
    ui::DBEdit* DBEdNossoNumero = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
    ui::DBEdit* DBEdVlrDesconto = nullptr;
    ui::DBEdit* DBEdVlrTxBanco = nullptr;
    ui::DBEdit* DBEdVlrJuros = nullptr;
    ui::DBCheckBox* DBCheckBRetemContrib = nullptr;
    ui::DBCheckBox* DBCheckBRetemISS = nullptr;
    ui::DBComboBox* ComboBRetemIR = nullptr;
    ui::DBComboBox* ComboBStatus = nullptr;
    ui::DBComboBox* ComboBBoletoImpressao = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaBanco = nullptr;
    ui::DBLookupComboBox* DBLookupCBOcorrencia = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    QComboBox* ComboBTipoImpressao = nullptr;
    QPushButton* BtnImpressao = nullptr;
    QPushButton* BtnBaixar = nullptr;
    std::unique_ptr<common::CampoBusca> CentroCusto;
    std::unique_ptr<ContaTitulo> Conta;
    std::unique_ptr<FormaPagamentoTitulo> FormaPgto;
    std::unique_ptr<common::FaixaDetalhe> Itens;

    void BtnBaixarClick();
    void BtnImpressaoClick();
    void BtnNoCtaRecMvClick(common::ModoDetalhe modo);
    void ComboBTipoImpressaoChange(int indice);
    void ComboBBoletoImpressaoChange(int indice);
    void DBLookupCBContaBancoCloseUp();
    void Recalcula();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void preparaNovo();
    void mostraDevedor();
    // Saves the title when it has changes (the checks of "&Confirma" first): outputs and settlement work on
    // a stored title.
    void gravaPendente();
    // What an output decided from the title (that it is open here, and `campos`), the title read again at rest: one
    // settled or removed on another workstation ends the form, one whose `campos` changed is shown as it is now.
    Premissa premissaSaida(const QStringList& campos);
    void emiteNotaFiscal();
    // The invoice of the title, held by `unidade`: its number drawn, the invoice, items and note written and the
    // title's number set, committed together. Its internal number.
    int geraNotaFiscal(UnidadeTitulo& unidade);
    void emiteBoleto();
    void emiteRecibo();

    report::Printing* impressao_;
    int tipoEmpresa_ = 0;
};

}  // namespace finance
