#pragma once

namespace common {
class FabricasFormularios;
}

namespace catalogs {

// Registers every catalog form's factory by name (the CID-10 lookup, the users form too); the shell calls it once
// at start-up. The code form and the accident-report form serve several tables: their factories are named by
// Tag ("FrmCadastro.10", "FrmCatTabela.1") and the forms they make are named "FrmCadastro" and "FrmCatTabela".
void RegistraFormularios(common::FabricasFormularios& fabricas);

}  // namespace catalogs
