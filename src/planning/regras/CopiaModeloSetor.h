#pragma once

#include "planning/regras/CopiaNiveis.h"

// The sector assistant's copy: what the user kept included of a sector template's lists written into the
// planning's sector of the same code.
namespace planning {

class ListasAssistenteSetor;

// The rules of the assistant for the context's place: a workplace's new functions tied to the company's
// function of the same sector and code, no CBO of their own; its ASO flag "1" marks every new risk and agent
// ("1" when the workplace's `aso` flag is not "0"); exposure from the planning's validity start.
RegrasCopia RegrasModeloSetor(const ContextoPlanejamento& contexto, const QString& aso);

// Copies, in this order, each included function (row, activity texts, measures, the clinical exam when it has
// none: every 24 months from 19 when one of its included risks is risk 6, else 12), each included agent (a new
// risk with its measures, a new agent with its sources, media, routes and measures; rows already planned are
// left as they are), each included exam (with its covered exam), the sector's notes into empty fields and its
// measures. The lists keep their include marks; their filters are changed.
void CopiaModeloSetor(ContextoPlanejamento& contexto, const RegrasCopia& regras, ListasAssistenteSetor& listas, int codSetor);
void CopiaModeloSetor(CopiaNiveis& copia, ListasAssistenteSetor& listas, int codSetor);

// A new function `codFuncao` of sector `codSetor` from the function of the same code of template sector
// `setorModelo`, under the options: the row (link, CBO, exposure time), its texts and measures, the template
// sector's agents then the function's own (a risk's catalog measures and an agent written once), each new
// agent from the catalog with its details, measures and exams (the first agent asking for an exam gives it).
void CopiaFuncaoCadGeral(CopiaNiveis& copia, int setorModelo, int codSetor, int codFuncao);

}  // namespace planning
