#include "banking/Registro.h"

#include <memory>

#include "banking/cbCob001.h"
#include "banking/cbCob104.h"
#include "banking/cbCob237.h"
#include "banking/cbCob341.h"

namespace banking {

namespace {

template <class Banco>
EntradaRegistro entrada(const char* classe) {
    return {QString::fromLatin1(classe), [] { return std::make_unique<Banco>(); }};
}

}  // namespace

// One line per bank unit, in no particular order; the registry looks a bank up by its class name.
std::vector<EntradaRegistro> BancosDoSistema() {
    return {
        entrada<TcbBanco001>("TcbBanco001"),
        entrada<TcbBanco104>("TcbBanco104"),
        entrada<TcbBanco237>("TcbBanco237"),
        entrada<TcbBanco341>("TcbBanco341"),
    };
}

}  // namespace banking
