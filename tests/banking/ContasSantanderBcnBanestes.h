#pragma once

#include "TitulosDeExemplo.h"

// The payee accounts of banks 021, 033, 291 and 353 in their tests and golden files.
namespace exemplos {

// banco, agência, dígito da agência, conta, dígito da conta, código do cedente, seu dígito, carteira
inline const Conta Banestes{"021", "0123", "", "12345", "6", "12345", "6", "2"};
inline const Conta SantanderBanespa{"033", "12", "", "", "", "123456", "7", "101"};
inline const Conta Bcn{"291", "12", "3", "654321", "7", "123456", "8", "1"};
inline const Conta Santander{"353", "12", "", "345", "6", "", "", "101"};

}  // namespace exemplos
