#pragma once

namespace common {
class FabricasFormularios;
}

namespace catalogs {

// Registers the CID-10 lookup under its form name, so the main window and the care and planning forms open it
// through common::ConsultaCID10 / EscolheCID10.
void RegistraFormularioCID10(common::FabricasFormularios& fabricas);

}  // namespace catalogs
