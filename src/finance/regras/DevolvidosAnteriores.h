#pragma once

#include <QList>

#include <functional>

#include "platform/db/TableDef.h"

namespace db {
class Connection;
}

namespace finance {

// The marks of a folder whose titles this program has not read yet (CtaPassoAnterior, and the previous release's
// CtaDevolucaoAnterior, whose work the first one's reading does in its place), each with its one row made with the
// table: a folder this program opens for the first time, whichever program made it.
QList<db::TableDef> devolucaoTables();
QList<db::SeedRow> devolucaoFirstRows();

// On a folder with the mark, once, what the titles billed before this program kept each step's days is derived from
// them, in one unit on `conexao` that takes the marks first (a workstation starting together with another that holds
// them, or finds them taken, writes nothing):
//  - each generated title keeps, for each company it billed, its period (an earlier version's title without one: the
//    days after the company's title before it up to its due date) and the days of each step with a line of it on the
//    title: the title's period, or for a cycle of a periodic contract its cycle, never a day a title before it held;
//    a step with no line billed nothing;
//  - each month given back keeps the days of each step: a cycle's all of them; another month's its exams, and its
//    contract value and employee count when the contract is monthly;
//  - a gap of days between two titles of a company, which only a delete that kept no record leaves, is given back as
//    one span of the months between them, billed whole by whichever of them is run first; months the previous release
//    gave back one by one out of such a gap are joined back into it;
//  - each company's record of where its steps have reached: its titles' and months given back, a document emptied by
//    hand on the billing review, or, for a company with no title, the end its registry extras kept; its last cycle;
//    the last billing date an acceptance wrote in "Última cobrança".
// Without the mark it is one statement. `progresso`, when given, is told how far the reading has gone (companies
// done, of all) as it goes, for a start to show it.
using ProgressoLeitura = std::function<void(int feitas, int total)>;
void DerivaPassosAnteriores(db::Connection& conexao, const ProgressoLeitura& progresso = {});

}  // namespace finance
