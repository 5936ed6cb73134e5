#include "finance/regras/FinanceTables.h"

#include "finance/regras/DevolvidosAnteriores.h"
#include "finance/regras/FinanceTableGroups.h"

namespace finance {

QList<db::TableDef> tables() {
    QList<db::TableDef> all;
    all << titleTables() << invoiceTables() << chequeTables() << bankTables() << accountTables() << workTables()
        << devolucaoTables();
    return all;
}

QList<db::SeedRow> firstRows() { return bankFirstRows() + devolucaoFirstRows(); }

}  // namespace finance
