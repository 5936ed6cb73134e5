#pragma once

#include <QObject>

#include "platform/ui/EnterMovesOn.h"

namespace common {
class Sessao;
}
namespace db {
class DataSource;
}
namespace ui {
class ControlBuilder;
class DBEdit;
class DBLookupComboBox;
class LinkLabel;
}  // namespace ui

namespace finance {

// A title's payment form: the code, the list of FormPgto.db by description and the "Novo" link beside it, laid
// on the builder's row over the title's data source. A typed code the list does not have is refused while the
// title is edited; "Novo" adds a payment form in the code form (Tag 9) over a row appended beforehand, saved
// on its own (the catalog is not part of the title), and the list shows it at once.
class FormaPagamentoTitulo : public QObject {
public:
    // `enter`: what Enter in the code does on this form (moves on, or runs the check and stays).
    FormaPagamentoTitulo(common::Sessao& sessao, ui::ControlBuilder& b, db::DataSource* titulo,
                         ui::EnterRule enter = ui::EnterRule::MovesOn);

    ui::DBEdit* DBEdCodPgto = nullptr;
    ui::DBLookupComboBox* DBLookupCBFormPgto = nullptr;
    ui::LinkLabel* LbNoFormPgto = nullptr;

    void DBEdCodPgtoExit();
    void LbNoFormPgtoClick();
    // The same check at the title's save: a code refused on leaving the edit and left as typed (the edit does
    // not signal its exit again while its text is unchanged) must not be saved.
    void Confere();

private:
    common::Sessao& sessao_;
    db::DataSource* fonte_;
    bool verificando_ = false;
};

}  // namespace finance
