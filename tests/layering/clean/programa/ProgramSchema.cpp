// The program schema reads every subsystem's rules.
#include "care/regras/CareTables.h"
#include "finance/regras/FinanceTables.h"
#include "reports/regras/ReportTables.h"
#include "common/Programa.h"
