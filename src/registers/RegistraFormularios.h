#pragma once

namespace common {
class FabricasFormularios;
}

namespace registers {

// The register forms of this folder, by form name; the shell calls this once at start-up.
void RegistraFormularios(common::FabricasFormularios& fabricas);

}  // namespace registers
