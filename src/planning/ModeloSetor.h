#pragma once

#include <functional>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace db {
class Connection;
}
namespace ui {
class DBGrid;
}

namespace planning {

// The template of a sector in the general register: its notes, its functions with their additional risks and
// proposed measures, its risks and its proposed measures, each linked to its master, with the names the
// grids show. The tables work on the connection of the sector row, so that a sector registered from the
// occupation dialog (on the alias, outside the employee's transaction) is saved with its template by its own
// form alone.
class ModeloSetor {
public:
    // `setor`: the sector register's data source; `mestreEmEdicao` puts the sector row in edit before a
    // change of any template table (its right, lock and transaction govern the template).
    ModeloSetor(db::Connection* conexao, db::DataSource* setor, std::function<void()> mestreEmEdicao);

    db::Table TbSetorObs, TbSetorSet, TbSetorRi, TbSetMedCo, TbFuncoSet, TbFunMedCo;
    db::DataSource DtsSetorObs, DtsSetorSet, DtsSetorRi, DtsSetMedCo, DtsFuncoSet, DtsFunMedCo;

    // Opens a detail table when closed, with the lookups its names come from.
    void Abre(db::Table& tabela);
    // Closes every table.
    void Fecha();

private:
    db::Table TbFuncoesLk, TbRiscosLk, TbAgRiscosLk, TbAcoesMetLk;
};

// A grid of template risks shows each row in its risk's colour (a colour name or number), when it has one.
void PintaRiscosModelo(ui::DBGrid* grade, db::Table& riscos);

}  // namespace planning
