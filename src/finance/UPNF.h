#pragma once

#include "common/FormRelatorio.h"

namespace db {
class Query;
}

namespace finance {

// The service invoice printed onto the provider's pre-printed form (custom paper 185.0 x 215.0 mm): one page
// per invoice with the debtor block, seven item lines, the retained taxes, the ISS and the totals. Items past
// the seventh do not print; the totals are the invoice's. The debtor block shows a client company with its
// invoice address, or for a provider debtor the provider's own name, address, CNPJ, registration and phone.
class TQRListFrmNF : public common::FormRelatorio {
public:
    // One stored invoice of NF, by its internal code.
    TQRListFrmNF(common::Sessao& sessao, int codNFInt);

    db::Query& TbNF;
    db::Query& TbNFIt;
    db::Query& TbNFObs;

    static constexpr int kLinhasItens = 7;

private:
    void QRBandPageHeaderBeforePrint();

    // The system's rates, in percent: the ISS, the income tax and the contributions (social, PIS and Cofins).
    double pctISS_ = 0, pctIR_ = 0, pctContrib_ = 0;
};

}  // namespace finance
