#pragma once

#include <QString>

// The stand-in banks of the test programs, registered before any test runs: 999 (every operation),
// 998 (its name only), 997, whose every operation fails and which counts its live instances, and 996
// (name and nosso-número digit, no slip formatting).
namespace bancos_de_teste {

int InstanciasVivasDo997();
// The message of 997's failures.
inline const QString Falha997 = QStringLiteral("Falha interna do banco 997");

}  // namespace bancos_de_teste
