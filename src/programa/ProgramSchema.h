#pragma once

#include "common/Programa.h"
#include "platform/db/Schema.h"

namespace programa {

// The schema's version, raised with every change an older program would write around (it would open the folder
// and bill without the columns this one reads): the layer then refuses the folder to the older program.
// 2: the billing chain kept on the titles (their month's period and cycle).
// 3: the chain found by the title's company; what an acceptance took from the contract, given back by the
// receivable's delete; cycles kept without a title; the chain's own record of a company; tables that never give a
// deleted row's number to another row (an older program would read and write them by numbers that name other rows).
// 4: the chain's record of each company an earlier version billed; each charge given back as its own acceptance took
// it; a cheque keeping the moment of settlement and each title's value from its issue, an issued cheque never deleted;
// the tables made again in one write.
// 5: the period a deleted title gave back kept for its month; a period row for every company a title bills, with
// its month (an older program's runs would bill the days given back on a neighbouring month's title, and its
// acceptances would leave the months they billed looking given back).
// 6: the days each step of a bill covered, kept per title and company, given back by a delete, and where each
// company's steps have reached (an older program's runs would bill again days those records hold, and its
// acceptances and deletes would leave them behind).
// 7: what each leaving of an employee wrote, kept for its undo (an older program's undo would delete exposure rows
// the leaving never wrote and leave its record behind).
// 8: the day before which a company's bills never go, kept with its first record (an older program's first bill would
// leave it unkept, and a month run later here would bill again days a date typed in "Última cobrança" said were
// billed); the chains an earlier version kept take it from what their bills hold, once, at the first start.
inline constexpr int VersaoEsquema = 8;

// Every table of the program as each subsystem declares it, with the rows a fresh data folder starts with.
db::Schema ProgramSchema();

// The program a session runs: the schema above and, lowest first, what each subsystem's rules declare (shared
// tables, registers with their delete rules) with the block of the session that holds its shared tables.
common::Programa Programa();

}  // namespace programa
