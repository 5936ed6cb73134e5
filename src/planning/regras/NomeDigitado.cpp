/*
 * Closes the grid's edited name row: posted when its description has non-blank text, otherwise
 * cancelled and, if the row already existed, deleted.
 */
#include "planning/regras/NomeDigitado.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace planning {

void FechaNomeDigitado(db::Table& nomes) {
    if (!nomes.Active() || (nomes.State() != db::dsEdit && nomes.State() != db::dsInsert))
        return;
    if (!nomes[QStringLiteral("Descricao")].AsString().trimmed().isEmpty()) {
        nomes.Post();
        return;
    }
    // The state must be read before Cancel ends the edit.
    const bool novo = nomes.State() == db::dsInsert;
    nomes.Cancel();
    if (!novo)
        nomes.Delete();
}

}  // namespace planning
