#pragma once

namespace db {
class DataSet;
}

namespace registers {

// The employee's fields as grids and order choices name them ("Nº R.G", "Dt.Nascimento", ...), set on an
// open employee dataset (`TbFunciona`): a grid built from its fields shows these titles, not field names.
void RotulaFuncionario(db::DataSet& funciona);

}  // namespace registers
