#pragma once

namespace common {
class FabricasFormularios;
}
namespace report {
class Printing;
}

namespace finance {

// Registers the finance forms and prints by name; the shell calls it once at start-up with the program's
// printing, which the prints go through.
void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao);

}  // namespace finance
