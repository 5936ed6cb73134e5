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
class DBMemo;
}  // namespace ui

namespace finance {

// One service invoice (TbNF) with its items and note. A new invoice shows its number only as a preview and
// is either issued (the number drawn, posted, printed) or abandoned; an issued or stored one never changes
// again except through its outputs: the receivable with its slip, the receipt, the cancellation. Each output
// is one unit on the invoice's connection: the invoice and every row the output writes commit together, or a
// failure undoes all of it and leaves the invoice as it was. Invoices are never deleted.
class TFrmNF : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmNF(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);
    ~TFrmNF() override;

    db::Table TbNFIt, TbNFObs;
    db::DataSource DtsNFIt, DtsNFObs;

    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdDtaEmissao = nullptr;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
    ui::DBCheckBox* DBCheckBRetemContrib = nullptr;
    ui::DBCheckBox* DBCheckBRetemISS = nullptr;
    ui::DBComboBox* ComboBRetemIR = nullptr;
    ui::DBComboBox* ComboBStatus = nullptr;
    ui::DBMemo* DBMemoNFObs = nullptr;
    QComboBox* ComboBTipoImpressao = nullptr;
    QPushButton* BtnImpressao = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Itens;

    bool Emitida() const { return emitida_; }
    void BtnImpressaoClick();
    void BtnNoNFItClick(common::ModoDetalhe modo);
    void ComboBTipoImpressaoChange(int indice);
    void Recalcula();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void preparaNova();
    void mostraDevedor();
    void emite();
    // Each output acts on the invoice as the form showed it (`premissa`: there, and not cancelled), checked
    // again as the invoice is held.
    void emiteBoleto(const Premissa& premissa);
    void emiteRecibo(const Premissa& premissa);
    void cancela(const Premissa& premissa);
    // The outputs offered for the invoice's status: none for a cancelled one.
    void mostraSaidas();

    report::Printing* impressao_;
    bool emitida_ = false;
    int contaDevedor_ = 0;
    int tipoEmpresa_ = 0;
};

}  // namespace finance
