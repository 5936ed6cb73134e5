/*
 * Records what one step changes so it can be undone: the rows it put into edit, the first value
 * each assigned field held, and every dataset touched. AntesDeGravar runs before the first write
 * and marks the owner's or the connection's transaction. Conclui commits only a transaction the
 * step opened. Desfaz restores values, cancels edits, rolls back and refreshes.
 */
#include "common/PassoDesfazivel.h"

#include "common/SqlHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"

namespace common {

namespace {

bool pendentePasso(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

db::Connection& conexaoDoDono(const db::DataSet& dono) {
    db::Connection* conexao = ConexaoDe(dono);
    if (!conexao)
        throw db::EngineError(QStringLiteral("O registro dono da unidade de trabalho não tem conexão."));
    return *conexao;
}

}  // namespace

// Throws before any state exists when the owner row has no connection, so a step never runs
// without one.
PassoDesfazivel::PassoDesfazivel(db::DataSet& dono) : conexao_(conexaoDoDono(dono)), dono_(&dono) {}

void PassoDesfazivel::Edita(db::DataSet& ds) {
    // A row already in edit or insert is not added to editados_, so an undo never cancels typing
    // the step did not start.
    if (pendentePasso(ds))
        return;
    ds.Edit();
    editados_ << &ds;
    if (!tocados_.contains(&ds))
        tocados_ << &ds;
}

void PassoDesfazivel::Atribui(db::Field& campo, const QVariant& valor) {
    db::DataSet* ds = campo.DataSet();
    bool guardado = false;
    // Only the first value replaced is kept: assigning 5 and then 7 to a field that held 3 still
    // undoes to 3.
    for (const ValorAnterior& a : std::as_const(anteriores_))
        guardado = guardado || a.campo == &campo;
    if (!guardado)
        anteriores_ << ValorAnterior{ds, &campo, campo.Value()};
    if (ds && !tocados_.contains(ds))
        tocados_ << ds;
    if (valor.isNull())
        campo.Clear();
    else
        campo.SetValue(valor);
}

void PassoDesfazivel::AntesDeGravar() {
    // Repeated calls before Conclui or Desfaz keep the first mark.
    if (marca_ || propria_)
        return;
    if (dono_) {
        // The owner's edit opens its unit; a refusal (rights, a row held elsewhere) stops the step here.
        Edita(*dono_);
        if (!conexao_.InTransaction())
            throw db::EngineError(QStringLiteral("A edição do registro não abriu a unidade de trabalho na conexão %1.")
                                      .arg(conexao_.name()));
    } else if (!conexao_.InTransaction()) {
        conexao_.StartTransaction();
        propria_ = true;
    }
    transacao_ = conexao_.transaction();
    marca_ = conexao_.SetMark();
}

void PassoDesfazivel::Conclui() {
    // Commits only the transaction this step opened, and only while it is still the open one.
    if (propria_ && conexao_.InTransaction() && conexao_.transaction() == transacao_)
        conexao_.Commit();
    propria_ = false;
    marca_.reset();
}

void PassoDesfazivel::Desfaz() noexcept {
    // Typing that was in a row before the step keeps; only what the step set goes back.
    for (auto a = anteriores_.crbegin(); a != anteriores_.crend(); ++a) {
        // Rows the step put into edit are skipped, because their Cancel below discards these
        // values anyway.
        if (!a->ds || editados_.contains(a->ds) || !pendentePasso(*a->ds))
            continue;
        try {
            if (a->valor.isNull())
                a->campo->Clear();
            else
                a->campo->SetValue(a->valor);
        } catch (...) {
            os::logSwallowed("putting back a value an undone step set");
        }
    }
    for (auto ds = editados_.crbegin(); ds != editados_.crend(); ++ds) {
        try {
            if (pendentePasso(**ds))
                (*ds)->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a row an undone step put in edit");
        }
    }
    // A cancel above may have ended the transaction already (a row whose cancel rolls its transaction back).
    try {
        // A transaction of the step's own rolls back whole; the owner's goes back only to the
        // mark, keeping its earlier changes.
        if (marca_ && conexao_.InTransaction() && conexao_.transaction() == transacao_) {
            if (propria_)
                conexao_.Rollback();
            else
                conexao_.RollbackToMark(*marca_);
        }
    } catch (...) {
        os::logSwallowed("rolling back an undone step's writes");
    }
    for (db::DataSet* ds : std::as_const(tocados_)) {
        try {
            // Only browsing datasets are refreshed, so their rows are read again after the
            // rollback.
            if (ds->Active() && ds->State() == db::dsBrowse)
                ds->Refresh();
        } catch (...) {
            os::logSwallowed("refreshing a table after an undone step");
        }
    }
    editados_.clear();
    anteriores_.clear();
    tocados_.clear();
    marca_.reset();
    propria_ = false;
}

}  // namespace common
