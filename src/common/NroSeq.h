#pragma once

#include <QString>

namespace common {

class Sessao;
class Mensagens;
}
namespace db {
class DataSet;
class Table;
}  // namespace db

namespace common {

// The record numbers: one counter row per code field in NroSeq.db, advanced on the bare alias so that a
// number once taken stays taken when the caller's transaction rolls back (codes may have gaps, never
// repeats). Each number is one statement of the engine that checks the row's record lock, adds one and
// stores the row (Database::advanceCounter), so workstations never share a number; while another session
// holds the row (the parameters form editing `CodNF`) the draw is refused and the user is asked whether to
// try again.
struct Contadores {
    db::Table& TbNroSeq;  // NroSeq.db on the alias: its table and connection; opened here to show a number
    const common::Mensagens& msg;
};

// Takes the next number of `campo` and writes it into that field of `tabela`'s current row (in insert or
// edit state). Every attempt starts from the row as stored, so a number taken meanwhile by another
// workstation is never handed out twice. A missing counter row, or giving up at the retry question, ends the
// caller's operation with the silent abort (after the message), so its save never goes on without a code.
// Returns true; kept boolean for the callers that test it.
bool GeraNroSeq(const Contadores& c, db::DataSet& tabela, const QString& campo);
bool GeraNroSeq(Sessao& sessao, db::DataSet& tabela, const QString& campo);

// With `retira`: takes the next number as GeraNroSeq does and returns it (for rows written by statement or
// keyed before their form opens); a missing row or giving up ends the operation as above, never a code 0.
// Without: the number the next take would give, reserving nothing (0 when the counter row is missing).
int NroSeqAtual(const Contadores& c, const QString& campo, bool retira);
int NroSeqAtual(Sessao& sessao, const QString& campo, bool retira);

// For the catalogs numbered without a counter: the highest `campo` of `tabela` in the order of
// `indices` (empty: the primary key) plus 1; 1 for an empty table. Read through the main window's TbAux.
int ProximoCodigo(db::Table& TbAux, const db::Table& tabela, const QString& indices, const QString& campo);
int ProximoCodigo(Sessao& sessao, const db::Table& tabela, const QString& indices, const QString& campo);

// Posts a new row whose `campo` came from ProximoCodigo. Codes are not reserved while a form is open, so
// another workstation may save the same code first: when the post is refused on the key, the code is taken
// again (highest + 1), the row posted with it and the user told the code it was saved with.
void PostComProximoCodigo(Sessao& sessao, db::Table& tabela, const QString& indices, const QString& campo);

}  // namespace common
