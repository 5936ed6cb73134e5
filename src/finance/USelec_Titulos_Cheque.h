#pragma once

#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
class LinkLabel;
class MaskEdit;
}  // namespace ui

namespace finance {

class TFrmCheque;

// Chooses the open payables a cheque not yet issued pays: titles listed by a filter move into a selection;
// confirmed, the selection replaces the cheque's title links (in the cheque's transaction), gives the cheque
// its net total and its payee type. Titles another issued or compensated cheque pays never enter. Typed codes
// are whole numbers, bound to the statement.
class TFrmSelec_Titulos_Cheque : public ui::Form {
    Q_OBJECT
public:
    TFrmSelec_Titulos_Cheque(ui::Context& context, common::Sessao& sessao, TFrmCheque& cheque);

    db::Query QryTitulos;
    db::DataSource DtsTitulos;
    db::MemDataSet CdsCheqTitu;
    db::DataSource DtsCdsCheqTitu;

    QLineEdit* EdCodFor = nullptr;
    QLineEdit* EdNomeForneced = nullptr;
    QPushButton* BtnBusca = nullptr;
    QRadioButton* RadioTipoFiltro[3] = {};
    ui::MaskEdit* EdDtaInicial = nullptr;
    ui::MaskEdit* EdDtaFinal = nullptr;
    QPushButton* BtnDtaInicial = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    ui::DBGrid* DBGridSelec = nullptr;
    ui::DBGrid* DBGridCtaPag = nullptr;
    QLabel* LbQtdeDoctoRM = nullptr;
    QLabel* LbVlrTotalCheque = nullptr;
    ui::LinkLabel* LbFiltra = nullptr;
    ui::LinkLabel* LbAdiciona = nullptr;
    ui::LinkLabel* LbAdicionaTodos = nullptr;
    ui::LinkLabel* LbRemove = nullptr;
    ui::LinkLabel* LbRemoveTodos = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    int TipoFiltro() const;
    void RadioGroupTipoFiltroClick();
    void EdCodForExit();
    void BtnBuscaClick();
    // The date prompt on the box's date (today when it holds none); the chosen date goes into the box.
    void BtnCalendClick(ui::MaskEdit* data, const QString& sufixo);
    void FiltraTitulos();
    void AdicionaTitulo();
    void AdicionaTodos();
    void RemoveTitulo();
    void RemoveTodos();
    void BtnOkClick();
    int Quantidade() const { return quantidade_; }
    db::Currency Total() const { return total_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    // The cheque number that already pays the list's current title, or empty.
    QString pagoPor(int codDoctoInt);
    QString mensagemPago(const QString& nroCheque) const;
    void adiciona(db::DataSet& titulo);
    void mostraTotais();
    void configuraLinks();

    common::Sessao& sessao_;
    TFrmCheque& cheque_;
    int quantidade_ = 0;
    db::Currency total_;
};

}  // namespace finance
