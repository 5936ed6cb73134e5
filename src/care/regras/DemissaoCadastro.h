#pragma once

#include <QDate>

namespace db {
class Table;
}
namespace common {
class PassoDesfazivel;
class Sessao;
}  // namespace common

namespace care {

// The employee dismissed on `d` from his register (the employee form's "Demitido"), as a leaving date dismisses
// him: his current occupation, while open, ends on `d` with its exposure history written from the planning and
// the planning's CBO and activities where it takes them from there, and its open stays end that day with their
// history where the PPP is kept; then `Status` "1", `DtaDem` and `DtaDeslig` `d`. An occupation ended already
// keeps its end. A date after today, before the open occupation's start or before the admission is refused
// with its message, then the user confirms; a "No" ends silently. Every write goes into the employee's
// transaction through `passo` (a step of the employee's unit), which the caller undoes when this throws.
void DemiteNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo, const QDate& d);

// "Não" on the employee's saved dismissal (the form's "Demitido"): the whole leaving undone as the desk undoes it
// (DesfazDesligamento): what the form's or the occupation window's dismissal recorded that it ended open again and
// what it added to the PPP history gone, nothing another wrote; a row it added that was changed since refuses,
// naming it. A dismissal a released attendance carries (a dismissal's release, a leaving date) is refused naming
// the attendance: the desk undoes it. An earlier version's dismissal, with no record, is undone by its date: his
// occupation ended that day open again with the stays ended that day, which a question names first ("Não" undoes
// nothing). False, with nothing written, where the
// dismissal left no trace of a leaving (no date, no record and his current occupation not ended on it), which the
// caller handles as before. Every write goes through `passo`, a step of the employee's unit.
bool DesfazDemissaoNoCadastro(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo);

}  // namespace care
