#pragma once

#include <memory>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"
#include "reports/regras/PeriodoCobranca.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The company's employees to bill for a billing period, then those dismissed in it and those admitted in it:
// three lists printed as one job, page numbers running on. No logo, no letterhead: the sheet goes with the
// invoice. The period is the one typed on the company form, else the company's due and closing days decide it.
class TQRLFrmFunc_Cobr : public common::FormRelatorio {
    // Made first: the references below name them.
    std::unique_ptr<report::Report> dem_, adm_;

public:
    TQRLFrmFunc_Cobr(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRLFrmFunc_Cobr() override;

    report::Pages Prepare() override;

    db::Query& QryFunc;     // employees to bill
    db::Query& QryFuncDem;  // dismissed in the period
    db::Query& QryFuncAdm;  // admitted in the period
    PeriodoCobranca Periodo;
    db::Currency Valor;  // the amount to bill
    report::Label* QRLbPeriodo;
    report::Label* QRLbQtde;
    report::Label* QRLbValor;
    report::Label* QRLbQtdeDem;
    report::Label* QRLbQtdeAdm;
    report::Report& QRFunc_Dem;
    report::Report& QRFunc_Adm;
};

}  // namespace reports
