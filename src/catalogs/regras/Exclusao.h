#pragma once

#include "common/Registros.h"

// The delete rules of the catalogs' registers that have more than the row itself to delete, each written once
// and placed in its register's declaration (Registros.cpp).
namespace catalogs::exclusao {

common::RegrasExclusao CBO();
common::RegrasExclusao CNAE();
common::RegrasExclusao EPI();
common::RegrasExclusao EPC();
common::RegrasExclusao Unidade();
common::RegrasExclusao Tecnica();
common::RegrasExclusao Equipamento();
common::RegrasExclusao Exame();
common::RegrasExclusao Servico();
common::RegrasExclusao Risco();
common::RegrasExclusao Funcao();
common::RegrasExclusao Setor();
common::RegrasExclusao Usuario();
common::RegrasExclusao Agente();
common::RegrasExclusao AcaoMeta();
// Code tables: refused while a row of another table names the code.
common::RegrasExclusao FabricanteEPI();
common::RegrasExclusao TipoEPI();
common::RegrasExclusao MaterialBiologico();
common::RegrasExclusao FonteGeradora();
common::RegrasExclusao MeioPropagacao();
common::RegrasExclusao ViaPenetracao();
common::RegrasExclusao MotivoCancelamento();
common::RegrasExclusao RamoAtividade();
common::RegrasExclusao TipoAbsenteismo();
common::RegrasExclusao Especialista();
common::RegrasExclusao EspecificacaoAcidente();
// The accident report's coded tables: the report names their rows (two of them under other names).
common::RegrasExclusao ParteCorpo();
common::RegrasExclusao AgenteSituacao();
common::RegrasExclusao NaturezaLesao();

// Entry 67's step after the append: a new action or goal starts active.
void AcaoMetaNova(db::DataSet& linha);

}  // namespace catalogs::exclusao
