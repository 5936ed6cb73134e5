#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The PPRA request letter of a company (`CodCli`) to the safety-engineering supplier chosen for it
// (`CodEngPPRA`; none found: the addressee block empty), with the company's data, its activity, its
// occupational-medicine provider and its active employees by name; dated today.
class TQRListFormSolicitPPRA : public common::FormRelatorio {
public:
    TQRListFormSolicitPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& QryFunciona;
    report::Label *QRLbEngenharia, *QRLbEndereco1Engenh, *QRLbEndereco2Engenh, *QRLbContato, *QRLbCodCNAE,
        *QRLbDscCNAE, *QRLbDscPrestadora, *QRLbDia;
};

}  // namespace reports
