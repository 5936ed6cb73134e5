#pragma once

#include "common/Registros.h"

// The delete rules of the registers' registers that have more than the row itself to delete, each written once
// and placed in its register's declaration (Registros.cpp).
namespace registers::exclusao {

common::RegrasExclusao Prestadora();
common::RegrasExclusao Fornecedor();
common::RegrasExclusao Empresa();
common::RegrasExclusao Funcionario();
common::RegrasExclusao PostoTrabalho();

}  // namespace registers::exclusao
