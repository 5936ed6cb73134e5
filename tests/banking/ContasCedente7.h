#pragma once

#include <QStringList>

#include "TitulosDeExemplo.h"

// The payees of banks 320, 394, 409 and 745 in the golden files, and the collections those files were
// written for: the títulos of TitulosDeExemplo.h, processed on 15/01/2026 (the date the headers carry).
namespace exemplos {

inline const Conta Bicbanco{"320", "1234", "", "12345", "6", "123456", "7", "1"};
inline const Conta Bmc{"394", "0001", "", "54321", "0", "12345", "6", "1"};
inline const Conta Unibanco{"409", "123", "4", "12345", "6", "123456", "7", "5"};
inline const Conta Citibank{"745", "12345", "", "7654321", "0", "654321", "0", "1"};

// Títulos 1 (nosso número 1234567), 2 (42) and 3 (2) of `conta`, or only the first.
void TitulosCedente7(banking::TcbCobranca& c, const Conta& conta, bool tres);

// The lines the bank's handler writes for `c`.
QStringList RemessaDoBanco(banking::TcbCobranca& c);

}  // namespace exemplos
