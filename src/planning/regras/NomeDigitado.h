#pragma once

namespace db {
class Table;
}

namespace planning {

// The name row being typed in a dialog's "Denominações" grid, as the dialog confirms: kept when it has text; an
// empty one goes (a new row discarded, an existing one cleared by the user deleted). Nothing when no row is
// being typed.
void FechaNomeDigitado(db::Table& nomes);

}  // namespace planning
