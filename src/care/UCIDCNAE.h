#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
}

namespace care {

// The CID-10 ranges presumed work-related for one economic activity: the CNAE register's current class when
// that register is open, else the current client company's activity. Read-only.
class TFrmCIDCNAE : public ui::Form {
    Q_OBJECT
public:
    TFrmCIDCNAE(ui::Context& context, common::Sessao& sessao);
    ~TFrmCIDCNAE() override;

    QLabel* LbCNAE = nullptr;
    ui::DBGrid* DBGridCIDCNAE = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnOk = nullptr;

    db::Query QryCIDCNAE;
    db::DataSource DtsCIDCNAE;

    void BtnImprimirClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    common::Sessao& sessao_;
};

}  // namespace care
