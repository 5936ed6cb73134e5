// A form reads any subsystem's rules and its own.
#include "care/regras/CareTables.h"
#include "finance/regras/FinanceTables.h"
#include "registers/regras/FuncionaRegras.h"
#include "common/Sessao.h"
