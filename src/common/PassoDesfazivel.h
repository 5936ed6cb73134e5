#pragma once

#include <QList>
#include <QVariant>

#include <optional>

#include "platform/db/Connection.h"

namespace db {
class DataSet;
class Field;
}  // namespace db

namespace common {

// One step of a user action that must leave nothing behind when any part of it fails: the rows it puts into
// edit, the values it sets on rows already being edited, and what it writes on the connection (undone back
// to a mark in the transaction it writes in). What came before the step (earlier changes of the same
// transaction, typing already in a row) stays.
//
// Who owns that transaction is said when the step is made, never guessed from whether one happens to be open:
// - a step of a form's unit names the form's row (`dono`): before its first write the row is put into edit,
//   which opens the form's transaction (its register's edit rule), and the step only marks it; it never
//   commits: the form's save or cancel ends the unit (the planning wizard's steps name the company row);
// - a step that saves at once, run with nothing of another form pending, names only the connection: it opens
//   a transaction of its own and Conclui commits it. Run inside another form's unit it only marks, and its
//   work is saved with that form: the caller posts the form first or refuses.
class PassoDesfazivel {
public:
    explicit PassoDesfazivel(db::Connection& conexao) : conexao_(conexao) {}
    explicit PassoDesfazivel(db::DataSet& dono);
    PassoDesfazivel(const PassoDesfazivel&) = delete;
    PassoDesfazivel& operator=(const PassoDesfazivel&) = delete;

    // Puts the row into edit unless it is already pending; a row this step put into edit is cancelled on undo.
    void Edita(db::DataSet& ds);
    // Sets (or clears) a value, keeping the first value it replaced for the undo.
    void Atribui(db::Field& campo, const QVariant& valor);
    void Limpa(db::Field& campo) { Atribui(campo, QVariant()); }
    // Before the step's first write: the owner's row into edit and a mark in its transaction; without an
    // owner, a mark in the open transaction, else a transaction of its own.
    void AntesDeGravar();
    // The step succeeded: a transaction of its own is committed; the owner's stays open.
    void Conclui();
    // Back to where the step began. Never throws: it runs while another failure is on its way out.
    void Desfaz() noexcept;
    bool Marcado() const { return marca_.has_value(); }

private:
    struct ValorAnterior {
        db::DataSet* ds;
        db::Field* campo;
        QVariant valor;
    };
    db::Connection& conexao_;
    db::DataSet* dono_ = nullptr;
    std::optional<db::Connection::Mark> marca_;
    db::TxId transacao_ = 0;
    bool propria_ = false;
    QList<db::DataSet*> editados_;
    QList<db::DataSet*> tocados_;
    QList<ValorAnterior> anteriores_;
};

}  // namespace common
