#pragma once

#include "common/FormRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The contracts (companies with contract) that expire in the period, or by its end with "Inclui atrasados",
// with each company's active employees of its own bond. Letter paper, 12.7 mm margins.
class TQRListFormVencContr : public common::FormRelatorio {
public:
    TQRListFormVencContr(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbPeriodo;
    report::Label* QRLbQtdeFunc;
    report::Label* QRLbQuantidade;
    int Empresas = 0;

private:
    db::Query& funcA_;  // the company's employees with Status and Vinculo "0"
};

}  // namespace reports
