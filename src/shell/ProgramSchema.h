#pragma once

#include "platform/db/Schema.h"

namespace shell {

// Every table of the program as each subsystem declares it, with the rows a fresh data folder starts with.
// The version grows whenever a declaration changes, so an older data folder is brought up to date at start.
db::Schema ProgramSchema();

}  // namespace shell
