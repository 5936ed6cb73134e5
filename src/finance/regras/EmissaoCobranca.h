#pragma once

#include <vector>

namespace common {
class Sessao;
}

namespace finance {

class TabelasCobranca;

// The numbering of an accepted run's invoices and receipts. Each emission is one unit on the receivables'
// connection, committed before anything prints: a failure (no number, an engine error) undoes all of it, the
// numbers drawn staying used, so pressing again numbers each document once. A document already numbered is
// never numbered again, and a document without a receivable (it had no items) gets no invoice and no receipt.

// Invoices of the documents billed by invoice. Answers the internal numbers of every invoice of the run, the
// new ones included, in the documents' order.
std::vector<int> EmiteNotasCobranca(common::Sessao& sessao, TabelasCobranca& tabelas);

// Receipt numbers for the documents without one (only those selected, with `soSelecionados`); with
// `comNotas` the run's invoices take the number too. Answers the receivables of the documents that have a
// receipt among those chosen.
std::vector<int> EmiteRecibosCobranca(common::Sessao& sessao, TabelasCobranca& tabelas, bool soSelecionados,
                                      bool comNotas);

// The nosso números of the A4 slips about to print for the receivables `titulos`: each one without a number
// takes the account's, which moves on past it (one unit with the receivables and the documents, which keep
// it: the remittance must send what the paper shows). When any lacks one and the account's counter is not
// above 0, the whole emission is refused with the user's message before anything is numbered or printed.
void NumeraBoletosCobranca(common::Sessao& sessao, TabelasCobranca& tabelas, int codCtaInt,
                           const std::vector<int>& titulos);

}  // namespace finance
