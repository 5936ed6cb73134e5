/*
 * Saves each given table's master, link fields, order and open state at construction, and Restaura
 * puts them back in three passes: cancel pending rows, relink, then reopen or close. Every step
 * runs for every table. A failure is held, and only the first is rethrown after all passes finish.
 */
#include "care/LigacoesRecepcao.h"

#include <exception>

#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"

namespace care {

LigacoesRecepcao::LigacoesRecepcao(const QList<db::Table*>& tabelas) {
    for (db::Table* t : tabelas)
        estados_ << Estado{t, t->MasterSource(), t->MasterFields(), t->IndexFieldNames(), t->Active()};
}

LigacoesRecepcao::~LigacoesRecepcao() {
    try {
        Restaura();
    } catch (...) {
        os::logSwallowed("putting the reception desk's tables back");
    }
}

void LigacoesRecepcao::Restaura() {
    if (restaurada_)
        return;
    restaurada_ = true;
    // Every table is handled even when one fails; the first failure is reported afterwards.
    std::exception_ptr falha;
    // Runs one step and keeps only the first exception, so the remaining steps still run.
    const auto passo = [&falha](const auto& f) {
        try {
            f();
        } catch (...) {
            if (!falha)
                falha = std::current_exception();
        }
    };
    for (auto it = estados_.rbegin(); it != estados_.rend(); ++it)
        passo([&] {
            db::Table& t = *it->tabela;
            if (t.State() == db::dsEdit || t.State() == db::dsInsert)
                t.Cancel();
        });
    for (auto it = estados_.rbegin(); it != estados_.rend(); ++it)
        passo([&] {
            db::Table& t = *it->tabela;
            // A table whose link is unchanged is not closed, so its current row stays; only a
            // differing order is reset.
            if (t.MasterSource() == it->mestre && t.MasterFields() == it->campos) {
                if (t.IndexFieldNames() != it->indice)
                    t.SetIndexFieldNames(it->indice);  // an open table keeps its row
                return;
            }
            t.Close();
            t.SetMasterSource(it->mestre);
            t.SetMasterFields(it->campos);
            t.SetIndexFieldNames(it->indice);
        });
    // Masters first, so each detail opens on its master's row.
    for (const Estado& e : estados_)
        passo([&] {
            // Reopened only if it was open at construction, and closed if it was shut then but
            // opened since.
            if (e.ativa && !e.tabela->Active())
                e.tabela->Open();
            else if (!e.ativa && e.tabela->Active())
                e.tabela->Close();
        });
    if (falha)
        std::rethrow_exception(falha);
}

}  // namespace care
