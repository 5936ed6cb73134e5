/*
 * Snapshots a borrowed table's open state, filter, index, Tag and its three before-change handlers
 * at construction. Restaura puts all of them back, and the destructor also calls it, so any way
 * out of the form's scope restores the table. AntesDeAlterar chains a form's handler ahead of the
 * saved originals. The destructor logs and swallows errors, since a throw escaping it during
 * unwinding would end the program.
 */
#include "common/TabelaEmprestada.h"

#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"

namespace common {

TabelaEmprestada::TabelaEmprestada(db::Table& tabela)
    : tabela_(tabela), ativa_(tabela.Active()), filtrada_(tabela.Filtered()), filtro_(tabela.Filter()),
      indice_(tabela.IndexFieldNames()), tag_(tabela.Tag), beforeInsert_(tabela.BeforeInsert),
      beforeEdit_(tabela.BeforeEdit), beforeDelete_(tabela.BeforeDelete) {}

TabelaEmprestada::~TabelaEmprestada() {
    try {
        Restaura();
    } catch (...) {
        os::logSwallowed("putting a borrowed table back");
    }
}

void TabelaEmprestada::AntesDeAlterar(const db::DataSet::Event& antes) {
    // Chains onto the saved handler, not the current one, so a second call replaces the chain
    // instead of nesting it; an empty original is skipped.
    const auto encadeia = [antes](const db::DataSet::Event& proprio) {
        return [antes, proprio](db::DataSet& ds) {
            antes(ds);
            if (proprio)
                proprio(ds);
        };
    };
    tabela_.BeforeInsert = encadeia(beforeInsert_);
    tabela_.BeforeEdit = encadeia(beforeEdit_);
    tabela_.BeforeDelete = encadeia(beforeDelete_);
}

void TabelaEmprestada::Restaura() {
    if (restaurada_)
        return;
    restaurada_ = true;
    tabela_.BeforeInsert = beforeInsert_;
    tabela_.BeforeEdit = beforeEdit_;
    tabela_.BeforeDelete = beforeDelete_;
    tabela_.Tag = tag_;
    // A pending insert or edit is discarded, so the restored table never keeps the form's unsaved
    // row.
    if (tabela_.State() == db::dsEdit || tabela_.State() == db::dsInsert)
        tabela_.Cancel();
    tabela_.Close();
    // The filter and index are set while the table is closed; it reopens only if it was open when
    // borrowed.
    tabela_.SetFilter(filtro_);
    tabela_.SetFiltered(filtrada_);
    tabela_.SetIndexFieldNames(indice_);
    if (ativa_)
        tabela_.Open();
}

}  // namespace common
