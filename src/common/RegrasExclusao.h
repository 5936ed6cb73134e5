#pragma once

#include "common/Registros.h"

// The delete rules of the registers that have more than the row itself to delete, each written once and
// placed in its register's declaration (Registros.cpp).
namespace common::exclusao {

RegrasExclusao Prestadora();
RegrasExclusao CBO();
RegrasExclusao CNAE();
RegrasExclusao EPI();
RegrasExclusao EPC();
RegrasExclusao Unidade();
RegrasExclusao Tecnica();
RegrasExclusao Equipamento();
RegrasExclusao Exame();
RegrasExclusao Servico();
RegrasExclusao Risco();
RegrasExclusao Funcao();
RegrasExclusao Setor();
RegrasExclusao Fornecedor();
RegrasExclusao ContaBancaria();
RegrasExclusao CentroCusto();
RegrasExclusao GrupoConta();
RegrasExclusao Empresa();
RegrasExclusao Usuario();
RegrasExclusao Funcionario();
RegrasExclusao ContaPagar();
RegrasExclusao ContaReceber();
RegrasExclusao Movimento();
RegrasExclusao NotaFiscal();
RegrasExclusao Cheque();
RegrasExclusao Agente();
RegrasExclusao AcaoMeta();
// The accident report's coded tables: the report names their rows (two of them under other names).
RegrasExclusao ParteCorpo();
RegrasExclusao AgenteSituacao();
RegrasExclusao NaturezaLesao();
RegrasExclusao PostoTrabalho();

// Entry 67's step after the append: a new action or goal starts active.
void AcaoMetaNova(db::DataSet& linha);

}  // namespace common::exclusao
