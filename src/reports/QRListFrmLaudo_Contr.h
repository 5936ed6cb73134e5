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

// The technical reports (laudos) that fall due in the period, with the PPRA documents when no service is
// chosen (item 13), or the reports never done (item 14), grouped by company in order of validity.
class TQRListFrmLaudo_Contr : public common::FormRelatorio {
public:
    static constexpr int ItemVencimento = 13;
    static constexpr int ItemNaoRealizados = 14;
    TQRListFrmLaudo_Contr(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& QryLaudos;
    report::Label* QRLbTitulo;
    report::Label* QRLbPeriodo;
    report::Label* QRLbDscLaudo;
    report::Label* QRLbTotal;
    int Laudos = 0;

private:
    db::Query& empresa_;  // the group's company and its contact
    db::Query& exame_;    // the service's description
};

}  // namespace reports
