#pragma once

#include <QString>

#include "common/FormRelatorio.h"
#include "finance/regras/EnderecoPagador.h"

namespace db {
class Query;
}

namespace finance {

// The slip on the bank's pre-printed continuous form: only the variable data, one slip per receivable, into
// the form's blanks (custom paper 193.9 x 102.0 mm, top margin 10 mm). The amount is the receivable's net
// value, interest and bank fee included, as the A4 slip and the remittance carry it; the discount is already
// deducted there, so its blank and the amount-charged blank stay empty. A provider debtor's slip shows the
// provider's name, document and address; a client's its billing address (`EnderecoDoPagador`).
class TFrmPBoleto : public common::FormRelatorio {
public:
    // One receivable of CTAREC, with the slip parameters (place of payment, instructions) of its bank.
    TFrmPBoleto(common::Sessao& sessao, const QString& bancoCodigo, int codDoctoInt);

    // The line naming the título, its payer and what the payer's address lacks (`FaltaNoEndereco`); empty when the
    // slip can go out.
    QString SemEndereco() const;

    db::Query& TbBoleto;
    db::Query& TbBancoParAux;

private:
    void DetailBand1BeforePrint();
    bool devedorPrestadora() const;
    EnderecoPagador enderecoDoBoleto() const;
};

}  // namespace finance
