#pragma once

#include <QDate>

namespace common {
class Sessao;
}

namespace planning {
class FuncionariosSeguros;
struct ChavePlanejamento;
}  // namespace planning

namespace care {

// The agent of `chave` removed from a place whose risk keeps the PPP history, `fim` the end of the history written for
// the employees exposed there (none: removed writing none). An employee whose leaving wrote a row of it there was
// exposed until that leaving and is listed by no removal: he is held by `seguros` (refused, naming him, while another
// workstation holds him) and his leaving's record keeps the removal, so that undoing that leaving carries his row on
// to the removal's end, or tells which days are on no PPP. Written into the company's unit with the removal.
// The planning's removals call it; it lives with the leavings' records it writes.
void RegistraRemocaoNosDesligamentos(common::Sessao& sessao, planning::FuncionariosSeguros& seguros,
                                     const planning::ChavePlanejamento& chave, const QDate& fim);

}  // namespace care
