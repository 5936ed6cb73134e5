#include "banking/Registro.h"

namespace banking {

// One line per bank unit, in no particular order; the registry looks a bank up by its class name.
std::vector<EntradaRegistro> BancosDoSistema() { return {}; }

}  // namespace banking
