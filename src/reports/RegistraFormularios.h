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

// The reports other subsystems ask for by name that are not made yet: each answers "Em construção" until
// it is registered here, and leaves this list then.
const QStringList& RelatoriosPorVir();

}  // namespace reports
