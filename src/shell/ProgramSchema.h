#pragma once

// The program schema lives in its own library (programa/ProgramSchema.h); these names stay for the callers
// that still spell it through the shell.
#include "programa/ProgramSchema.h"

namespace shell {

using programa::ProgramSchema;
using programa::Programa;

}  // namespace shell
