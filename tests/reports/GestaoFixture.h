#pragma once

#include "ReportsFixture.h"

// The management reports' folder on top of the report lists' one (today 10/03/2026): companies with billing
// days and each contract kind, and the employees a billing period of February 2026 sorts apart.
class GestaoFixture : public ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        relatorios_teste::PreencheGestao(sessao->Banco());
    }
};
