/*
 * Builds the list the bank registry is filled from. Each entry pairs a class name with a factory
 * that creates a new handler of that class each time it is called, so the list holds no handler
 * objects itself.
 */
#include "banking/Registro.h"

#include <memory>

#include "banking/cbCob001.h"
#include "banking/cbCob021.h"
#include "banking/cbCob033.h"
#include "banking/cbCob038.h"
#include "banking/cbCob104.h"
#include "banking/cbCob151.h"
#include "banking/cbCob237.h"
#include "banking/cbCob244.h"
#include "banking/cbCob291.h"
#include "banking/cbCob320.h"
#include "banking/cbCob341.h"
#include "banking/cbCob347.h"
#include "banking/cbCob353.h"
#include "banking/cbCob356.h"
#include "banking/cbCob389.h"
#include "banking/cbCob394.h"
#include "banking/cbCob399.h"
#include "banking/cbCob409.h"
#include "banking/cbCob422.h"
#include "banking/cbCob479.h"
#include "banking/cbCob745.h"

namespace banking {

namespace {

// The lambda captures nothing and is instantiated once per Banco type. The name is read with
// fromLatin1, so it must be plain ASCII, as every name below is. The string and the type are given
// separately and must be kept equal by hand.
template <class Banco>
EntradaRegistro entrada(const char* classe) {
    return {QString::fromLatin1(classe), [] { return std::make_unique<Banco>(); }};
}

}  // namespace

// One line per bank unit, in no particular order; the registry looks a bank up by its class name.
std::vector<EntradaRegistro> BancosDoSistema() {
    // Each call builds a new vector of 21 entries with new factories.
    return {
        entrada<TcbBanco001>("TcbBanco001"),
        entrada<TcbBanco021>("TcbBanco021"),
        entrada<TcbBanco033>("TcbBanco033"),
        entrada<TcbBanco038>("TcbBanco038"),
        entrada<TcbBanco104>("TcbBanco104"),
        entrada<TcbBanco151>("TcbBanco151"),
        entrada<TcbBanco237>("TcbBanco237"),
        entrada<TcbBanco244>("TcbBanco244"),
        entrada<TcbBanco291>("TcbBanco291"),
        entrada<TcbBanco320>("TcbBanco320"),
        entrada<TcbBanco341>("TcbBanco341"),
        entrada<TcbBanco347>("TcbBanco347"),
        entrada<TcbBanco353>("TcbBanco353"),
        entrada<TcbBanco356>("TcbBanco356"),
        entrada<TcbBanco389>("TcbBanco389"),
        entrada<TcbBanco394>("TcbBanco394"),
        entrada<TcbBanco399>("TcbBanco399"),
        entrada<TcbBanco409>("TcbBanco409"),
        entrada<TcbBanco422>("TcbBanco422"),
        entrada<TcbBanco479>("TcbBanco479"),
        entrada<TcbBanco745>("TcbBanco745"),
    };
}

}  // namespace banking
