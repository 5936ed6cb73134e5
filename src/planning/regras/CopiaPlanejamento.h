#pragma once

#include <functional>

#include "planning/regras/CopiaNiveis.h"

// The import of a planning: every sector of a source place (a company itself or one of its workplaces, of any
// company) copied level by level into a place of the current company, under the import's options.
namespace planning {

// Where the planning comes from.
struct OrigemPlanejamento {
    int CodCli = 0;
    int CodPosto = 0;  // 0: the company itself
};

// The import's rules: into place `codPosto` of company `codCli` (a workplace made for the import when `novo`),
// from `origem`; `asoDestino` is the chosen existing destination's ASO flag ("0" for the company itself). New
// workplace functions are tied to the company's: the source function itself when the source is the company's
// own planning, else the source's tie or the same sector and code, when the company has them. A workplace
// source into an existing workplace listing the risks on its ASO ("1") marks every new risk and agent "1".
// Every option ticked as the form starts.
RegrasCopia RegrasImportacao(int codCli, int codPosto, bool novo, const QString& asoDestino, const OrigemPlanejamento& origem,
                             const QDate& inicio);

// Copies the source's sectors in their order into `regras`' place. Before each sector, number k of n,
// `progresso` is told k * 100 / n. Beside the rows the new measures' company actions are made (on the
// context's place) and the new exams go on the company's covered exams. Engine errors reach the caller, who
// undoes the run.
void CopiaPlanejamento(ContextoPlanejamento& contexto, const RegrasCopia& regras, const OrigemPlanejamento& origem,
                       const std::function<void(int)>& progresso = {});
void CopiaPlanejamento(CopiaNiveis& copia, const OrigemPlanejamento& origem, const std::function<void(int)>& progresso = {});

// The company actions and goals (type "4") of the source place that the destination place lacks, each with its
// note. The number added.
int CopiaAcoesEmpresa(ContextoPlanejamento& contexto, const RegrasCopia& regras, const OrigemPlanejamento& origem);

}  // namespace planning
