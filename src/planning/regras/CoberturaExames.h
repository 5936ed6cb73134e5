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

// Adds the exam to the company's covered exams: each kind "0" when it applies, else "1", covered in all five, at
// `valor`. When the company has the exam already, each kind whose argument is "S" is set to "0" and nothing else
// changes (covered columns and price stay as the contract has them). The clinical exam (0) lives on the company
// row: nothing is done.
// The row is posted through TbCliCobExAux, inside whatever transaction its connection holds.
void IncluiExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos, db::Currency valor);

// An exam already planned for a function changed its kinds (`tipos`): each kind it is now asked for is marked
// on the company's covered exam ("0"); each kind it no longer is, unmarked ("1") when no other planned
// function of the company (the rows of PEREXAMP other than `funcao`'s) asks the exam for it. False, with
// nothing changed, when the company has no covered row for the exam.
struct FuncaoPlanejada {
    int codPosto = 0, codSetor = 0, codFuncao = 0;
};
bool AtualizaExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos,
                            const FuncaoPlanejada& funcao);

// Removes the company's covered exam once no planned function of the company uses it.
void RemoveExameCobertura(common::Sessao& sessao, int codCli, int codExame);

}  // namespace planning
