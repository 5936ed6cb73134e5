// Removing a planned agent with the PPP exposure history of 1,000 exposed employees (sub-located in an open
// workplace with the PPP), over the planning benchmarks' planning: the exposed employees read, their history
// with the agent's equipment written and the agent's details and row deleted, as the agent dialog does it (bound
// statements through the session, to a mark in the company's transaction), beside the same history rows
// inserted and the same bound DELETEs run plain in one transaction on the same folder, and the goal: within 2x.
// Every run is rolled back. On the embedded engine by default; with VESK_TEST_PGHOST/PORT/USER set, on that
// server.
//
//   [VESK_BENCH_SETORES=n] [VESK_BENCH_EXPOSTOS=n] planning_agent_bench
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "planning/regras/AgentePlanejado.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "SemCaixas.h"
#include "planning_bench_dados.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"

namespace {

// The goal as a ratio of the program's time over the plain side's time, compared with <= below:
// 180 ms against 100 ms gives 1.80, met.
constexpr double MetaAgente = 2.0;

// Runs the work once and returns its wall time in milliseconds. The steady clock cannot jump with
// the system time. There is no repetition or warm-up, so each side is a single sample.
double msAgente(const std::function<void()>& trabalho) {
    const auto t0 = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    planning_bench::Tamanho tamanho;
    // Only a positive value overrides the default. An unset or non-numeric variable reads as 0 and
    // keeps the size Tamanho starts with.
    if (qEnvironmentVariableIntValue("VESK_BENCH_SETORES") > 0)
        tamanho.setores = qEnvironmentVariableIntValue("VESK_BENCH_SETORES");
    const int expostos = qEnvironmentVariableIntValue("VESK_BENCH_EXPOSTOS") > 0
                             ? qEnvironmentVariableIntValue("VESK_BENCH_EXPOSTOS")
                             : 1000;
    QTemporaryDir dir;
    // The three folders must exist before the session is built on them.
    for (const char* sub : {"program", "data", "docs"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    bench::NoBoxes caixas;
    ui::Context context{caixas, nullptr};
    // The session's clock is fixed, so every run sees the same current moment.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    auto sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
    common::Sessao& s = *sessao;
    db::Database& b = s.Banco();
    db::Connection& v2 = s.DBConecDBVesk2;
    // The SUPER user is inserted and TbUsuarioConect is positioned on it before any planning step
    // runs.
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"}, {1, "SUPER", "SUPER", "S", "N"});
    s.TbUsuarioConect.Open();
    s.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    const int linhas = planning_bench::PreenchePlanejamento(b, v2, tamanho);
    // The employees sub-located in the agent's sector and function of the workplace, for the PPP.
    const planning::ChavePlanejamento agente{planning_bench::Empresa, planning_bench::Posto, 1, 1, planning_bench::Risco, 1};
    // The exposed employees go in their own committed transaction. That puts them in the state
    // both rollbacks below return to. Each row carries the agent's workplace, sector and function
    // as its sub-location and PPP "0", and it is these that the plain SELECT filters on.
    v2.StartTransaction();
    for (int f = 1; f <= expostos; ++f)
        b.insertRow("FuncPos",
                    {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                     "CodFuncaoSub", "DtaInicioSub", "PPP"},
                    {agente.CodCli, f, 0, 1, 1, QDate(2024, 1, 1), agente.CodPosto, agente.CodSetor, agente.CodFuncao,
                     QDate(2025, 1, 1), "0"},
                    v2.transaction());
    v2.Commit();
    std::printf("%s engine, planning of %d rows (%d sectors x %d functions x %d agents), %d exposed employees\n",
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "embedded" : "server", linhas, tamanho.setores,
                tamanho.funcoes, tamanho.agentes, expostos);

    const QDate fim(2026, 12, 31);
    // The agent's AGRISCOP row is opened and found by its six-part key outside the timing, so
    // neither side pays for the seek.
    db::Table linha(&v2);
    linha.SetTableName(QStringLiteral("AGRISCOP"));
    linha.SetIndexFieldNames(QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco"));
    linha.Open();
    linha.FindKey({agente.CodCli, agente.CodPosto, agente.CodSetor, agente.CodFuncao, agente.CodRisco, agente.CodAgRisco});
    int escritas = 0;
    // Timed from the transaction's start to Conclui, in the dialog's order: exposed employees
    // read, history written through linha, agent deleted. escritas keeps the history row count for
    // the printout.
    const double programa = msAgente([&] {
        v2.StartTransaction();
        common::PassoDesfazivel passo(v2);
        passo.AntesDeGravar();
        planning::AbreExpostosFuncao(s, agente);
        escritas = planning::GravaHistoricoExpostos(s, v2, linha, fim);
        planning::ExcluiAgente(s, agente);
        passo.Conclui();
    });
    // The auxiliary query and linha are closed untimed, before the rollback undoes everything the
    // program side wrote.
    s.Planejamento().QryPlanejAux.Close();
    linha.Close();
    v2.Rollback();

    // k.mid(0, 4) passes CodCli, CodPosto, CodSetor and CodFuncao, matched against the employees'
    // sub-location columns.
    const double plano = msAgente([&] {
        v2.StartTransaction();
        const db::TxId tx = v2.transaction();
        const QVariantList k{agente.CodCli, agente.CodPosto, agente.CodSetor, agente.CodFuncao, agente.CodRisco,
                             agente.CodAgRisco};
        const db::ResultSet funcs = b.select(
            QStringLiteral("SELECT CODFUNC,DTAINICIOSUB FROM FUNCPOS WHERE CODCLI = ? AND CODPOSTOSUB = ? AND CODSETORSUB = ? "
                           "AND CODFUNCAOSUB = ? AND PPP = '0' AND DTAFINAL IS NULL"),
            k.mid(0, 4));
        for (const auto& f : funcs.rows) {
            // h holds the nine values both history tables share; each insert appends three more,
            // for twelve columns. Each employee gives two rows, so 1,000 employees make 2,000
            // inserts.
            const QVariantList h{agente.CodCli, f.at(0), agente.CodPosto, agente.CodSetor, agente.CodFuncao, QStringLiteral("2025-01-01"),
                                 agente.CodRisco, agente.CodAgRisco, QStringLiteral("2026-01-10")};
            b.insertRow(QStringLiteral("HFUNSTFC"),
                        {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                         "DtaInicioAg", "DtaFinal", "EficazEPC", "TipoOrigem"},
                        h + QVariantList{QStringLiteral("2026-12-31"), "1", "0"}, tx);
            b.insertRow(QStringLiteral("HEPIAG"),
                        {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                         "DtaInicioAg", "DtaFinal", "CodEPI", "EficazEPI"},
                        h + QVariantList{QStringLiteral("2026-12-31"), 1, "0"}, tx);
        }
        // The agent's detail tables are deleted by the full six-part key, and its own AGRISCOP row
        // is deleted last.
        for (const char* t : {"CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS", "AGRISCOP"})
            b.exec(QStringLiteral("DELETE FROM %1 WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND "
                                  "CodRisco = ? AND CodAgRisco = ?")
                       .arg(QString::fromLatin1(t)),
                   k, tx);
    });
    // The plain side is rolled back as well, leaving the folder as the committed setup left it.
    v2.Rollback();

    // With the program at 300 ms and the plain side at 200 ms, the ratio is 1.50, within the goal.
    const double razao = programa / plano;
    std::printf("delete an agent with history (%d rows) %9.0f ms   plain inserts and bound DELETEs %9.0f ms   ratio %5.2f   "
                "goal <= %.1fx: %s\n",
                escritas, programa, plano, razao, MetaAgente, razao <= MetaAgente ? "met" : "MISSED");
    // The session is released here, before the folder and the application go at return.
    sessao.reset();
    return 0;
}
