/*
 * Helpers for detail tables that are in edit: find the first one pending, cancel them all, post a
 * note, or post a note only when its Obs has text.
 */
#include "finance/DetalhesTitulo.h"

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"

namespace finance {

const db::DataSet* DetalhePendente(std::initializer_list<const db::DataSet*> detalhes) {
    // The first pending detail in list order is returned; nullptr means none are pending.
    for (const db::DataSet* d : detalhes)
        if (EmEdicao(*d))
            return d;
    return nullptr;
}

void CancelaDetalhes(std::initializer_list<db::Table*> detalhes, const char* oQue) {
    for (db::Table* d : detalhes) {
        // Each cancel is tried on its own, so one failure is logged under oQue and the rest are
        // still cancelled.
        try {
            if (EmEdicao(*d))
                d->Cancel();
        } catch (...) {
            os::logSwallowed(oQue);
        }
    }
}

void GravaNota(db::Table& nota, db::DataSource& fonte) {
    if (!EmEdicao(nota))
        return;
    emit fonte.updateData();
    nota.Post();
}

void GravaNotaNaoVazia(db::Table& nota, db::DataSource& fonte) {
    if (!EmEdicao(nota))
        return;
    emit fonte.updateData();
    // A blank Obs, such as "   ", cancels a new note or deletes an existing one instead of posting
    // it.
    if (!nota[QStringLiteral("Obs")].AsString().trimmed().isEmpty())
        nota.Post();
    else if (nota.State() == db::dsInsert)
        nota.Cancel();
    else
        nota.Delete();
}

}  // namespace finance
