// Rules read the rules below them.
#include "planning/regras/PlanningTables.h"
#include "registers/regras/FuncionaRegras.h"
#include "catalogs/regras/CatalogTables.h"
#include "platform/db/Table.h"
