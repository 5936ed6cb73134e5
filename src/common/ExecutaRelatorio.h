#pragma once

#include <functional>
#include <memory>

namespace common {
class Sessao;
}
namespace report {
class Printing;
}

namespace common {

class FormRelatorio;

enum class Destino { Visualizar, Imprimir };

// How a working form runs a report form, the same in every caller: the wait cursor while `cria` makes the
// form (and sets its hints); preview until closed, or print: layout, printer setup (pages 1..N, the form's
// copies preset; Cancel keeps the preset), then "posso iniciar a impressão?", Yes prints (a range holding
// no page is told to the user, nothing printed). Whatever happens
// the form is released (its datasets closed, its work tables dropped) and the cursor restored; errors reach
// the caller. `impressao` may be null for a preview without a print button; printing needs it.
void ExecutaRelatorio(common::Sessao& sessao, report::Printing* impressao, Destino destino,
                      const std::function<std::unique_ptr<FormRelatorio>()>& cria);

}  // namespace common
