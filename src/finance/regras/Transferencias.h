#pragma once

#include <QDate>
#include <QVariantMap>

#include "platform/db/Currency.h"

namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

// The moves of a title between its three families (open payables, open receivables, settled titles and
// movements). A title lives in exactly one family: each move writes the target title, items and note field by
// field and then deletes the source rows, all on the connection given, inside whatever transaction it has open
// (the caller makes the button one unit). Every value is bound: a note is stored exactly as it was typed.
enum class Transferencia {
    ReceberParaMovimento,        // manual settlement of a receivable: credit movement
    PagarParaMovimento,          // manual settlement of a payable: debit movement
    PagarParaMovimentoCheque,    // a payable settled by a cheque: paid its net value on the cheque's date
    MovimentoParaReceber,        // reversal of a received movement
    MovimentoParaPagar,          // reversal of a paid movement
};

// What the settlement records as paid or received: the date and amount typed in the settlement dialog; for
// a cheque only the date counts (the amount is the payable's net value).
struct Efetivacao {
    QDate data;
    db::Currency valor;
};

// Moves title `codDoctoInt`, stamping `codUsuario` as the user who moved it. A title not found in the source
// family is refused with an engine error and nothing is written.
void TransfereTitulo(db::Connection& conexao, Transferencia regra, int codDoctoInt, int codUsuario,
                     const Efetivacao& efetivacao = {});

// The same move but for the source title row itself, which the caller deletes through the dataset it has in
// edit (its lock and handlers).
void EscreveDestino(db::Connection& conexao, Transferencia regra, int codDoctoInt, int codUsuario,
                    const Efetivacao& efetivacao = {});

// The target title's fields, by the move's rule, from the source title at `fonte`'s current row (the
// settlement dialog fills the new movement row with them).
QVariantMap CamposDoTitulo(Transferencia regra, const db::DataSet& fonte, int codUsuario, const Efetivacao& efetivacao);
// Writes the target items and note of title `codDoctoInt` from its source rows, leaving the source as it is.
void CopiaDetalhes(db::Connection& conexao, Transferencia regra, int codDoctoInt);

// The source and target title tables of a move ("CTAREC", "CTAMOV", ...).
QString TabelaOrigem(Transferencia regra);
QString TabelaDestino(Transferencia regra);

}  // namespace finance
