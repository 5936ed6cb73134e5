#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}

namespace finance {

// The item buttons of a financial document (receivable, invoice) over its item rows, the document in edit.

// "E&xcluir": the document's total loses the item's amount (`VlrItem`), its retentions follow, the row goes.
void ExcluiItemDocumento(common::Sessao& sessao, db::DataSet& documento, db::DataSet& itens);

// "&Novo": a service chosen in the search captioned `titulo` (none chosen ends the operation); the document's
// row of that service is opened, or one is appended for the document's counterpart (`campoContraparte`) at its
// sale price, quantity 1, typed by hand.
void NovoItemDocumento(common::Sessao& sessao, const db::DataSet& documento, db::DataSet& itens,
                       const QString& campoContraparte, const QString& titulo);

}  // namespace finance
