#pragma once

#include <QString>

#include "platform/db/Table.h"

namespace common {
class Sessao;
}
namespace report {
class Printing;
}

namespace finance {

// The rows an A4 slip of one receivable is filled from besides the receivable itself: the bank's slip
// parameters, the payee (provider 1), the payer and the client's billing data. The payer is the debtor: a
// client company, or for a provider debtor (`tipoCliente` "0") the provider's own row, as the remittance
// sends it; neither found ends the operation with "operação abortada. Cliente (sacado) não localizado".
class PagadorBoleto {
public:
    PagadorBoleto(common::Sessao& sessao, const QString& bancoCodigo, int codCli, const QString& tipoCliente);

    // The line naming título `titulo` (its number as the forms show it), this payer and what its address lacks for
    // a bank to take the slip (`FaltaNoEndereco` of the address the slip prints); empty when nothing does.
    QString SemEndereco(const QString& titulo) const;
    // A payer whose slip no bank would take is refused with the user's message naming them, before the caller takes
    // a nosso número for it.
    void ConfereEndereco(const QString& titulo) const;

    // Fills the session's slip from the receivable, its note and account, and previews it.
    void Visualiza(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                   report::Printing* impressao);
    // The same slip printed on the printer the session's slip names by its Tag.
    void Imprime(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                 report::Printing& impressao);

private:
    common::Sessao& sessao_;
    int codCli_;
    bool prestadora_;
    QString tipoCliente_;
    db::Table bancoPar_, prestadoraBoleto_, pagador_, cliAdAdm_;
};

}  // namespace finance
