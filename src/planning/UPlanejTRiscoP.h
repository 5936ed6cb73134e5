#pragma once

#include "common/TabelaEmprestada.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace common {
class PassoDesfazivel;
class Sessao;
}  // namespace common
namespace ui {
class DBGrid;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;
class MedidasNivel;

// One risk of a planned function ("FrmPlanejTRiscoP"), on the company form's current risk row: its flags, its
// agents (through the agent dialog) and its own measures. A risk just added (the row in insert) receives the
// register's measures at opening; leaving it unconfirmed undoes the whole unit the wizard marked before the
// risk's insert (`Unidade`): the measures, the company actions they brought and the agents confirmed meanwhile.
class TFrmPlanejTRiscoP : public ui::Form {
    Q_OBJECT
public:
    TFrmPlanejTRiscoP(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);
    ~TFrmPlanejTRiscoP() override;

    enum Pagina { PgAgentes = 0, PgMedidas = 1 };

    // The new risk's unit, marked by the caller before the risk's insert; null when editing.
    common::PassoDesfazivel* Unidade = nullptr;

    QLineEdit* EdCodRisco = nullptr;
    QLineEdit* EdDscRisco = nullptr;
    ui::PageControl* PageCTRiscoP = nullptr;
    ui::DBGrid* DBGridAgRiscoP = nullptr;
    QPushButton* BtnEdAgRiscoP = nullptr;
    QPushButton* BtnNoAgRiscoP = nullptr;
    QPushButton* BtnExAgRiscoP = nullptr;
    MedidasNivel* Medidas = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;
    db::DataSource DtsAgRiscoP;

    void PageCTRiscoPChange();
    void BtnNoAgRiscoPClick();
    void BtnEdAgRiscoPClick();
    void BtnExAgRiscoPClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    ChavePlanejamento chave() const;
    bool riscoProtegido() const;
    void ajustaAgentes();

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    common::TabelaEmprestada acoes_;
    common::TabelaEmprestada agentesCatalogo_;
    bool novo_ = false;
    bool confirmado_ = false;
    db::TxId transacaoUnidade_ = 0;
};

}  // namespace planning
