#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace common {
class Sessao;
}
namespace db {
class Table;
}
namespace ui {
class DBEdit;
}

namespace finance {

// The settlement of an open title: `Tag` 0 a receivable (TbCtaRec), 1 a payable (TbCtaPag). It asks the date
// and amount paid or received, fills a new row of TbCtaMov with the title's data and copies the title's items
// and note to the movement's tables, inside the transaction the caller opened by putting the title into
// edit. The caller posts the movement and deletes the title on OK, or cancels both. A copy that fails is
// undone before its message, so the dialog stays as it was and a second "&Confirma" writes everything once.
class TFrmBxDocto : public ui::Form {
    Q_OBJECT
public:
    TFrmBxDocto(ui::Context& context, common::Sessao& sessao);

    db::DataSource DtsTitulo, DtsCtaMov;
    ui::DBEdit* DBEdDtaVencimento = nullptr;
    ui::DBEdit* DBEdVlrLiquido = nullptr;
    ui::DBEdit* DBEdDtaEfetiva = nullptr;
    ui::DBEdit* DBEdVlrEfetivo = nullptr;
    QLabel* LbDtaEfetiva = nullptr;
    QLabel* LbVlrEfetivo = nullptr;
    QPushButton* BtnCalend = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();
    void BtnCalendClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool pagar() const { return Tag == 1; }
    db::Table& titulo() const;

    common::Sessao& sessao_;
};

}  // namespace finance
