/*
 * Hooks a detail table to its company row for the lifetime of a dialog, saving and later restoring
 * the table's own handlers.
 */
#include "registers/regras/DetalheEmpresa.h"

#include "common/EngineHelpers.h"

namespace registers {

bool EmEdicao(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

void EmpresaEmEdicao(db::DataSet& empresa) {
    // Only a browsing row is put into edit. A row already in insert or edit, or in any other
    // state, is left as it is.
    if (empresa.State() == db::dsBrowse)
        empresa.Edit();
}

// All five handlers are copied before any is replaced, so the destructor can put back exactly what
// the table had.
DetalheDaEmpresa::DetalheDaEmpresa(db::DataSet& detalhe, db::DataSet& empresa)
    : detalhe_(detalhe),
      beforeInsert_(detalhe.BeforeInsert),
      beforeEdit_(detalhe.BeforeEdit),
      beforeDelete_(detalhe.BeforeDelete),
      afterPost_(detalhe.AfterPost),
      afterDelete_(detalhe.AfterDelete) {
    // The previous handler is captured by value, but the company is captured by reference. The
    // company dataset must therefore outlive this object.
    const auto antes = [&empresa](db::DataSet::Event anterior) {
        return [&empresa, anterior](db::DataSet& ds) {
            if (anterior)
                anterior(ds);
            EmpresaEmEdicao(empresa);
        };
    };
    detalhe.BeforeInsert = antes(beforeInsert_);
    detalhe.BeforeEdit = antes(beforeEdit_);
    detalhe.BeforeDelete = antes(beforeDelete_);
    // The company form's own after-post flushes (and keeps its sums in step); without it, the dialog flushes.
    if (!detalhe.AfterPost)
        detalhe.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    if (!detalhe.AfterDelete)
        detalhe.AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
}

// Restores all five saved handlers, including the after-post and after-delete ones this object
// never replaced.
DetalheDaEmpresa::~DetalheDaEmpresa() {
    detalhe_.BeforeInsert = beforeInsert_;
    detalhe_.BeforeEdit = beforeEdit_;
    detalhe_.BeforeDelete = beforeDelete_;
    detalhe_.AfterPost = afterPost_;
    detalhe_.AfterDelete = afterDelete_;
}

}  // namespace registers
