#pragma once

#include <initializer_list>

#include "registers/regras/DetalheEmpresa.h"

namespace db {
class DataSet;
class DataSource;
class Table;
}  // namespace db

namespace finance {

// The companion tables of a title form (items, note), saved or undone with the title.

// The table holds typing not yet posted (insert or edit).
using registers::EmEdicao;

// The first of the companions with typing not yet posted, or null.
const db::DataSet* DetalhePendente(std::initializer_list<const db::DataSet*> detalhes);

// As the form closes: each companion's unposted typing is dropped; a failure is logged (`oQue` says what was
// being cancelled) and the others still go.
void CancelaDetalhes(std::initializer_list<db::Table*> detalhes, const char* oQue);

// A note saved with its title, posted when it holds typing (`fonte`, its data source, hands over what is being typed
// first).
void GravaNota(db::Table& nota, db::DataSource& fonte);

// A note saved with its title: posted when it holds text, otherwise never kept (a new one dropped, a stored one
// deleted). `fonte` is the note's data source, whose control hands over what is being typed first.
void GravaNotaNaoVazia(db::Table& nota, db::DataSource& fonte);

}  // namespace finance
