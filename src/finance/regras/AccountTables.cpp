/*
 * Defines two account tables: groups keyed by a two-character code, and subaccounts keyed by their
 * group's code plus a four-character code, each with a description and status.
 */
#include "finance/regras/FinanceTableGroups.h"

namespace finance {

QList<db::TableDef> accountTables() {
    // ContaSub repeats CodContaGrupo in its key, so the same subaccount code can recur under
    // different groups.
    return {
        db::TableDef("ContaGru")
            .text("CodContaGrupo", 2)
            .text("Descricao", 50)
            .text("TipoConta", 1)
            .text("Status", 1)
            .key({"CodContaGrupo"}),
        db::TableDef("ContaSub")
            .text("CodContaGrupo", 2)
            .text("CodContaSub", 4)
            .text("Descricao", 50)
            .integer("CodCentroCusto")
            .text("Status", 1)
            .key({"CodContaGrupo", "CodContaSub"}),
    };
}

}  // namespace finance
