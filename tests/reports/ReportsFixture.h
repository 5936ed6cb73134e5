#pragma once

#include <QDate>
#include <QVariant>

#include "PrincFixture.h"
#include "ReportsDados.h"
#include "reports/regras/ValoresImpressao.h"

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
    // The chooser's values for item `item` over every company and the month that begins on `inicio`.
    static reports::ValoresImpressao umMes(int item, const QDate& inicio) {
        reports::ValoresImpressao v;
        v.Item = item;
        v.Contrato = reports::ValoresImpressao::ContratoTodos;
        v.DtaIni = inicio;
        v.DtaFin = inicio.addMonths(1).addDays(-1);
        v.TextoDtaIni = v.DtaIni.toString(QStringLiteral("dd/MM/yyyy"));
        v.TextoDtaFin = v.DtaFin.toString(QStringLiteral("dd/MM/yyyy"));
        return v;
    }
};
