#pragma once
// Rules sit below the program schema that assembles them.
#include "programa/ProgramSchema.h"
