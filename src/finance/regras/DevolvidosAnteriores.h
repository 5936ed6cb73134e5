#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace db {
class Connection;
}

namespace finance {

// A receivable deleted under a program that kept no record of what it gave back (CtaPeriodoDevolvido) left a gap of
// days between the company's titles around it. One month's gap bills right as it is (its run takes the days between
// them); a gap of several months would all go to the first of them run again, and the others would bill no day.

// The mark of a folder whose gaps are still to be read (CtaDevolucaoAnterior, its one row made with the table): a
// folder this program opens for the first time, whichever program made it.
QList<db::TableDef> devolucaoTables();
QList<db::SeedRow> devolucaoFirstRows();

// On a folder with the mark, once: each gap of several monthly billing months between two titles of a company with a
// monthly contract is kept as those months given back and not billed again, each month with its own days (up to its
// due date, the last one up to the later title's period); a periodic contract's months are left as they are (its
// months off the cycle bill no title). One unit on `conexao`, the mark taken in it first: a workstation starting
// together with another that holds it, or finds it taken, writes nothing. Without the mark it is one statement.
void GuardaDevolvidosAnteriores(db::Connection& conexao);

}  // namespace finance
