#pragma once

// The company form's own part after a dialog or workplace reached from it (the form is open, so the company's
// edit holds the company's transaction): the company row must be as the form under test left it (`estado`) and,
// in edit, still inside that transaction, or what followed was committed at once; then the company form's
// confirm posts it (`salva`) or its cancel cancels it, which ends the transaction. Nothing else is ended here,
// so the end-of-test check sees what the form under test left.
#include <gtest/gtest.h>

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"

inline void FechaEmpresa(common::Sessao& sessao, bool salva, db::DataSetState estado) {
    db::Table& empresa = sessao.Cadastros().TbClientes;
    EXPECT_EQ(empresa.State(), estado) << "the company row as the form under test left it";
    if (empresa.State() != db::dsEdit && empresa.State() != db::dsInsert)
        return;
    EXPECT_TRUE(sessao.DBConecDBVesk2.InTransaction()) << "the company row in edit outside the company's transaction";
    if (salva)
        empresa.Post();
    else
        empresa.Cancel();
}
