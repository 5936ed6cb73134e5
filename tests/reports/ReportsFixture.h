#pragma once

#include <QVariant>

#include "PrincFixture.h"

// One small client folder for the reports: a provider, companies of each contract status, their
// administrative dates, technical reports, employees and services. Today is 10/03/2026.
class ReportsFixture : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        auto& b = sessao->Banco();
        addUser(7, "ANA", "", "S");
        addUser(8, "BETO", "", "N");
        logAs("ANA");
        b.exec("delete from Prestado");  // the installation's own provider of a fresh folder
        b.insertRow("Prestado", {"CodPrestadora", "Nome", "Endereco", "Bairro", "Cidade", "Cep", "UF", "Fone", "Fax"},
                    {1, "CLINICA VESK", "Rua A, 10", "Centro", "Campinas", "13010000", "SP", "1932320000", "1932320001"});
        b.insertRow("Prestado", {"CodPrestadora", "Nome"}, {2, "OUTRA PRESTADORA"});
        const QStringList cli{"CodCli", "Nome", "Fone", "CodPrestadora", "Status", "DtaIniContrato", "DtaFinContrato",
                              "PPRA"};
        b.insertRow("Clientes", cli, {10, "ALFA LTDA", "1933330000", 1, "0", "2025-03-15", "2026-03-15", "0"});
        b.insertRow("Clientes", cli, {11, "BETA SA", "1933330001", 1, "0", "2024-03-01", "2025-02-01", "1"});
        b.insertRow("Clientes", cli, {12, "GAMA ME", nulo(), 2, "0", "2025-04-01", "2026-03-31", "0"});
        b.insertRow("Clientes", cli, {13, "DELTA BLOQUEADA", nulo(), 1, "3", "2025-01-01", "2026-03-20", "0"});
        b.insertRow("Clientes", cli, {14, "EPSILON SEM ADM", nulo(), 1, "0", "2025-01-01", "2026-03-20", "0"});
        const QStringList adm{"CodCli", "DtaValPPRA", "DtaValPCMSO", "DtaPeriodico", "DtaCronogr", "DtaPPRA",
                              "CodRespCad", "Contato"};
        b.insertRow("CliAdAdm", adm, {10, "2026-03-11", "2026-03-09", "2026-04-20", "2026-03-11", "2025-03-12", 7,
                                      "MARIA"});
        b.insertRow("CliAdAdm", adm, {11, "2026-05-01", "2026-03-10", "2026-03-10", "2026-03-25", "2025-05-01", 8,
                                      "JOSE"});
        b.insertRow("CliAdAdm", adm, {12, "2026-03-20", "2026-03-17", "2026-03-17", "2026-03-17", "2025-03-20", 99,
                                      nulo()});
        b.insertRow("CliAdAdm", adm, {13, "2026-03-14", "2026-03-14", "2026-03-14", "2026-03-14", "2025-03-14", 7,
                                      nulo()});
        b.insertRow("Exames", {"CodExame", "Descricao"}, {500, "LAUDO DE INSALUBRIDADE"});
        b.insertRow("Exames", {"CodExame", "Descricao"}, {501, "LTCAT"});
        const QStringList laudo{"CodCli", "CodPosto", "DtaLaudo", "CodExame", "DtaValidade", "Status"};
        b.insertRow("CliLaudo", laudo, {10, 0, "2025-03-05", 500, "2026-03-12", "0"});
        b.insertRow("CliLaudo", laudo, {10, 0, "2025-03-25", 501, "2026-03-25", "0"});
        b.insertRow("CliLaudo", laudo, {12, 0, "2025-03-06", 501, "2026-03-12", "0"});
        b.insertRow("CliLaudo", laudo, {11, 0, "2024-01-06", 500, "2025-01-06", "0"});  // long overdue
        b.insertRow("CliLaudo", laudo, {12, 0, "2025-03-07", 500, "2026-03-13", "1"});  // not to renew
        b.insertRow("CliLaudo", laudo, {11, 0, "2026-02-01", 501, nulo(), "0"});        // never done
        b.insertRow("CliLaudo", laudo, {13, 0, "2026-02-02", 501, nulo(), "0"});        // blocked company
        const QStringList func{"CodCli", "CodFunc", "Nome", "Status", "Vinculo"};
        b.insertRow("Funciona", func, {10, 1, "A", "0", "0"});
        b.insertRow("Funciona", func, {10, 2, "B", "0", "0"});
        b.insertRow("Funciona", func, {10, 3, "C", "0", "1"});  // another bond: not counted
        b.insertRow("Funciona", func, {10, 4, "D", "1", "0"});  // dismissed: not counted
        b.insertRow("Funciona", func, {11, 1, "E", "0", "0"});
    }
    static QVariant nulo() { return QVariant(); }
};
