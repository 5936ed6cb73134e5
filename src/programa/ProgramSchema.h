#pragma once

#include "common/Programa.h"
#include "platform/db/Schema.h"

namespace programa {

// Every table of the program as each subsystem declares it, with the rows a fresh data folder starts with.
// The version grows whenever a declaration changes, so an older data folder is brought up to date at start.
db::Schema ProgramSchema();

// The program a session runs: the schema above and, lowest first, what each subsystem's rules declare (shared
// tables, registers with their delete rules) with the block of the session that holds its shared tables.
common::Programa Programa();

}  // namespace programa
