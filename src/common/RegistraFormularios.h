#pragma once

namespace common {

class FabricasFormularios;

// The register forms of the shared layer (users), by form name.
void RegistraFormularios(FabricasFormularios& fabricas);

}  // namespace common
