#pragma once

#include <QList>
#include <QString>

#include "platform/db/Currency.h"

namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

// What the cheques say of the payables they link (`CheqTitu`), so that a title is paid once.

// The number of a cheque that will itself settle the payable, or empty: one not yet issued ("0"), which counts
// the title in its value and may settle it at its issue, or an issued one ("1") that settles its titles at its
// compensation (its `Baixa` "0" and the folder's "Cheque - Baixa de Títulos", `ChequeBaixa`, "2"). Settled by hand
// as well, such a title would be paid twice. A cheque that never settles its titles ("Sem Baixas", or
// `ChequeBaixa` "0"), one that settled them at its issue, and cancelled, stopped or compensated cheques hold
// nothing.
QString ChequeQueImpedeBaixaManual(db::Connection& conexao, int codDoctoInt);

// The number of an issued cheque ("1") that will settle the payable at its compensation, or empty: its value,
// interest and discount stay as the cheque counted them, or the settlement would book another amount than the
// cheque pays. A cheque not yet issued is checked at its issue instead (`DiferencaValorCheque`).
QString ChequeQueLiquidaNaCompensacao(db::Connection& conexao, int codDoctoInt);

// The refusal of an issue whose value differs from the net total of the titles it links, or empty when they
// agree (the picker fixed the value; a title changed since makes the cheque pay another amount than it says).
QString DiferencaValorCheque(db::Currency valorCheque, db::Currency totalTitulos);

// A payable's net value, `VlrTotal` + `VlrJuros` − `VlrDesconto`, at `titulo`'s current row (any dataset with
// those columns).
db::Currency LiquidoPagar(const db::DataSet& titulo);

// The net total of the titles the cheque links that are still open payables.
db::Currency TotalTitulosAbertosDoCheque(db::Connection& conexao, int codChequeInt);

// How many of the titles the cheque links are settled (in the movements): they stay paid whatever becomes of
// the cheque.
int TitulosBaixadosDoCheque(db::Connection& conexao, int codChequeInt);

// Why the cheque `codChequeInt` cannot pay the title it links, or empty when it can: another issued or
// compensated cheque paid it ("... já foi pago com o Cheque Número N"), or it is no longer an open payable
// (settled, or gone).
QString TituloNaoPagavel(db::Connection& conexao, int codChequeInt, int codDoctoInt);

// Every title the cheque links, in the order of their due dates (those no longer anywhere last).
QList<int> TitulosDoCheque(db::Connection& conexao, int codChequeInt);

// The reasons of `TituloNaoPagavel` for each title the cheque links, in that order; empty when it pays them all.
QStringList TitulosNaoPagaveis(db::Connection& conexao, int codChequeInt);

}  // namespace finance
