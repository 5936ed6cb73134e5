#pragma once

#include <QList>
#include <QTime>

namespace db {
class Database;
class Table;
}  // namespace db

namespace common {
class Sessao;
}

namespace registers {

// The code a new company carries until its first save: the time "hhnnsszzz" as a negative number (a
// positive one just after midnight could be a real company's code), held by a record lock so that no two
// companies being created at once, on any workstation, share it. LiberaCodigoProvisorio gives it back.
int ReservaCodigoProvisorio(db::Database& banco, const QTime& agora);
void LiberaCodigoProvisorio(db::Database& banco, int codigo);
// Takes a provisional code's reservation unless a running workstation holds it (its form still open): whether
// it was taken. LiberaCodigoProvisorio gives it back.
bool TomaCodigoProvisorio(db::Database& banco, int codigo);

// Moves every row of the company's detail tables from the provisional code to the real one: a row being
// edited or inserted by its field, the stored rows by one statement per table (inside the company's
// transaction, so a cancel undoes it).
void RenumeraDetalhes(common::Sessao& sessao, const QList<db::Table*>& detalhes, int provisorio, int definitivo);

}  // namespace registers
