#pragma once

#include <QString>

class QComboBox;

namespace common {
class Mensagens;
}
namespace db {
class DataSet;
class Field;
}
namespace ui {
class DBGrid;
}

// The order combo and the incremental search shared by the main window's browse grid and the search
// dialog. Both work on any dataset whose IndexDefs list its indexes; the combo offers the display label of
// each index's last field, so a label stands for the index that ends with that field.
namespace common {

// Tables whose Tag is 100 (employees, workplaces) are ordered and searched only by their compound
// indexes, whose first part is the company code.
inline constexpr int TagChaveComposta = 100;

// Rebuilds the grid's columns (one per visible field, titled with its display label), then the order combo.
void MontaColunasGrid(db::DataSet& tabela, ui::DBGrid& grid, QComboBox& combo, const QString& campoOrdem);

// Fills the combo with the labels of the orderable fields, kept in Portuguese alphabetical order; when an
// index ends with `campoOrdem` (exact name), the table takes that index and the combo shows its label. An
// empty combo text afterwards means the order field matched no index. Ends on the table's first row.
void MontaComboOrdem(db::DataSet& tabela, QComboBox& combo, const QString& campoOrdem);

// Switches the table to the index whose last field carries the display label `rotulo`; when none can be
// used: the message "operação abortada. Não foi possível ordenar por este campo. Verifique !" and the
// silent abort.
void OrdenaPorRotulo(const common::Mensagens& msg, db::DataSet& tabela, const QString& rotulo);

// Moves to the nearest key of the current order: (first part, typed text) on Tag 100 tables, the typed text
// alone otherwise. A text that cannot be a value of the key field (letters on a numeric code, half a date)
// and an engine error (logged) leave the row where it was; a lost server connection (db::ConnectionLost) goes
// out to the caller's guard.
void BuscaIncremental(db::DataSet& tabela, const QString& primeiraParte, const QString& texto);

// The fields that may appear in a grid: the visible ones, never the users' password column.
bool CampoExibivel(const db::Field& campo);

}  // namespace common
