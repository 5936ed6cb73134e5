#pragma once

#include <QString>

#include "finance/regras/ItensCobranca.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace finance {

// One item of a financial document (a receivable, a hand-entered movement, an invoice): the caller hands it the
// document and the item, appended or positioned, and names the document's counterpart field ("CodCli" or
// "CodCliFor") and the counterpart company's kind (`TipoEmpresa`; 1 a head office). Confirming keeps the
// document's `VlrTotal` and retentions in step with the item's amount and posts the item; the document stays in
// edit for its own form to save.
class TFrmCtaMv : public ui::Form {
    Q_OBJECT
public:
    TFrmCtaMv(ui::Context& context, common::Sessao& sessao, db::DataSet& documento, db::DataSet& item,
              const QString& campoContraparte, int tipoEmpresa);

    db::Query QryFilial;
    db::DataSource DtsCtaMv, DtsItCtaMv, DtsFilial;
    ui::DBEdit* DBEdCodExame = nullptr;
    QLineEdit* EdDscCobranca = nullptr;
    ui::DBEdit* DBEdVlrUnitario = nullptr;
    ui::DBEdit* DBEdQtde = nullptr;
    ui::DBEdit* DBEdParcela = nullptr;
    QLineEdit* DBEdVlrTotal = nullptr;
    ui::DBCheckBox* DBCheckBTipoImpresso = nullptr;
    QLabel* LbCodCli = nullptr;
    ui::DBLookupComboBox* DBLookupComboBFilial = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void mostraValor();

    common::Sessao& sessao_;
    db::DataSet& documento_;
    db::DataSet& item_;
    QString contraparte_;
    int tipoEmpresa_;
    bool existente_ = false;
    db::Currency valorAnterior_;
};

// The amount of an item, by the finance rule every item amount follows (ValorItem).
db::Currency ValorDoItem(int qtde, db::Currency vlrUnitario, const QString& calcula);

}  // namespace finance
