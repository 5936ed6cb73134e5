#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Table;
}  // namespace db

namespace planning {

// Statements of the sector templates on the connection of the table they concern (the sector register runs
// on the main connection in its transaction, or on the alias from the occupation dialog), values bound in
// the order of their "?".
void ExecutaNoSetor(const db::Table& tabela, const QString& sql, const QVariantList& valores);
bool ExisteNoSetor(const db::Table& tabela, const QString& sql, const QVariantList& valores);

}  // namespace planning
