#pragma once

#include <QString>

#include "banking/Registro.h"

// For test programs, benchmarks and fuzzers only: a stand-in bank registered beside the program's list.
// It must be called before the registry is first used (before any test runs); later it fails.
namespace banking::testes {

void RegistrarBancoDeTeste(const QString& classe, FabricaManipulador fabrica);

}  // namespace banking::testes
