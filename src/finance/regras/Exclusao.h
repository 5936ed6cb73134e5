#pragma once

#include "common/Registros.h"

// The delete rules of the finance's registers that have more than the row itself to delete, each written once
// and placed in its register's declaration (Registros.cpp).
namespace finance::exclusao {

common::RegrasExclusao ContaBancaria();
common::RegrasExclusao CentroCusto();
common::RegrasExclusao GrupoConta();
common::RegrasExclusao ContaPagar();
common::RegrasExclusao ContaReceber();
common::RegrasExclusao Movimento();
common::RegrasExclusao NotaFiscal();
common::RegrasExclusao Cheque();
common::RegrasExclusao HistoricoCheque();

}  // namespace finance::exclusao
