#pragma once

namespace db {
class Connection;
}  // namespace db

namespace finance {

// What a session's start writes of the billing chain, run when a session opens the folder, whichever version upgraded
// it: on a folder this program has not read yet, what its earlier titles billed, step by step, and where each
// company's steps have reached (DerivaPassosAnteriores), once. Two workstations starting together: the second finds
// the rows the first committed; one that meets the other's rows still open (a key held, a lock) leaves them undone,
// untouched, to that one (its acceptances, if it bills first, meet a chain moved since their run and are refused).
void GuardaCadeiasAnteriores(db::Connection& conexao);

}  // namespace finance
