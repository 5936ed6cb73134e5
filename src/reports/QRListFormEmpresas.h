#pragma once

#include "common/FormRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Band;
class DBText;
class Label;
}  // namespace report

namespace reports {

// The company list (item 0) and its CIPA-course variant (item 1: risk grade and activity line): each
// company's active employees (at least the contract minimum), dismissed ones of its own bond, and the total.
class TQRListFormEmpresas : public common::FormRelatorio {
public:
    TQRListFormEmpresas(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbTitulo;
    report::Label* QRLabel15;  // third column: "Fantasia" or "Grau Risco"
    report::DBText* QRDBFantasia;
    report::Band* ChildBand1;  // the activity line
    report::Label *QRLbAtivos, *QRLbDemitidos, *QRLbTotal;
    report::Label *QRLbQtdeEmpresas, *QRLbTotAtivos, *QRLbTotDemitidos, *QRLbTotGeral;
    int Empresas = 0, TotAtivos = 0, TotDemitidos = 0;

private:
    int conta(db::Query& q);
    db::Query& funcA_;
    db::Query& funcD_;
};

}  // namespace reports
