#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace db {
class Query;
}
namespace report {
class DBText;
class Label;
}  // namespace report

namespace reports {

// The employee list of a company (its active or its dismissed employees, in the order the company form's
// combo chose) or of a workplace (`CodPosto` given: every employee with an open sub-location there, whatever
// the status, with that sub-location's function), titled by the caller's menu item.
class TQRListFormFunciona : public common::FormRelatorio {
public:
    // The company form's entries.
    static constexpr int EmAtividade = 1, Demitidos = 3;
    TQRListFormFunciona(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& Query1;
    bool Posto = false;
    report::Label* QRLbTitulo;
    report::Label* QRLbEmpresa;
    report::Label* QRDBTCodCli;
    report::Label* QRLbDtaStatus;
    report::DBText* QRDBTDtaStatus;
    report::Label* QRLbFuncao;
    report::Label* QRLbQtdeFunc;
};

}  // namespace reports
