#pragma once
// Rules never read the rules above them.
#include "care/regras/CareTables.h"
