#pragma once

#include <QString>

namespace banking {
class TcbTitulo;
}
namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

namespace finance {

// The rows a slip is filled from, each at its current row: the document billed (a receivable of CTAREC or a
// work row with its fields), its note (CtaRecOb: Instrucao4), the bank account (CtaBanco), the bank's slip
// parameters (Bancopar), the payer (the client, or the provider when the debtor is a provider), the client's
// billing data (CliAdAdm) and the issuing provider (the payee).
struct OrigemBoleto {
    const db::DataSet& docto;
    const db::DataSet& notas;
    const db::DataSet& conta;
    const db::DataSet& bancoPar;
    const db::DataSet& pagador;
    const db::DataSet& cliAdAdm;
    const db::DataSet& prestadora;
};

// Fills the slip from the rows. `tipoCliente` is the document's debtor kind: "0" a provider (its own
// address goes on the slip), anything else a client company (the billing address of CliAdAdm, else its invoicing
// one: `EnderecoDoPagador`; the e-mail is CliAdAdm's). Properties not listed here keep the values the slip had.
void PreencheBoleto(banking::TcbTitulo& titulo, const OrigemBoleto& origem, const QString& tipoCliente);
// The session's cbTitulo1, with the payee at the current row of TbPrestadorasAux, on which every caller
// positions the issuing provider first.
void PreencheBoleto(common::Sessao& sessao, const db::DataSet& docto, const db::DataSet& notas, const db::DataSet& conta,
                    const db::DataSet& bancoPar, const db::DataSet& pagador, const db::DataSet& cliAdAdm,
                    const QString& tipoCliente);

}  // namespace finance
