#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace report {
class Label;
class RichText;
}  // namespace report

namespace reports {

// The prescription of the main window's current attendance: the employee block, the prescription text in a
// framed band that grows with it, the doctor's signature and the attendance date, the footer letterhead.
class TQRListFormReceitu : public common::FormRelatorio {
public:
    TQRListFormReceitu(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label *QRLbNome, *QRLbEmpresa, *QRLbSetor, *QRLbFuncao, *QRLbDtaNasc, *QRLbRG, *QRLbDtaCad;
    report::RichText* QRRichReceituario;
};

// The encounter's text for the prescription: the attendance form's prescription row when it is open (what it
// shows, saved or not), else the stored one of attendance `codAtend`.
QString TextoReceituario(common::Sessao& sessao, int codAtend);

}  // namespace reports
