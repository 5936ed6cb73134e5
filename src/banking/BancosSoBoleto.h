#pragma once

#include <QString>

namespace banking::bancos {

// The refusals of a bank whose files the library does not exchange, named by its code and name.
[[noreturn]] void RemessaIndisponivel(const QString& codigo, const QString& nome);
[[noreturn]] void RetornoIndisponivel(const QString& codigo, const QString& nome);
[[noreturn]] void BoletoIndisponivel(const QString& codigo, const QString& nome);

}  // namespace banking::bancos
