#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace reports {

// Annex III of the PPRA: a blank EPI delivery control sheet filled in by hand, one page, the same for every
// company but for the provider's logo, name and letterhead lines. The paragraph on the salary deduction and
// on refusing the equipment is a text of the program folder (a provider may word it its own way).
class TQRListFrmEntrega_EPI : public common::FormRelatorio {
public:
    static constexpr int LinhasFicha = 18;
    TQRListFrmEntrega_EPI(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
};

}  // namespace reports
