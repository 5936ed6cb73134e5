#pragma once

namespace common {
class FabricasFormularios;
}

namespace care {

// Registers the care forms by name; the shell calls it once at start-up, and the other subsystems open
// them by name through the session's factories.
void RegistraFormularios(common::FabricasFormularios& fabricas);

}  // namespace care
