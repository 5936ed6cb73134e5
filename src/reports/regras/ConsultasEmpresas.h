#pragma once

#include <QDate>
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
// Item 5: the companies of one engineering firm (`CodContaInt`) with their PPRA survey, the firm's price and
// each company's active employees of its own bond (`QtdeFunc`), counted by one grouped statement.
void ConsultaCustosPPRA(const ValoresImpressao& v, db::Query& q);
// Item 7: the companies of the period with their employees (`QtdeFunc`), dismissal (`QtdeDem`) and admission
// (`QtdeAdm`) attendances certified in it. A period ending `hoje` counts those with a contract and the active
// employees; a past period those that were there at some time in it.
void ConsultaNumeroVidas(const ValoresImpressao& v, const QDate& hoje, db::Query& q);

}  // namespace reports
