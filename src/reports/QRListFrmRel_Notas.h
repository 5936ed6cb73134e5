#pragma once

#include "platform/db/Currency.h"
#include "common/FormRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The invoices issued, by issue date then number, with each date's and the report's sums of net value,
// Cofins, ISS and IR; the debtor named as a company or as a provider by `TipoCliente`.
class TQRListFrmRel_Notas : public common::FormRelatorio {
public:
    static constexpr int SituacaoTodos = 2;  // "Normal", "Canceladas", "Todos"
    TQRListFrmRel_Notas(common::Sessao& sessao, const ValoresImpressao& valores);

    struct Somas {
        db::Currency Liquido, Contrib, ISS, IR;
    };
    db::Query& Query1;
    report::Label* QRLbPeriodo;
    report::Label* QRLbCliente;
    report::Label* QRLbLiquido;
    Somas DaData, Geral;

private:
    QString nomeDevedor();
    db::Query& cliente_;
    db::Query& prestadora_;
};

}  // namespace reports
