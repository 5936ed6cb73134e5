#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace db {
class Connection;
}
namespace ui {
class DBGrid;
class PageControl;
struct GridColumn;
}  // namespace ui
namespace common {
class FaixaDetalhe;
class Sessao;
class TabelaEmprestada;
enum class ModoDetalhe;
}  // namespace common
class QPushButton;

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

// A page of `paginas` with a template detail's grid and its "&Novo", "&Editar" and "E&xcluir", each running
// `acao` with its mode; a delete takes the sector register's delete right (level 4) and its question first.
std::unique_ptr<common::FaixaDetalhe> PaginaModelo(common::Sessao& sessao, ui::PageControl* paginas,
                                                   const QString& titulo, db::DataSource* fonte, const QString& nome,
                                                   const QList<ui::GridColumn>& colunas,
                                                   const std::function<void(common::ModoDetalhe)>& acao);
QList<ui::GridColumn> ColunasRiscosModelo();
QList<ui::GridColumn> ColunasMedidasModelo();
// "&Detalhes" beside a strip of measures, enabled with its other row buttons by the caller.
QPushButton* BotaoDetalhesMedida(common::FaixaDetalhe& faixa);
// The main window's catalog of actions and measures shows one level (2 function, 3 sector) while a template
// page needs it; borrowed the first time, put back by the holder of `emprestada`.
void RestringeMedidasModelo(common::Sessao& sessao, std::unique_ptr<common::TabelaEmprestada>& emprestada, int nivel);
// "&Detalhes": the catalog measure of the current row in its register form; the level is restricted again after.
void DetalhaMedidaModelo(common::Sessao& sessao, db::Table& medidas, const std::function<void()>& restringe);

// A grid of template risks shows each row in its risk's colour (a colour name or number), when it has one.
void PintaRiscosModelo(ui::DBGrid* grade, db::Table& riscos);

}  // namespace planning
