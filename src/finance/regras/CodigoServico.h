#pragma once

namespace common {
class Sessao;
}
namespace db {
class Table;
}

namespace finance {

// Services and products live in the exam catalog with negative codes; -1 to -31 are the billing's own.
constexpr int kUltimoServicoReservado = -31;

// The code of a new service: one below the lowest code of the catalog, and never above -32, so neither a fresh
// folder's reserved rows nor a catalog of exams only hand out a code of the billing's.
int ProximoCodigoServico(common::Sessao& sessao);

// Posts a new service of `catalogo` (in insert). Codes are not reserved while the form is open: when another
// workstation saved the same code first, the code is taken again below the lowest, the row posted with it and
// the user told the code it was saved with.
void PostComCodigoServico(common::Sessao& sessao, db::Table& catalogo);

}  // namespace finance
