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

// Once, on a folder this program has not read yet (the start decides when and holds the unit behind the folder's mark:
// finance::LeCobrancasAnteriores), what the titles billed before this program kept each step's days is derived from
// them, written on `conexao` inside the caller's unit:
//  - each generated title keeps, for each company it billed, its period (an earlier version's title without one: the
//    days after the company's title before it up to its due date) and the days of each step it billed: the title's
//    period, or for a cycle of a periodic contract its cycle, each step from the day after its own last day kept.
//    A title of a contract billed monthly (with or without the contract's value on it), a cycle's title and a title
//    with the contract's value billed every step, whatever lines the clerk left on it; a periodic contract's title
//    off its cycle billed the exam steps and the employee count it has a line of (its cycle held the rest);
//  - each month given back keeps the days of each step: a cycle's all of them; another month's its exams, and its
//    contract value and employee count when the contract is monthly;
//  - a gap of days between two titles of a company, which only a delete that kept no record leaves, is given back as
//    one span of the months between them, billed whole by whichever of them is run first; months the previous
//    release's first start gave back one by one out of such a gap (before a title of a release before it) are joined
//    back into it, while those its deletes gave back before a title it accepted stay a month each;
//  - each company's record of where its steps have reached: its titles' and months given back, a document emptied by
//    hand on the billing review, or, for a company with no title, the end its registry extras kept (also the day no
//    month run later goes back before); its last cycle; the last billing date an acceptance wrote in "Última
//    cobrança".
// `progresso`, when given, is told how far the reading has gone as it goes, for a start to show it: (done, of all),
// counting the folder's generated titles twice (read, their common steps written) and its companies once (their
// bills worked out), done never going back and reaching all at the end. An empty folder tells nothing.
using ProgressoLeitura = std::function<void(int feitas, int total)>;
void DerivaPassosAnteriores(db::Connection& conexao, const ProgressoLeitura& progresso = {});

}  // namespace finance
