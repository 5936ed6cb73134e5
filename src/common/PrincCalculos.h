#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Currency.h"

// The calculated fields of the main window's tables, as plain rules (the handlers only read and write the
// fields), and the fixed name lists they show.
namespace common {

// Occupational exam types by `TipoExVovezedezir` "1" to "6".
const QStringList& TiposExameOcupacional();
// Cheque statuses by `Status` "0" to "4".
const QStringList& StatusCheque();

// Net amount of a receivable or an invoice: what the debtor owes after the retentions.
db::Currency ValorLiquidoReceber(db::Currency total, db::Currency taxaBanco, db::Currency juros,
                                 db::Currency contribuicao, db::Currency iss, db::Currency ir, db::Currency desconto);
// Net amount of a payable.
db::Currency ValorLiquidoPagar(db::Currency total, db::Currency juros, db::Currency desconto);

// "Crédito" for status "0", "Débito " (the trailing blank lines the grid column up) for any other.
QString DescricaoStatusMovimento(const QString& status);
// "BANCO X Ag.: 1234-5 Cta.: 99887-0": the check digits only when present.
QString DescricaoContaBanco(const QString& bancoNome, const QString& agencia, const QString& agenciaDigito,
                            const QString& conta, const QString& contaDigito);
// The list name of a code; empty for an empty code or one outside the list (a stray code in old data must not
// show another code's name).
QString DescricaoStatusCheque(const QString& status);
QString DescricaoTipoExame(const QString& tipo);
// CID-10 sex restriction: "5" both, "3" women, anything else men.
QString DescricaoSexoCID(const QString& restricao);
// "0" occupational, anything else care.
QString DescricaoTipoAbsenteismo(const QString& tipo);

}  // namespace common
