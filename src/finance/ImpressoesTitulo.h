#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace report {
class Printing;
}

namespace finance {

// The prints the receivable and invoice forms make of one stored document, previewed modally; from the
// preview the user prints through `impressao` (may be null).

// The invoice print of the invoice `codNFInt`.
void ImprimeNotaFiscal(common::Sessao& sessao, report::Printing* impressao, int codNFInt);
// The receipt of the receivable `codDoctoInt`.
void ImprimeReciboTitulo(common::Sessao& sessao, report::Printing* impressao, int codDoctoInt);
// The receipt of the invoice `codNFInt`.
void ImprimeReciboNota(common::Sessao& sessao, report::Printing* impressao, int codNFInt);
// The continuous-form slip of the receivable `codDoctoInt`, with the slip parameters of bank `bancoCodigo`; a payer
// without the address a slip must carry is refused naming the título and what is missing.
void ImprimeBoletos(common::Sessao& sessao, report::Printing* impressao, const QString& bancoCodigo, int codDoctoInt);

}  // namespace finance
