#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
class DataSet;
class Database;
class Schema;
}  // namespace db

namespace registers {

// A column that names a workplace of a company: `CodPosto` and the sub-locations' `CodPostoSub`, `CodPostoFin`.
// Its rows belong to the company by their own `CodCli`, or (`pelaEmpresa` false) by their attendance's.
struct ColunaPosto {
    QString tabela;
    QString campo;
    bool pelaEmpresa = true;
};

// Every such column of the schema's tables (work tables aside), read from the declarations, so that a table
// added later is moved with the others.
QList<ColunaPosto> ColunasDePosto(const db::Schema& schema);

// A workplace of company `codCli` takes its number in place of its provisional code: the rows of `pendentes`
// being edited or inserted for it by their fields, then every stored row that names it, one statement per
// column, on `conexao` (inside its transaction, so that an undo takes it all back).
void RenumeraPosto(db::Connection& conexao, const QList<db::DataSet*>& pendentes, int codCli, int provisorio,
                   int definitivo);

// A workplace stored under its provisional code by an earlier version, numbered by the mend below.
struct PostoNumerado {
    int codCli = 0;
    int provisorio = 0;
    int numero = 0;
    QString nome;
};

// Gives every workplace an earlier version stored under its provisional (negative) code the next "CodPosto"
// number, with every row that names it, each workplace in one transaction of its own. One whose provisional
// code a live workstation still holds (its form open) or whose rows another session holds is left for a later
// start. Returns those numbered.
QList<PostoNumerado> NumeraPostosProvisorios(db::Database& banco);

}  // namespace registers
