#pragma once

#include "TitulosDeExemplo.h"

// The payee accounts of banks 038 to 479 in their codes worked by hand and on the printed slips.
namespace exemplos {

// banco, agência, dígito da agência, conta, dígito da conta, código do cedente, seu dígito, carteira
inline const Conta Banestado{"038", "123", "", "456789", "5", "", "", "01"};
inline const Conta NossaCaixa{"151", "1234", "", "12345", "6", "12345", "7", "01"};
inline const Conta Cidade{"244", "12", "", "", "", "12345", "6", "01"};
inline const Conta Cidade80{"244", "12", "", "", "", "12345", "6", "80"};
inline const Conta Sudameris{"347", "123", "", "", "", "1234567", "8", "11"};
inline const Conta Hsbc{"399", "1234", "", "", "", "1234567", "", "CNR"};
inline const Conta Real{"356", "0123", "", "7654321", "", "", "", "1"};
inline const Conta RealAgencia12{"356", "12", "", "3456", "", "", "", "1"};
inline const Conta Mercantil{"389", "12", "", "1234567", "", "123456789", "", "1"};
inline const Conta Safra{"422", "123", "4", "", "", "12345", "6", "1"};
inline const Conta Boston{"479", "1234", "", "", "", "1234", "5", "CSB"};

}  // namespace exemplos
