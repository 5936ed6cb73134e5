#pragma once

#include <QString>

class QLineEdit;

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Table;
}  // namespace db

namespace finance {

// The debtor of a document (`TipoCliente` "1": the client company of code `campoCodigo`, else the provider of that
// code), located in the session's shared table; null when it is gone.
db::Table* LocalizaDevedor(common::Sessao& sessao, const db::DataSet& documento,
                           const QString& campoCodigo = QStringLiteral("CodCli"));

// A new receipt's debtor (receivable, movement): the one the register's search left current, a provider or a client
// company as the session's `TipoClienteDocto` says, which the title's `TipoCliente` records. The title takes its
// code (into `campoCodigo`), bank account and retentions (a provider retains all three), a client's also its slip
// printing. Returns the debtor's row.
const db::Table& PreencheDevedorNovo(common::Sessao& sessao, db::DataSet& titulo, const QString& campoCodigo);

// The debtor row's name, document and phone, as the document forms show them beside its code: the document
// masked by its kind (`TipoDocto`: "0" CPF, "2" CEI, else CNPJ; a provider's is a CNPJ), the phone in the
// telephone form every screen uses.
void MostraDevedor(const db::DataSet& devedor, QLineEdit* nome, QLineEdit* nroDocto, QLineEdit* fone);

// The display mask of a document number of kind `tipoDocto` ("0" CPF, "2" CEI, else CNPJ).
QString MascaraDocumento(const QString& tipoDocto);

}  // namespace finance
