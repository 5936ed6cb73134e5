#pragma once

#include <functional>
#include <initializer_list>

#include "platform/ui/EnterMovesOn.h"

namespace common {
class FormCadastro;
class Sessao;
}  // namespace common
namespace db {
class DataSource;
}
namespace ui {
class ControlBuilder;
class DBEdit;
}  // namespace ui

namespace finance {

struct RetencoesTitulo;

// The amounts of a title form (receivable, movement, invoice) and what recomputes them.

// The discount, bank fee and interest of a receipt, on one row of the builder over the title.
struct AjustesTitulo {
    ui::DBEdit* DBEdVlrDesconto = nullptr;
    ui::DBEdit* DBEdVlrTxBanco = nullptr;
    ui::DBEdit* DBEdVlrJuros = nullptr;
};
AjustesTitulo MontaAjustes(ui::ControlBuilder& b);

// Money edits: a typed "." enters as ",", and the value shows as money.
void FormataValores(std::initializer_list<ui::DBEdit*> valores);

// What the focused control holds goes to the title (`titulo`), then its retentions and net value follow.
void RecalculaTitulo(common::Sessao& sessao, db::DataSource& titulo);

// Leaving one of these edits recomputes the title; Enter in them follows the form's rule.
void RecalculaAoSair(common::FormCadastro& form, common::Sessao& sessao, std::initializer_list<ui::DBEdit*> valores,
                     ui::EnterRule enter);

// The IR mode the user chose (`indice`: 0 automatic, 1 typed): the automatic one recomputes the title; only the
// typed one opens the IR value.
void MudaModoIR(int indice, ui::DBEdit* vlrIR, const std::function<void()>& recalcula);

// A click on a retention box recomputes the title with the boxes' new states; the IR mode as `MudaModoIR`.
void LigaRetencoes(common::FormCadastro& form, const RetencoesTitulo& retencoes, std::function<void()> recalcula);

}  // namespace finance
