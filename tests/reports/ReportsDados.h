#pragma once

#include <QStringList>
#include <QVariant>

#include "Construtores.h"
#include "platform/db/Database.h"

// The reports' small client folder, written into any data folder: the tests' fixtures and the sample folder
// program (for walking the reports in the real program) fill it the same way.
namespace relatorios_teste {

inline QVariant nulo() { return QVariant(); }

// A row for the builders from its columns' values, in the columns' order.
inline construtores::Campos linha(const QStringList& colunas, const QVariantList& valores) {
    construtores::Campos campos;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        campos.insert(colunas.at(i), valores.value(i));
    return campos;
}

// A provider, companies of each contract status, their administrative dates, technical reports, employees and
// services (the lists' folder; today 10/03/2026).
inline void PreencheListas(db::Database& b) {
    b.exec("delete from Prestado");  // the installation's own provider of a fresh folder
    b.insertRow("Prestado", {"CodPrestadora", "Nome", "Endereco", "Bairro", "Cidade", "Cep", "UF", "Fone", "Fax"},
                {1, "CLINICA VESK", "Rua A, 10", "Centro", "Campinas", "13010000", "SP", "1932320000", "1932320001"});
    b.insertRow("Prestado", {"CodPrestadora", "Nome"}, {2, "OUTRA PRESTADORA"});
    const QStringList cli{"CodCli", "Nome", "Fone", "CodPrestadora", "Status", "DtaIniContrato", "DtaFinContrato",
                          "PPRA"};
    const auto empresa = [&b, &cli](const QVariantList& v) { criaEmpresa(b, linha(cli, v)); };
    empresa({10, "ALFA LTDA", "1933330000", 1, "0", "2025-03-15", "2026-03-15", "0"});
    empresa({11, "BETA SA", "1933330001", 1, "0", "2024-03-01", "2025-02-01", "1"});
    empresa({12, "GAMA ME", nulo(), 2, "0", "2025-04-01", "2026-03-31", "0"});
    empresa({13, "DELTA BLOQUEADA", nulo(), 1, "3", "2025-01-01", "2026-03-20", "0"});
    empresa({14, "EPSILON SEM ADM", nulo(), 1, "0", "2025-01-01", "2026-03-20", "0"});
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
    const auto funcionario = [&b, &func](const QVariantList& v) {
        criaFuncionario(b, v.at(0).toInt(), linha(func, v));
    };
    funcionario({10, 1, "A", "0", "0"});
    funcionario({10, 2, "B", "0", "0"});
    funcionario({10, 3, "C", "0", "1"});  // another bond: not counted
    funcionario({10, 4, "D", "1", "0"});  // dismissed: not counted
    funcionario({11, 1, "E", "0", "0"});
}

// The management reports' companies on top of the lists' folder: billing days and each contract kind, and the
// employees, exams, leaves and attendances a billing period of February 2026 sorts apart.
inline void PreencheGestao(db::Database& b) {
    const QStringList cli{"CodCli", "Nome", "NroDocto", "CodPrestadora", "Status", "DiaVencimento",
                          "DiaFechamento", "TipoCobrFunc", "TipoContrato", "VlrCobrado", "DtaCad",
                          "QtdeFContrato"};
    const auto empresa = [&b, &cli](const QVariantList& v) { criaEmpresa(b, linha(cli, v)); };
    // Per employee at 10,00, due on the 10th, no closing day.
    empresa({20, "ZETA COBRANCA", "12345678000190", 1, "0", 10, nulo(), "0", "0", "10.00",
             "2020-01-01", 0});
    // Closed value, due on the 10th, closing on the 20th, dismissed employees of the month billed.
    empresa({21, "ETA FECHAMENTO", "98765432000110", 1, "0", 10, 20, "1", "2", "500.00",
             "2020-01-01", 0});
    // Per exam: nothing to bill on the list; no due day.
    empresa({22, "TETA POR EXAME", nulo(), 1, "0", nulo(), nulo(), "0", "1", "30.00",
             "2020-01-01", 0});
    const QStringList func{"CodCli", "CodFunc", "Nome", "NroRG", "Status", "Cobrar", "Vinculo", "DtaAdm",
                           "DtaCad", "DtaDem"};
    const auto funcionario = [&b, &func](const QVariantList& v) {
        criaFuncionario(b, v.at(0).toInt(), linha(func, v));
    };
    funcionario({20, 1, "ANA ATIVA", "11.111", "0", "0", "0", "2025-01-10", "2025-01-10", nulo()});
    funcionario({20, 2, "BRUNO DEMITIDO", "22.222", "1", "0", "0", "2024-05-01", "2024-05-01",
                 "2026-02-15"});
    funcionario({20, 3, "CARLA DEMITIDA DEPOIS", "33.333", "1", "0", "0", "2024-05-01",
                 "2024-05-01", "2026-03-05"});
    funcionario({20, 4, "DANIEL NAO COBRAR", "44.444", "1", "1", "0", "2024-05-01", "2024-05-01",
                 "2026-02-10"});
    funcionario({20, 5, "EVA ADMITIDA", "55.555", "0", "0", "0", "2026-02-20", "2026-02-20",
                 nulo()});
    funcionario({20, 6, "FABIO OUTRO VINCULO", "66.666", "0", "0", "1", "2025-06-01",
                 "2025-06-01", nulo()});
    funcionario({20, 7, "ANA ATIVA", "77.777", "0", "0", "0", "2025-02-01", "2025-02-01", nulo()});
    funcionario({20, 8, "GIL NAO COBRAR", "88.888", "0", "1", "0", "2025-02-01", "2025-02-01",
                 nulo()});
    funcionario({20, 9, "HUGO ADMITIDO EM MARCO", "99.999", "0", "0", "0", "2026-03-02",
                 "2026-03-02", nulo()});
    funcionario({21, 1, "IVO", "10.101", "0", "0", "0", "2025-01-01", "2025-01-01", nulo()});
    funcionario({21, 2, "JOAO DEMITIDO", "20.202", "1", "0", "0", "2025-01-01", "2025-01-01",
                 "2026-03-01"});
    // Exams: ANA 1 and ANA 7 are namesakes whose exams interleave by date; at a laboratory ("1"), a clinic
    // ("3") and elsewhere ("2"); covered or not; normal, altered, not done.
    b.exec("delete from Exames where CodExame in (0, 10, 11)");  // a fresh folder has the clinical exam
    b.insertRow("Exames", {"CodExame", "Descricao"}, {0, "EXAME CLINICO"});
    b.insertRow("Exames", {"CodExame", "Descricao"}, {10, "HEMOGRAMA"});
    b.insertRow("Exames", {"CodExame", "Descricao"}, {11, "AUDIOMETRIA"});
    b.insertRow("Setores", {"CodSetor", "Descricao"}, {1, "PRODUCAO"});
    b.insertRow("Funcoes", {"CodFuncao", "Descricao"}, {1, "OPERADOR"});
    b.exec("update Funciona set CodSetor = 1, CodFuncao = 1, DtaNasc = '1980-05-04' where CodCli = 20 and "
           "CodFunc in (1, 7)");
    const QStringList ex{"CodCli", "CodFunc", "CodAtend", "CodExame", "TipoExVovezedezir", "ResultExame",
                         "DtaExame", "VlrExame", "Realizacao", "ExCoberto", "CodLaboratorio"};
    b.insertRow("ExameAso", ex, {20, 1, 1, 0, "4", "O", "2026-02-03", "50.00", "3", "1", 1});
    b.insertRow("ExameAso", ex, {20, 7, 2, 0, "1", "A", "2026-02-04", "50.00", "3", "1", 1});
    b.insertRow("ExameAso", ex, {20, 1, 1, 10, "4", "O", "2026-02-05", "12.35", "1", "1", 1});
    b.insertRow("ExameAso", ex, {20, 7, 2, 11, "1", "N", "2026-02-06", "30.00", "1", "1", 1});
    b.insertRow("ExameAso", ex, {20, 5, 3, 10, "1", "O", "2026-02-20", "12.35", "2", "1", 0});
    b.insertRow("ExameAso", ex, {20, 5, 3, 11, "1", "O", "2026-02-20", "30.10", "1", "0", 1});
    b.insertRow("ExameAso", ex, {20, 2, 4, 0, "2", "O", "2026-02-15", "45.00", "3", "1", 1});
    b.insertRow("ExameAso", ex, {20, 2, 5, 10, "4", "O", "2026-01-15", "12.35", "1", "1", 1});
    // Leaves: one overdue, one of the assistance kind, one closed.
    b.insertRow("AbseTipo", {"CodTipoAbsenteismo", "Descricao"}, {1, "DOENCA OCUPACIONAL"});
    b.insertRow("AbseTipo", {"CodTipoAbsenteismo", "Descricao"}, {2, "CONSULTA"});
    const QStringList abs{"CodCli", "CodFunc", "CodAbsenteismo", "TipoAbsenteismo", "CodTipoAbsenteismo",
                          "DtaSaida", "DtaPrevRetorno", "DtaRetorno"};
    b.insertRow("Absentei", abs, {20, 1, 1, "0", 1, "2026-03-01", "2026-03-09", nulo()});
    b.insertRow("Absentei", abs, {20, 5, 1, "1", 2, "2026-03-05", "2026-03-20", nulo()});
    b.insertRow("Absentei", abs, {20, 7, 1, "0", 1, "2026-01-05", "2026-01-20", "2026-01-20"});
    // Exam costs: laboratory 1 and clinic 1 share their code; the laboratory has no price for exam 11.
    b.insertRow("Forneced", {"CodFor", "Nome", "Labor", "Eng"}, {1, "LAB UM", "0", "1"});
    b.exec("update Prestado set Credenciada = '0', VlrCustoC = 40 where CodPrestadora = 1");
    b.insertRow("ExamLab", {"CodFor", "CodExame", "VlrCusto"}, {1, 10, "8.00"});
    b.insertRow("ExamPre", {"CodPrestadora", "CodExame", "VlrCustoC"}, {1, 11, "25.00"});
    b.insertRow("ExameAso", ex, {21, 1, 1, 11, "4", "O", "2026-02-10", "30.00", "3", "1", 1});
    // PPRA costs: firm 30 charges per employee; ZETA's contract minimum is above its 5 active own-bond
    // employees; IOTA is cancelled.
    b.insertRow("Forneced", {"CodFor", "Nome", "Eng", "CustoPPRA", "VlrCustoPPRA"},
                {30, "ENGENHARIA POR FUNCIONARIO", "0", "2", "15.00"});
    b.insertRow("Forneced", {"CodFor", "Nome", "Eng", "CustoPPRA", "VlrCustoPPRA"},
                {31, "ENGENHARIA VALOR FECHADO", "0", "1", "800.00"});
    b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
    empresa({23, "IOTA CANCELADA", nulo(), 1, "1", 10, nulo(), "0", "0", "0", "2020-01-01",
             0});
    b.exec("update Clientes set CodCNAE = '86101', CodEngPPRA = 30 where CodCli in (20, 21, 22, 23)");
    b.exec("update Clientes set DtaFinContrato = '2026-03-01' where CodCli = 23");
    b.exec("update Clientes set QtdeFContrato = 10 where CodCli = 20");
    const QStringList adm{"CodCli", "DtaPPRA", "QtdeFLPPRA", "QtdeFCPPRA"};
    b.insertRow("CliAdAdm", adm, {20, "2008-12-15", 12, 20});
    b.insertRow("CliAdAdm", adm, {21, nulo(), 3, 0});
    b.insertRow("CliAdAdm", adm, {23, "2025-03-01", 4, 0});
    // Attendances certified in February and out of it: admissions ("1") and dismissals ("2").
    const QStringList at{"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir", "DtaAtestado"};
    b.insertRow("ExameCli", at, {20, 5, 3, "1", "2026-02-20"});
    b.insertRow("ExameCli", at, {20, 7, 2, "1", "2026-02-04"});
    b.insertRow("ExameCli", at, {20, 2, 4, "2", "2026-02-15"});
    b.insertRow("ExameCli", at, {20, 2, 5, "2", "2026-01-15"});
    b.insertRow("ExameCli", at, {20, 1, 1, "4", "2026-02-03"});
    b.insertRow("ExameCli", at, {21, 1, 1, "1", "2026-03-05"});
}

}  // namespace relatorios_teste
