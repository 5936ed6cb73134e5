#pragma once

#include <QString>

#include "platform/db/Currency.h"

namespace common {
class Sessao;
}

// The exams covered by a company's contract (CliCobEx) follow its planning: an exam planned for a function is
// added once, and removed when no function of the company plans it any more.
namespace planning {

// The exam kinds a planned exam applies to, each "S" when it does (the planning's Admissional, Demissional,
// MudFuncao, Periodico, RetTrabalho).
struct TiposExame {
    QString Admissional, Demissional, MudFuncao, Periodico, RetTrabalho;
};

// Adds the exam to the company's covered exams unless it is there already: each kind "0" when it applies,
// else "1", covered in all five, at `valor`. The clinical exam (0) lives on the company row: nothing is done.
// The row is posted through TbCliCobExAux, inside whatever transaction its connection holds.
void IncluiExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos, db::Currency valor);

// Removes the company's covered exam once no planned function of the company uses it.
void RemoveExameCobertura(common::Sessao& sessao, int codCli, int codExame);

}  // namespace planning
