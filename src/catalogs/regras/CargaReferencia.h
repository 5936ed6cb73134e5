#pragma once

#include <QString>

namespace db {
class Database;
}

namespace common {
class Mensagens;
}

namespace catalogs {

// Fills each empty reference table (ReferenciaCID.h) from the files in `pasta`, all of them in one
// transaction, and notes what it loaded in the error log. A malformed file, or a row the table refuses, loads
// nothing: the user is told the file and line. A folder without files changes nothing.
void CarregaReferencias(db::Database& banco, const QString& pasta, const common::Mensagens& mensagens);

}  // namespace catalogs
