#pragma once
// The shared layer knows no subsystem.
#include "registers/regras/RegisterTables.h"
