#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace report {
class Label;
}

namespace reports {

// The referral letter of the main window's current employee to the specialist the exam result dialog shows:
// the employee block, the date in words, the fixed request, the signature and the footer letterhead.
class TQRListFormEncamMed : public common::FormRelatorio {
public:
    TQRListFormEncamMed(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label *QRLbEmpresa, *QRLbNome, *QRLbRG, *QRLbDtaNasc, *QRLbSetor, *QRLbFuncao, *QRLbData,
        *QRLbEspecialista;
};

}  // namespace reports
