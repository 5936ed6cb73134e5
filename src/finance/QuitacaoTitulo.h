#pragma once

#include <functional>
#include <initializer_list>

#include "finance/regras/Transferencias.h"

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Table;
}  // namespace db
namespace ui {
class Context;
}

namespace finance {

// Settling a title and reversing a settled one: each one unit on the title's connection (UnidadeTitulo), so a
// title is never left in both families.

// "&Baixar": the settlement dialog (`tipo`: 0 a receivable, 1 a payable) appends the movement; then the movement's
// post, the note's delete, `apagaItens` (the title's items, when it has any) and the title's delete commit
// together. `itens`, when given, is followed by the unit with the note; `aoDesfazer` runs when the unit is undone.
// `confere`, when given, runs once the title is held (in edit), before the dialog: its refusal undoes the unit.
// A title settled, reversed or removed on another workstation since the form showed it is refused, saying so, and
// `aoSumir` ends the form. False when the dialog was cancelled (the unit undone, nothing written).
struct Baixa {
    int tipo = 0;
    db::Table* itens = nullptr;
    std::function<void()> apagaItens = {};
    std::function<void()> aoDesfazer = {};
    std::function<void()> confere = {};
    std::function<void()> aoSumir = {};
};
bool BaixaTitulo(common::Sessao& sessao, ui::Context& contexto, db::Table& titulo, db::Table& nota,
                 const Baixa& baixa);

// "&Estornar": asked first ("deseja realmente estornar este Título?", No aborts); the movement loses its read-only
// mark while the unit writes the title back by `regra` and deletes the movement (its `detalhes` followed); a
// failure puts the mark back. The target family's `destino`, when open, is read again. A movement reversed or
// removed on another workstation since the form showed it is refused, saying so, and `aoSumir` ends the form.
void EstornaMovimento(common::Sessao& sessao, db::Table& mov, std::initializer_list<db::DataSet*> detalhes,
                      Transferencia regra, db::Table& destino, std::function<void()> aoSumir);

}  // namespace finance
