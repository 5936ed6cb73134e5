#pragma once

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

namespace finance {

// Recomputes the retained taxes of a document (receivable, invoice or billing document) being edited or
// inserted, from the percentages and the income-tax threshold of the system parameters' current row:
// base = VlrTotal + VlrTxBanco - VlrDesconto; VlrContrib (social contribution, PIS and Cofins) and VlrISS
// when retained, else 0; VlrIR when retained is base x PctIR only above the threshold, else 0, and a
// typed VlrIR stays when not retained. A document not in edit or insert is left alone.
void CalculaRetencoes(const db::DataSet& parametros, db::DataSet& docto);
// With the system parameters as stored when it computes.
void CalculaRetencoes(common::Sessao& sessao, db::DataSet& docto);

}  // namespace finance
