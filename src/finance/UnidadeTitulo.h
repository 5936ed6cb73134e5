#pragma once

#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/PassoDesfazivel.h"
#include "finance/Premissa.h"

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
class Field;
class Table;
}  // namespace db

namespace finance {

// A button that moves titles or saves at once is a final step of the title form's unit: the title form owns the
// unit (its row in edit; a step of it, `common::PassoDesfazivel`, names that row), the button puts the row into
// edit when it is not already (its rights, lock and the form's transaction), its handlers' commits inside only
// move a session unit's mark, and at its end the button's work commits together with what the form had pending.
// Inside another form's unit on the same connection (a register opened from a form that is editing) the step is
// refused before it changes anything: that form's confirmation would commit it, its cancel undo it.
// A failure (or `Desfaz`) undoes only what the button did: the rows it put in insert or edit are cancelled, the
// values it set through `Atribui` go back, its writes are rolled back to its mark, the tables at rest are read
// again and `aoDesfazer` runs (a read-only mark put back, a list shown again). What the user had typed before the
// button (the title's row and companions already pending) stays on screen and pending; a title the button itself
// put into edit is cancelled, which ends the form's unit as its cancel does.
// What the button decided from the title its form showed (`Premissa`) is checked as the title is held, before any
// write: a title another workstation removed or changed meanwhile refuses the button (the form closed, or showing the
// title as it is now), never another title in its place.
class UnidadeTitulo {
public:
    UnidadeTitulo(common::Sessao& sessao, db::Table& titulo, Premissa premissa, std::function<void()> aoDesfazer = {});
    ~UnidadeTitulo();
    UnidadeTitulo(const UnidadeTitulo&) = delete;
    UnidadeTitulo& operator=(const UnidadeTitulo&) = delete;

    // Companion rows of the work (a movement a dialog appends, the title's note): those the work puts in insert
    // or edit are cancelled on undo; those already pending when named are the user's typing and stay.
    void Acompanha(std::initializer_list<db::DataSet*> linhas);
    // A value the work sets on a row already pending (the title's status): put back on undo.
    void Atribui(db::Field& campo, const QVariant& valor) { passo_.Atribui(campo, valor); }
    // Runs the work and commits; a failure undoes it and goes on its way.
    void Executa(const std::function<void()>& trabalho);
    void Desfaz() noexcept;

private:
    struct Linha {
        db::DataSet* ds;
        bool digitada;  // pending before the button: the user's, never cancelled here
    };
    common::Sessao& sessao_;
    db::Table& titulo_;
    db::Connection& conexao_;
    Premissa premissa_;
    std::function<void()> aoDesfazer_;
    std::vector<Linha> linhas_;
    common::PassoDesfazivel passo_;
    // The title was at rest: the button began the form's unit, so undoing it leaves nothing of the unit open.
    bool comecou_ = false;
    bool aberta_ = false;
    // The title was no longer there when the button held it.
    bool sumiu_ = false;
};

}  // namespace finance
