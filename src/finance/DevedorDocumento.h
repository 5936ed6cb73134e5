#pragma once

class QLineEdit;

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Table;
}  // namespace db

namespace finance {

// The debtor of a document (`TipoCliente` "1": the client company `CodCli`, else the provider of that code),
// located in the session's shared table; null when it is gone.
db::Table* LocalizaDevedor(common::Sessao& sessao, const db::DataSet& documento);

// The debtor row's name, CNPJ and phone, as the document forms show them beside its code.
void MostraDevedor(const db::DataSet& devedor, QLineEdit* nome, QLineEdit* nroDocto, QLineEdit* fone);

}  // namespace finance
