#include "finance/RegistraFormularios.h"

#include "common/FabricasFormularios.h"
#include "platform/report/Printing.h"

namespace finance {

void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao) {
    (void)fabricas;
    (void)impressao;
}

}  // namespace finance
