#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/EntradaRelatorio.h"
#include "common/ExecutaRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace common {
class FormRelatorio;
class Sessao;
}  // namespace common

namespace reports {

class TFrmImpressao;

// The filters an item of the chooser shows beside the company ones every item has.
enum FiltroImpressao : unsigned {
    FiltroNroDocto = 1u << 0,      // the tax number
    FiltroPeriodo = 1u << 1,       // the two dates
    FiltroVencimentoDo = 1u << 2,  // which due date
    FiltroOpcao = 1u << 3,         // CheckBox1
    FiltroCodigo = 1u << 4,        // company, laboratory / clinic, or report / service
    FiltroExameCusto = 1u << 5,    // where the exams were done
    FiltroSituacao = 1u << 6,      // receivable situation or invoice state
};

// An item of the chooser. Its reports are this subsystem's own, so it makes them from the window's values.
struct EntradaImpressao : common::EntradaRelatorio<TFrmImpressao> {
    using Faz = std::function<std::unique_ptr<common::FormRelatorio>(common::Sessao&, const ValoresImpressao&)>;
    // Every item has one or its own run (`executa`); neither is a programming error.
    Faz faz;
    // A run of its own in place of the maker's (the ID cards, with their selection table).
    std::function<void(TFrmImpressao&, common::Destino)> executa;
};

// The chooser's fifteen items, in the combo's order.
const std::vector<EntradaImpressao>& EntradasImpressao();

}  // namespace reports
