#include "care/RegistraFormularios.h"

#include "common/FabricasFormularios.h"

namespace care {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    (void)fabricas;
}

}  // namespace care
