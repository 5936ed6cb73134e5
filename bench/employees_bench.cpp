// The employee register at scale: the RG check of a save over 1,000,000 employees (goal: the browse grid's
// 50 ms), and moving 1,000 employees with 50 exposure-history rows each to another company (goal: within 2x of
// the same UPDATE statements run raw, one by one, without the per-employee transaction and checks). Each figure
// is printed beside the plain way and its goal.
//
//   employees_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <memory>

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/FuncionaRegras.h"
#include "registers/regras/TransfereFuncionario.h"
#include "SemCaixas.h"

namespace {

// Upper bound for the RG check, in milliseconds: main counts it as missed unless the measured time
// is non-negative and strictly below this.
constexpr double GoalRgMs = 50.0;
// The transfer passes only if its time is at most this multiple of the plain-way time, for example
// 900 ms against 500 ms plain gives 1.8x, which passes.
constexpr double GoalTransferRatio = 2.0;
constexpr int Employees = 1000000;
constexpr int Moved = 1000;
// Each moved employee gets this many HFUNSTFC rows, so 1,000 × 50 = 50,000 history rows are
// seeded.
constexpr int HistoryRows = 50;

using bench::NoBoxes;

// Shared fixture: context takes boxes by reference, so boxes must stay declared before it, because
// members are built in declaration order.
struct World {
    QTemporaryDir dir;
    NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    // Fixed instant, so every run sees the same day; the plain transfer's DtaTransf literal is
    // that same day.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;

    World() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        // The session is built only after the three subfolders exist and folders points at them.
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        // The FUNCIONA seed gives codes 1..1,000 company 9001; every other code i gets company i %
        // 5000 + 1, so i = 1001 lands in 1002. Status is '1' where i is a multiple of 3, and every
        // row has sector 7 and function 9.
        db::Database& b = sessao->Banco();
        // Every third employee dismissed; company 9001 holds the ones to move, each with its history.
        b.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO FUNCIONA (CodCli, CodFunc, Nome, NroRG, Status, DtaInicio, CodSetor, CodFuncao) "
                              "SELECT CASE WHEN i <= %2 THEN 9001 ELSE i % 5000 + 1 END, i, 'FUNCIONARIO ' || i, "
                              "'RG' || i, CASE WHEN i % 3 = 0 THEN '1' ELSE '0' END, '2025-01-01', 7, 9 FROM n")
                   .arg(Employees)
                   .arg(Moved));
        // Row i belongs to employee (i - 1) / 50 + 1 with agent (i - 1) % 50 + 1, so i = 51 gives
        // employee 2, agent 1. That yields exactly 50 rows for each of employees 1..1,000, all in
        // company 9001.
        b.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO HFUNSTFC (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, CodRisco, "
                              "CodAgRisco, DtaInicioAg) SELECT 9001, (i - 1) / %2 + 1, 0, 7, 9, '2025-01-01', 1, "
                              "(i - 1) % %2 + 1, '2025-01-01' FROM n")
                   .arg(Moved * HistoryRows)
                   .arg(HistoryRows));
        // One FuncSTFC row for each moved employee, also in company 9001.
        b.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO FuncSTFC (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio) "
                              "SELECT 9001, i, 0, 7, 9, '2025-01-01' FROM n")
                   .arg(Moved));
        b.insertRow(QStringLiteral("CLIENTES"), {"CodCli", "Nome", "Status"}, {9001, "ORIGEM", "0"});
        b.insertRow(QStringLiteral("CLIENTES"), {"CodCli", "Nome", "Status"}, {9002, "DESTINO", "0"});
        // The destination's sector 7 and function 9 match the values every seeded employee
        // carries.
        b.insertRow(QStringLiteral("SETORTRA"), {"CodCli", "CodPosto", "CodSetor", "Ordem", "Status"}, {9002, 0, 7, 1, "0"});
        b.insertRow(QStringLiteral("FUNCAOST"), {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"},
                    {9002, 0, 7, 9, "0"});
    }
};

// Built once on first call and shared by every benchmark; the pointer is never deleted.
World& world() {
    static World* w = new World;
    return *w;
}

// Key k = 3 + (i × 7919) % Employees, so i = 0 looks up RG3 and i = 1 looks up RG7922, scattering
// lookups across the index instead of repeating one row.
void VerificaRG(benchmark::State& state) {
    db::Database& b = world().sessao->Banco();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            registers::SituacaoDoRG(b, 1, 0, QStringLiteral("RG%1").arg(3 + (i++ * 7919) % Employees)));
}

// The plain way: the one indexed statement over the RG, rows read.
void VerificaRGSimples(benchmark::State& state) {
    db::Database& b = world().sessao->Banco();
    int i = 0;
    // Uses the same key sequence as VerificaRG, so both benchmarks look up the same RGs in the
    // same order.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.select(QStringLiteral("SELECT CodCli, Status FROM FUNCIONA WHERE NroRG = ?"),
                                          {QStringLiteral("RG%1").arg(3 + (i++ * 7919) % Employees)}));
}

// Moves the 1,000 employees one way, then (untimed) their stays are forgotten so the next move is not a second
// transfer the same day.
int origem = 9001, destino = 9002;

