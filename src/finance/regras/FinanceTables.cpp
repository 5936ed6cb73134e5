/*
 * Gathers the finance module's table definitions from each group function plus the devolucao and
 * limite tables, and its seed rows from the bank rows and those two modules.
 */
#include "finance/regras/FinanceTables.h"

#include "finance/regras/DevolvidosAnteriores.h"
#include "finance/regras/FinanceTableGroups.h"
#include "finance/regras/LimiteAnterior.h"

namespace finance {

QList<db::TableDef> tables() {
    QList<db::TableDef> all;
    all << titleTables() << invoiceTables() << chequeTables() << bankTables() << accountTables() << workTables()
        << devolucaoTables() << limiteTables();
    return all;
}

QList<db::SeedRow> firstRows() { return bankFirstRows() + devolucaoFirstRows() + limiteFirstRows(); }

}  // namespace finance
