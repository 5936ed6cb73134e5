/*
 * Points the shared scratch table at one table for a scope and resets it afterwards; LimpaTabela
 * does the reset.
 */
#include "common/TbAuxUso.h"

#include "platform/db/Table.h"

namespace common {

void LimpaTabela(db::Table& tabela) {
    if (tabela.Active())
        tabela.CancelRange();
    tabela.Close();
    tabela.SetFiltered(false);
    tabela.SetFilter(QString());
}

TbAuxUso::TbAuxUso(db::Table& aux, const QString& tabela, const QString& indices) : aux_(aux) {
    LimpaTabela(aux_);
    aux_.SetTableName(tabela);
    aux_.SetIndexFieldNames(indices);
    try {
        aux_.Open();
    } catch (...) {
        aux_.SetIndexFieldNames(QString());
        throw;
    }
}

TbAuxUso::~TbAuxUso() {
    aux_.Close();
    aux_.SetIndexFieldNames(QString());
}

}  // namespace common