void Transferencia(benchmark::State& state) {
    common::Sessao& s = *world().sessao;
    // Built once, outside the timed loop: employees 1..1,000, the same codes seeded into company
    // 9001.
    QList<registers::FuncionarioATransferir> lista;
    for (int f = 1; f <= Moved; ++f)
        lista.append({f, {}, {}, true});
    for (auto _ : state) {
        // Reads the shared origem/destino globals. With four iterations the employees go
        // 9001→9002→9001→9002→9001, so the next benchmark again finds them in 9001.
        const auto r = registers::TransfereFuncionarios(s, origem, destino, lista, 1);
        // Marks the run as errored if any employee stayed behind, so a partial move is never
        // reported as a time.
        if (r.transferidos != Moved)
            state.SkipWithError("not every employee moved");
        state.PauseTiming();
        std::swap(origem, destino);
        // Clears the stay log for all employees; this work is excluded from the timing.
        s.Banco().exec(QStringLiteral("DELETE FROM hftransf"));
        state.ResumeTiming();
    }
}

// The plain way: the same UPDATEs and the stay's INSERT, one statement at a time, no transaction, no checks.
// With `transacao`, the same statements inside one transaction of the dataset layer (which journals every
// changed row's before-image so it can be undone): what the journal alone costs.
void transferenciaSimples(benchmark::State& state, bool transacao) {
    db::Database& b = world().sessao->Banco();
    db::Connection& c = world().sessao->DBConecDBVesk;
    // 17 tables, so each iteration issues 1,000 INSERTs plus 17 × 1,000 = 17,000 UPDATEs.
    const QStringList tabelas{"FClinica", "ExameCli", "RISCOASO", "EXAMEASO", "FuncSTFC", "HRASTFC", "HFUNSTFC",
                              "HEPIAG",   "FuncPos",  "FuncAudi", "AudioObs", "Absentei", "Cat",      "FUNCIONA",
                              "FuncAd",   "FuncObs",  "FuncComp"};
    for (auto _ : state) {
        if (transacao)
            c.StartTransaction();
        // tx is 0 when transacao is false, and each statement is then passed tx 0.
        const db::TxId tx = transacao ? c.transaction() : 0;
        for (int f = 1; f <= Moved; ++f) {
            b.exec(QStringLiteral("INSERT INTO hftransf (CodFunc, DtaInicio, DtaTransf, CodCli, CodUsuario) VALUES "
                                  "(?, '2025-01-01', '2026-03-10', ?, 1)"),
                   {f, origem}, tx);
            for (const QString& t : tabelas)
                b.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET CodCli = ? WHERE CodCli = ? AND CodFunc = ?"),
                       {destino, origem, f}, tx);
        }
        // The commit sits inside the timed region, so the journal's cost is included in the
        // figure.
        if (transacao)
            c.Commit();
        state.PauseTiming();
        // Swaps exactly like Transferencia, and also runs four iterations, so the globals end back
        // at 9001→9002.
        std::swap(origem, destino);
        b.exec(QStringLiteral("DELETE FROM hftransf"));
        state.ResumeTiming();
    }
}

void TransferenciaSimples(benchmark::State& state) { transferenciaSimples(state, false); }
void TransferenciaSimplesJournal(benchmark::State& state) { transferenciaSimples(state, true); }

// Records each run's real time in ms under the name before '/'. GetAdjustedRealTime is per
// iteration in the run's unit: 12.5 in kMillisecond, divided by a multiplier of 1e3, is 0.0125 s,
// and times 1000 gives 12.5 ms. So "Transferencia/iterations:4" is stored as "Transferencia".
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            ms[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(VerificaRG)->Unit(benchmark::kMillisecond);
BENCHMARK(VerificaRGSimples)->Unit(benchmark::kMillisecond);
// Must stay an even count so the employees end where the next transfer benchmark expects them.
BENCHMARK(Transferencia)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(TransferenciaSimples)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(TransferenciaSimplesJournal)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Seeding the million rows happens here, before any benchmark, so no timing includes it.
    world();
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    // Returns -1 for a benchmark that did not run, for example one excluded by --benchmark_filter.
    auto ms = [&](const char* n) { return relator.ms.count(n) ? relator.ms[n] : -1.0; };
    std::printf("\n%-58s %10s %10s %10s\n", "goal", "measured", "plain way", "limit");
    std::printf("%-58s %7.3f ms %7.3f ms %7.0f ms\n", "RG check of a save (1,000,000 employees)", ms("VerificaRG"),
                ms("VerificaRGSimples"), GoalRgMs);
    const double plain = ms("TransferenciaSimples");
    std::printf("%-58s %7.0f ms %7.0f ms %7.0f ms (%.2fx, goal %.1fx)\n",
                "transfer 1,000 employees with 50 history rows each", ms("Transferencia"), plain,
                plain * GoalTransferRatio, plain > 0 ? ms("Transferencia") / plain : 0.0, GoalTransferRatio);
    std::printf("%-58s %7.0f ms (the plain statements inside one journalled transaction, for reference)\n",
                "  the same statements in one transaction of the layer", ms("TransferenciaSimplesJournal"));
    std::string perdidas;
    // A missing figure (-1) counts as a missed goal, not a met one.
    if (!(ms("VerificaRG") >= 0 && ms("VerificaRG") < GoalRgMs))
        perdidas = "RG check of a save";
    if (!(plain > 0 && ms("Transferencia") >= 0 && ms("Transferencia") <= plain * GoalTransferRatio))
        perdidas += (perdidas.empty() ? "" : "; ") + std::string("transfer of 1,000 employees");
    std::printf("goals missed: %s\n", perdidas.empty() ? "none" : perdidas.c_str());
    benchmark::Shutdown();
    return 0;
}
