#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace finance {

// What the cheques say of the payables they link (`CheqTitu`), so that a title is paid once.

// The number of a cheque not yet issued or issued ("0", "1") that links the payable, or empty. Such a cheque
// counts the title in its value: while it lives the title is neither deleted nor settled by hand. Cancelled,
// stopped and compensated cheques keep their links as a record and hold nothing.
QString ChequeVivoDoTitulo(db::Connection& conexao, int codDoctoInt);

// Why the cheque `codChequeInt` cannot pay the title it links, or empty when it can: another issued or
// compensated cheque paid it ("... já foi pago com o Cheque Número N"), or it is no longer an open payable
// (settled, or gone).
QString TituloNaoPagavel(db::Connection& conexao, int codChequeInt, int codDoctoInt);

// Every title the cheque links, in the order of their due dates (those no longer anywhere last).
QList<int> TitulosDoCheque(db::Connection& conexao, int codChequeInt);

// The reasons of `TituloNaoPagavel` for each title the cheque links, in that order; empty when it pays them all.
QStringList TitulosNaoPagaveis(db::Connection& conexao, int codChequeInt);

}  // namespace finance
