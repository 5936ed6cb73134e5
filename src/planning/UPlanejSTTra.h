#pragma once

#include <QString>

#include "common/FormulariosAbertos.h"
#include "common/TabelaEmprestada.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBGrid;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;
class MedidasNivel;

// The sector of the planning ("FrmPlanejSTTra"): the company form's current sector row (just inserted by the
// wizard or existing), its texts, its measures and, for a sector of the company itself, its other names and
// its deactivation. Everything joins the company's transaction.
class TFrmPlanejSTTra : public ui::Form, public common::LinhaPlanejamentoAberta {
    Q_OBJECT
public:
    TFrmPlanejSTTra(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);
    ~TFrmPlanejSTTra() override;

    enum Pagina { PgAmbiente = 0, PgMedidas = 1, PgMedica = 2, PgDenominacoes = 3 };

    void MostraAlterandoRegistro() override;

    QLineEdit* EdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    ui::DBCheckBox* DBCheckBSetorTraPPRA = nullptr;
    ui::DBCheckBox* DBCheckBStatus = nullptr;
    ui::PageControl* PageCSetorTra = nullptr;
    MedidasNivel* Medidas = nullptr;
    ui::DBGrid* DBGridSetorTNo = nullptr;
    QPushButton* BtnNoSetorTNo = nullptr;
    QPushButton* BtnExSetorTNo = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbSetorTNo;
    db::DataSource DtsSetorTNo;
    db::DataSource DtsSTObs;

    void DBCheckBSetorTraPPRAClick();
    void PageCSetorTraChange();
    void BtnOkClick();
    void BtnNoSetorTNoClick();
    void BtnExSetorTNoClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void ajustaNomes();

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    common::TabelaEmprestada acoes_;
    QString statusAbertura_;
};

}  // namespace planning
