// Finance sits above the registers.
#include "registers/regras/RegisterTables.h"
#include "banking/Titulo.h"
