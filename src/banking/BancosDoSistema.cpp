#include "banking/Registro.h"

#include <memory>

#include "banking/cbCob038.h"
#include "banking/cbCob104.h"
#include "banking/cbCob151.h"
#include "banking/cbCob237.h"
#include "banking/cbCob244.h"
#include "banking/cbCob341.h"
#include "banking/cbCob347.h"
#include "banking/cbCob356.h"
#include "banking/cbCob389.h"
#include "banking/cbCob399.h"
#include "banking/cbCob422.h"
#include "banking/cbCob479.h"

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
        entrada<TcbBanco104>("TcbBanco104"),
        entrada<TcbBanco237>("TcbBanco237"),
        entrada<TcbBanco341>("TcbBanco341"),
        entrada<TcbBanco038>("TcbBanco038"),
        entrada<TcbBanco151>("TcbBanco151"),
        entrada<TcbBanco244>("TcbBanco244"),
        entrada<TcbBanco347>("TcbBanco347"),
        entrada<TcbBanco356>("TcbBanco356"),
        entrada<TcbBanco389>("TcbBanco389"),
        entrada<TcbBanco399>("TcbBanco399"),
        entrada<TcbBanco422>("TcbBanco422"),
        entrada<TcbBanco479>("TcbBanco479"),
    };
}

}  // namespace banking
