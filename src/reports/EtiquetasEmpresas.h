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

// Companies with phone, fax and invoicing address, two lines each (item 2).
class TQRListFormEmp2 : public common::FormRelatorio {
public:
    TQRListFormEmp2(common::Sessao& sessao, const ValoresImpressao& valores);
    db::Query& Query1;
    report::Label* QRLbEndereco;
};

// Address labels of companies (item 3): Letter, two across, 102.7 x 34.1 mm, 14 a page.
class TQRLabelFormEtiqEmp : public common::FormRelatorio {
public:
    TQRLabelFormEtiqEmp(common::Sessao& sessao, const ValoresImpressao& valores);
    db::Query& Query1;
    report::Label *QRLbEndereco, *QRLbCidade, *QRLbContato;

private:
    db::Query& cliAdAdm_;  // the company's contact
};

// Employee ID cards: Letter, two across, 83.9 x 46.6 mm, 10 a page. The caller sets the statement
// (`ConsultaCarteirinhasSelecao` or `ConsultaCarteirinhasEmpresa`); the form opens it.
class TQRLabelFormCarteira : public common::FormRelatorio {
public:
    explicit TQRLabelFormCarteira(common::Sessao& sessao);
    void Abre();
    db::Query& Query1;
};

}  // namespace reports
