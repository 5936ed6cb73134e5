#pragma once

#include <QDate>
#include <QList>

#include "platform/db/TableDef.h"

namespace db {
class Connection;
}

namespace finance {

// The mark of a folder whose companies' chains were kept before each kept the day before which its bills never go
// (CtaLimitePendente), its one row made with the table: a folder of an earlier version, or a new one.
QList<db::TableDef> limiteTables();
QList<db::SeedRow> limiteFirstRows();

// That day for a company billed before the chain kept it, from what its bills hold: `ultimaCobranca` as its registry
// extras keep it; the first day an exam step of any of its bills holds (`primeiroExame`; none: none holds one) and the
// first day any step but the period does (`primeiroDia`).
// - A date before the first exam day billed was typed before the company's first bill, whose exams started after it:
//   that date.
// - A date at or after it says every day before the first day billed was billed: a periodic contract's date its
//   acceptances wrote over whatever was typed, or a monthly one's typed inside its first bill's period (which the
//   version before billed from the period's start) or later. The day before the first day billed.
// - Nothing typed: none; a company no bill holds reads its typed date with its first bill.
QDate LimiteDaPastaAnterior(const QDate& ultimaCobranca, const QDate& primeiroExame, const QDate& primeiroDia);

// Writes that day on every company's chain that keeps none yet, on `conexao` inside the caller's unit.
void GuardaLimitesAnteriores(db::Connection& conexao);

}  // namespace finance
