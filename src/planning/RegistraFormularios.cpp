#include "planning/RegistraFormularios.h"

#include "common/FabricasFormularios.h"

namespace planning {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    (void)fabricas;
}

}  // namespace planning
