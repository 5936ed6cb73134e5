#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Table;
}  // namespace db

namespace planning {

// Whether the SELECT finds a row, read on the connection of the template table it concerns (the sector
// register runs on the main connection in its transaction, or on the alias from the occupation dialog), so
// that it sees the template's rows not committed yet; values bound in the order of their "?".
bool ExisteNoSetor(const db::Table& tabela, const QString& sql, const QVariantList& valores);

}  // namespace planning
