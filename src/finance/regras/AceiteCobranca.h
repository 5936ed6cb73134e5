#pragma once

namespace common {
class Sessao;
}
namespace db {
class Table;
}

namespace finance {

// The billing run a document belongs to: its month and year, and the run's bank account (its slip kind and
// nosso-número counter).
struct RunCobranca {
    int Mes = 0;
    int Ano = 0;
    int CodCtaInt = 0;
};

// Accepts the run's documents (`TbCobr`, on the receivables' connection, with its items and notes tables)
// as one transaction on that connection (a mark, inside a form's unit): a receivable with its lines and note
// for each document that has items and none yet, carrying its month and its period; the PPRA instalments billed and
// the additional charges counted or removed (each receivable keeping which, for its delete to give them back), the
// documents' nosso número and receivable number. Each company a generated document bills keeps the days each step of
// its bill covered (CtaPeriodo, with the title; waived, CtaPeriodoDispensado, when the review page emptied the
// document, its lines deleted there leaving their steps' days billed), its chain moves on to them (CtaCadeia; its
// first record keeps the date typed in "Última cobrança" its first bill started after, before which no later run
// goes), a month given back it billed again is cleared (CtaPeriodoDevolvido), and a periodic contract whose cycle
// fell due moves its last billing date (CtaCiclo with the title, CliAdReg), as a document added by hand does for its
// due date's month. A
// generated document the review page deleted (DocumentosExcluidos) gives its companies' days back to the month, as a
// deleted title does: the chain moves past them, the month keeps them (CtaPeriodoDevolvido) for its own run. Every
// company billed or given back has its chain's row held first (held by another acceptance this moment, the company
// is named as billed), then the month and the steps are looked up: a company billed for the month already (by
// another workstation's acceptance, say), or one whose steps were billed further since the run read them (another
// month accepted since this one was generated), or whose month given back was billed again since, refuses the whole
// acceptance naming it. Then, before any document, what the run read of the contract is held and compared with it:
// an additional charge removed or changed (value, quantity, kind, instalments, instalments billed, the day it was
// added), or the PPRA instalments a line summed changed, gone or joined by another, refuse the acceptance naming them;
// the charges are consumed and the instalments marked billed exactly as the run read them, whatever the review page
// did to their lines. Then each generated document's companies are read again (CondicoesLidas; a company form merely
// open elsewhere stops nothing): a contract or billing field the run read changed since (a value, a price, a discount
// band, a retention, the due day, the cycle, the account ...) refuses the acceptance naming the company and the
// field. A row of a company it must write held by another workstation (its registry extras, a charge, an instalment)
// refuses it naming the company and that workstation (EmpresaEmUso). Any failure (those refusals, a missing
// record-number counter, a row held elsewhere, an engine error) undoes all of it, reads the documents again
// for the review's grid and goes on its way, an engine's refusal told as every refused save is
// (common::AlteracoesDescartadas); the record numbers and nosso números already drawn stay used.
void AceitaCobranca(common::Sessao& sessao, db::Table& TbCobr, db::Table& TbItCobr, db::Table& TbCobrObs,
                    const RunCobranca& run);

}  // namespace finance
