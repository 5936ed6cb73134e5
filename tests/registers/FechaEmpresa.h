#pragma once

// The company form's own part after a dialog or workplace reached from it: the company row must be as the form
// under test left it (`estado`), then the company form's confirm posts it (`salva`) or its cancel cancels it,
// which ends the company's transaction. Nothing else is ended here, so the end-of-test check sees what the form
// under test left.
#include <gtest/gtest.h>

#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"

inline void FechaEmpresa(common::Sessao& sessao, bool salva, db::DataSetState estado) {
    db::Table& empresa = sessao.Cadastros().TbClientes;
    EXPECT_EQ(empresa.State(), estado) << "the company row as the form under test left it";
    if (empresa.State() != db::dsEdit && empresa.State() != db::dsInsert)
        return;
    if (salva)
        empresa.Post();
    else
        empresa.Cancel();
}
