#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace finance {

// Marks each receivable of the work table `tabela` as sent on `hoje` (Status "1", DtaRemessa), one statement per
// receivable in the connection's open transaction, which from then on holds it; then compares each one, as it is
// now, with its work row as the clerk chose and reviewed it: what the file takes from the row (number, instalment,
// debtor, invoice, issue and due dates, amounts, wallet, who prints the slip, nosso número) and the account
// `codCtaInt`.
//
// Answers a sentence for each receivable that was changed, sent, settled or removed since it was chosen, naming
// it with what it was and what it is now, in the work table's order (due date); empty when the file may be made
// from the work rows as they stand. The caller undoes the marks when the answer is not empty.
QStringList MarcaEConfereRemessa(db::Connection& conexao, const QString& tabela, int codCtaInt, const QDate& hoje);

}  // namespace finance
