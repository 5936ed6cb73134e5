/*
 * Re-links a detail table to another master for the guard's lifetime. The constructor saves the
 * former master, link fields, order and open state before relinking and reopening. Restaura puts
 * all of that back once, whether it is called directly or by the destructor, which logs rather
 * than throws.
 */
#include "care/LigacaoTemporaria.h"

#include "platform/os/SwallowedError.h"

namespace care {

LigacaoTemporaria::LigacaoTemporaria(db::DataSet& tabela, db::DataSource* mestre, const QString& campos)
    : tabela_(tabela),
      mestre_(tabela.MasterSource()),
      campos_(tabela.MasterFields()),
      indice_(tabela.IndexFieldNames()),
      ativa_(tabela.Active()) {
    tabela_.Close();
    tabela_.SetMasterSource(mestre);
    tabela_.SetMasterFields(campos);
    tabela_.Open();
}

LigacaoTemporaria::~LigacaoTemporaria() {
    try {
        Restaura();
    } catch (...) {
        os::logSwallowed("putting a detail table back on its master");
    }
}

void LigacaoTemporaria::Restaura() {
    if (restaurada_)
        return;
    restaurada_ = true;
    // A pending insert or edit is cancelled, not posted, before the table closes.
    if (tabela_.State() == db::dsInsert || tabela_.State() == db::dsEdit)
        tabela_.Cancel();
    tabela_.Close();
    tabela_.SetMasterSource(mestre_);
    tabela_.SetMasterFields(campos_);
    tabela_.SetIndexFieldNames(indice_);
    if (ativa_)
        tabela_.Open();
}

}  // namespace care
