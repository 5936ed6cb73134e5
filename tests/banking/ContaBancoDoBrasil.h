#pragma once

#include "TitulosDeExemplo.h"

namespace exemplos {

// The payee's account at bank 001 in the golden files: agency 1234-5, account 12345-6, agreement 1234567-8,
// carteira 17.
inline const Conta BancoDoBrasil{"001", "1234", "5", "12345", "6", "1234567", "8", "17"};

}  // namespace exemplos
