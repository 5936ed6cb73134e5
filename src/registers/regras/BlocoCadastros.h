#pragma once

#include "common/BlocoSessao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace common {
class PrincDataSets;
class Sessao;
}  // namespace common

namespace registers {

// The registers' shared datasets, reached as `sessao.Cadastros().TbClientes`: the current company, its
// workplace and employee (the context the other forms work on), the suppliers, and their handlers. Declared in
// Registros.cpp, where each gets its name, table, connection, master and what follows its writes.
class BlocoCadastros : public common::BlocoSessao {
public:
    explicit BlocoCadastros(common::Sessao& sessao);
    static BlocoCadastros& De(common::PrincDataSets& sessao);

    db::Table TbForneced;
    db::Table TbClientes;
    db::Table TbClientesAux;
    db::Table TbCliCobExAux;
    db::Table TbPostoTra;
    db::Table TbFunciona;
    db::Table TbHFunSTFCAux;
    db::Table TbHEPIAgAux;

    db::DataSource DtsClientes;
    db::DataSource DtsFunciona;

    // Handlers other forms call directly: the planning wizard after it switches pages.
    void TbPostoTraAfterScroll(db::DataSet& dataSet);
    void TbFuncionaAfterScroll(db::DataSet& dataSet);
    // A workplace change puts its company in edit, so the company's form and transaction govern it.
    void TbPostoTraBeforeEdit(db::DataSet& dataSet);

    void Liga() override;

private:
    common::Sessao& sessao_;
};

// Makes the registers' block and hands it to the session.
void InstalaBloco(common::Sessao& sessao);

}  // namespace registers
