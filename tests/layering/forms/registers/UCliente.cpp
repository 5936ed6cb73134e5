// A form opens another subsystem's form by its registered name, never by include.
#include "planning/UPlanejamento.h"
#include "planning/regras/PlanningTables.h"
