#pragma once
// Finance sits above the registers only.
#include "planning/regras/PlanningTables.h"
