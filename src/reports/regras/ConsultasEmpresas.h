#pragma once

#include <QString>

#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}

namespace reports {

// The company statements of the chooser's items 0 to 4, every value bound. Each sets the query's lines
// and parameters (closed); the report form opens it.
// Items 0 and 1: companies with their activity (an outer join: a company without one is listed too).
void ConsultaListaEmpresas(const ValoresImpressao& v, db::Query& q);
// Item 2: companies with their invoicing address.
void ConsultaEmpresasEndereco(const ValoresImpressao& v, db::Query& q);
// Item 3: companies for address labels, with or without a CliAdReg row ("Etiqueta Individual": only
// those marked for it).
void ConsultaEtiquetasEmpresas(const ValoresImpressao& v, db::Query& q);
// Item 4: the employees of the user's ID-card selection table `tabela` (a work-table name, quoted).
void ConsultaCarteirinhasSelecao(const QString& tabela, db::Query& q);
// The company form's cards: the company's active employees.
void ConsultaCarteirinhasEmpresa(int codCli, db::Query& q);

}  // namespace reports
