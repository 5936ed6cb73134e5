#pragma once

#include <QString>

#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBEdit;
}  // namespace ui

namespace finance {

class TFrmGerCobr;

// "Vesk - Item": one line of a billing document: its unit value, quantity, instalment, the company it
// belongs to and whether its value is a whole amount. Confirming moves the document's total and the run's
// grand total by the change of the line's value and recomputes the retained taxes.
class TFrmItCobr : public ui::Form {
    Q_OBJECT
public:
    TFrmItCobr(ui::Context& context, common::Sessao& sessao, TFrmGerCobr& cobranca);

    db::Query QryFiliais;

    ui::DBEdit* DBEdCodExame = nullptr;
    QLineEdit* EdDscExame = nullptr;
    ui::DBEdit* DBEdVlrUnitario = nullptr;
    ui::DBEdit* DBEdQtde = nullptr;
    ui::DBEdit* DBEdParcela = nullptr;
    QLabel* LbFilial = nullptr;
    QComboBox* DBLookupCBFilial = nullptr;
    QLineEdit* EdVlrTotal = nullptr;
    ui::DBCheckBox* DBCheckBCalcula = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void mostraTotal();

    common::Sessao& sessao_;
    TFrmGerCobr& cobranca_;
    bool guardado_ = false;
    QString unitarioLido_;
    int qtdeLida_ = 0;
    int calculaLido_ = 0;
};

}  // namespace finance
