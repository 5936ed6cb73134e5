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

}  // namespace finance
