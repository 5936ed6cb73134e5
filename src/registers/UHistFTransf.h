#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBGrid;
}

namespace registers {

// The stays of the employee shown at the companies it left by transfer. The rows are on the main connection, so
// while the employee form holds the employee's transaction the edits belong to it; otherwise each post is final.
class TFrmHFTransf : public ui::Form {
    Q_OBJECT
public:
    TFrmHFTransf(ui::Context& context, common::Sessao& sessao);
    ~TFrmHFTransf() override;

    db::Table TbHFTransf;
    db::DataSource DtsHFTransf;
    ui::DBGrid* DBGridHFTransf = nullptr;
    QPushButton* BtnFechar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    common::Sessao& sessao_;
};

}  // namespace registers
