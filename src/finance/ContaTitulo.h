#pragma once

#include <QObject>
#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/EnterMovesOn.h"

class QLineEdit;

namespace common {
class CampoBusca;
class Sessao;
}  // namespace common
namespace ui {
class ControlBuilder;
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace finance {

// A title's group and sub-account of the chart of accounts (codes, look-up boxes) with the cost centre the
// sub-account proposes, laid on the builder's rows over the title's data source. `tipoConta` picks the groups:
// "1" debit (payables), "0" credit (receipts). A typed code the list does not have is refused; a changed
// group clears the sub-account; a sub-account with a cost centre gives it to the title.
class ContaTitulo : public QObject {
public:
    // `enter`: what Enter in the codes does on this form (moves on, or runs the check and stays).
    ContaTitulo(common::Sessao& sessao, ui::ControlBuilder& b, db::DataSource* titulo, const QString& tipoConta,
                common::CampoBusca* centroCusto, ui::EnterRule enter = ui::EnterRule::MovesOn);

    db::Query QryContaGru, QryContaSub;
    db::DataSource DtsContaGru, DtsContaSub;
    ui::DBEdit* DBEdCodContaGrupo = nullptr;
    ui::DBEdit* DBEdCodContaSub = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaGrupo = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaSub = nullptr;

    // The cost centre a chosen sub-account gives its own to, when laid below the accounts.
    void SetCentroCusto(common::CampoBusca* centroCusto) { centroCusto_ = centroCusto; }
    // Opens the lists on the title's current values (the form's show).
    void Abre();
    void Fecha();
    void DBEdCodContaGrupoExit();
    void DBEdCodContaSubExit();

private:
    db::DataSet* titulo() const;
    bool emEdicao() const;
    void abreSubcontas();

    common::Sessao& sessao_;
    db::DataSource* fonte_;
    common::CampoBusca* centroCusto_;
    QString grupoAnterior_, subAnterior_;
    bool verificando_ = false;
};

}  // namespace finance
