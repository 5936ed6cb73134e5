#pragma once

#include <QVariant>

#include "PrincFixture.h"
#include "ReportsDados.h"

// One small client folder for the reports: a provider, companies of each contract status, their
// administrative dates, technical reports, employees and services. Today is 10/03/2026.
class ReportsFixture : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(7, "ANA", "", "S");
        addUser(8, "BETO", "", "N");
        logAs("ANA");
        relatorios_teste::PreencheListas(sessao->Banco());
    }
    static QVariant nulo() { return QVariant(); }
};
