#pragma once

#include <QString>

namespace common {

// The short month name the program shows in captions ("jan" .. "dez"), from a fixed table: the machine's
// locale never changes it, and pt_BR's own short names end in a dot ("fev.").
// `mes` from 1 to 12; any other value is a programming error (std::out_of_range).
QString MesAbreviado(int mes);

}  // namespace common
