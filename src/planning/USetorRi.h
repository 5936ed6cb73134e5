#pragma once

#include "common/SetorRi.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace db {
class Table;
}
namespace ui {
class DBLookupComboBox;
}

namespace planning {

// A risk and its agent on a row of a sector template (origin 0), of a template function (1) or of an
// attendance (2). The caller hands its table on the row to edit or with a row appended; the dialog posts or
// cancels it before it closes. For the templates an agent is held once per sector: given to the sector it
// leaves the functions' additional risks, and a function cannot take one the sector holds.
class TFrmSetorRi : public ui::Form, public common::DialogoSetorRi {
    Q_OBJECT
public:
    TFrmSetorRi(ui::Context& context, common::Sessao& sessao);

    void Configura(db::Table& riscos, int origem) override;

    db::DataSource DtsSetorRi;
    db::Query QryAgRiscos;
    db::DataSource DtsAgRiscos;
    QLineEdit* EdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdDscRisco = nullptr;
    ui::DBLookupComboBox* DBLookupCBAgRisco = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool agenteJaListado(const db::Table& r) const;

    common::Sessao& sessao_;
    db::Table* riscos_ = nullptr;
    QLabel* rotuloSetor_ = nullptr;
    QVariant agenteAbertura_;
};

}  // namespace planning
