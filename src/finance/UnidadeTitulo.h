#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
class Table;
}  // namespace db

namespace finance {

// A button that moves titles is a final step: the title goes into edit (its rights, lock and transaction), the
// handlers' commits inside only move the unit's mark, and at its end the button's work commits together with
// what the title's form had pending in its transaction (the form owns that transaction; the next change starts
// a new one). Inside another form's unit on the same connection (a register opened from a form that is editing)
// the step is refused before it changes anything: that form's confirmation would commit it, its cancel undo it.
// A failure (or `Desfaz`) cancels the rows left pending, undoes everything the unit wrote, reads the tables again
// and runs `aoDesfazer` (a read-only mark put back); the form is left as before the button.
class UnidadeTitulo {
public:
    UnidadeTitulo(common::Sessao& sessao, db::Table& titulo, std::function<void()> aoDesfazer = {});
    ~UnidadeTitulo();
    UnidadeTitulo(const UnidadeTitulo&) = delete;
    UnidadeTitulo& operator=(const UnidadeTitulo&) = delete;

    // Rows the work puts in insert or edit besides the title (a movement appended by a dialog).
    void Acompanha(std::initializer_list<db::DataSet*> linhas);
    // Runs the work and commits; a failure undoes it all and goes on its way.
    void Executa(const std::function<void()>& trabalho);
    void Desfaz() noexcept;

private:
    common::Sessao& sessao_;
    db::Table& titulo_;
    db::Connection& conexao_;
    std::function<void()> aoDesfazer_;
    std::vector<db::DataSet*> linhas_;
    // Started here: a failure rolls all of it back; otherwise only back to `inicio_`.
    bool transacaoPropria_ = false;
    bool aberta_ = false;
    long long inicio_ = 0;
};

}  // namespace finance
