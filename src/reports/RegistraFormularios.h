#pragma once

#include <QStringList>

namespace common {
class FabricasFormularios;
}
namespace report {
class Printing;
}

namespace reports {

// Registers the working forms of the reports by name ("FrmImpressao", the report chooser); the shell calls
// it once at start-up with the program's printing, which the forms print through.
// The reports run through that printing too.
void RegistraFormularios(common::FabricasFormularios& fabricas, report::Printing& impressao);

}  // namespace reports
