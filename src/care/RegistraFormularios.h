#pragma once

namespace common {
class FabricasFormularios;
}
namespace report {
class Printing;
}

namespace care {

// Registers the care forms and prints by name; the shell calls it once at start-up with the program's
// printing, which the prints go through, and the other subsystems open them by name through the session's
// factories.
void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao);

}  // namespace care
