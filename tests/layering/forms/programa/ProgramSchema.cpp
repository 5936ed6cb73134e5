// The program schema holds no form: a program that needs only the schema links no form library.
#include "registers/UCliente.h"
#include "registers/regras/RegisterTables.h"
