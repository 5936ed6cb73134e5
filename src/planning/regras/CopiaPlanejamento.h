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

// One sector of any company's planning, or one function of it, as the assistant copies it.
struct SetorDeOrigem {
    int CodCli = 0;
    int CodPosto = 0;
    int CodSetor = 0;
    int CodFuncao = 0;  // 0: every function of the sector
};

// The ASO flag of a new risk or agent: "1" in a workplace whose own ASO flag is not "0", else the source's.
QString DefineASODestino(int codPosto, const QString& asoPosto, const QString& flag);

// The assistant's rules for place `codPosto` of company `codCli` (`asoPosto`: that workplace's ASO flag):
// exposure from `inicio`; a new workplace function tied to the company's function the source is (the source
// being the company's own), else to the source's tie or to the source sector under the new code when the
// company has them; risks and agents already held are completed.
RegrasCopia RegrasAssistente(int codCli, int codPosto, const QString& asoPosto, const SetorDeOrigem& origem, const QDate& inicio,
                             const OpcoesCopia& opcoes);

// The source sector's notes (only into empty fields) and its measures, into sector `codSetor` of the place.
void CopiaSetorObsMedidas(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor);
// The source's functions (all, or the one it names) with their texts, measures, exams, risks, agents and their
// details into sector `codSetor`, each under its own code or, when `codFuncao` is given, under that one. A
// function the sector holds gets only what it lacks: CBO and exposed employees only where empty.
void CopiaFuncoesPlanej(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor, int codFuncao = 0);
// The two above for a whole sector, the measures of every level written together at the end.
void CopiaSetorPlanej(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor);

// The company actions and goals (type "4") of the source place that the destination place lacks, each with its
// note. The number added.
int CopiaAcoesEmpresa(ContextoPlanejamento& contexto, const RegrasCopia& regras, const OrigemPlanejamento& origem);

}  // namespace planning
