// Closing a workplace with 1,000 employees sub-located there and 30 planned agents with 3 EPIs each: the PPP
// history (30,000 exposure rows, 90,000 EPI rows), the end of the 1,000 sub-locations and the closed status, as
// the workplace form's close writes them in one unit. Printed beside the same rows written the plain way
// (prepared inserts and two updates in one transaction, no lookups, no datasets) and the goal: within 2x.
//
//   [VESK_BENCH_FUNCIONARIOS=n] fechamento_posto_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "programa/ProgramSchema.h"
#include "registers/FechamentoPosto.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/PremissasCadastro.h"

namespace {

// VESK_BENCH_FUNCIONARIOS runs a smaller folder (the goal's figure is for 1,000).
const int Funcionarios = qEnvironmentVariableIntValue("VESK_BENCH_FUNCIONARIOS") > 0
                             ? qEnvironmentVariableIntValue("VESK_BENCH_FUNCIONARIOS")
                             : 1000;
// Agentes × EPIs = 90 EPIAG rows, and with the default 1,000 employees the close writes 30 × 1,000
// exposure rows and 3 × that in EPI rows.
constexpr int Agentes = 30;
constexpr int EPIs = 3;
constexpr double Meta = 2.0;
// The closing date written as DtaFinal into the history rows and onto the sub-locations.
const QDate Fim(2026, 3, 1);

// Message sink that prints info and error text to stderr; question always returns false.
class SemCaixas : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "box: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString&) override { return false; }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

struct Mundo {
    QTemporaryDir dir;
    SemCaixas caixas;
    ui::Context context{caixas, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;

    Mundo() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        db::Database& b = sessao->Banco();
        // Every seed insert is passed this connection's tx and committed once at the end.
        db::Connection& v2 = sessao->DBConecDBVesk2;
        v2.StartTransaction();
        const db::TxId tx = v2.transaction();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "PPP"}, {1, "ACME", "0"}, tx);
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PPP", "PlanejOcup", "DtaFinal"},
                    {1, 1, "FILIAL", "0", "0", "0", Fim}, tx);
        b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP"}, {900, "FISICO", "0"}, tx);
        // Each employee is sub-located at post 1, sector 2, function 3, the same key as the
        // AGRISCOP rows below.
        for (int f = 1; f <= Funcionarios; ++f)
            b.insertRow("FuncPos", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                                    "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "PPP"},
                        {1, f, 0, 1, 1, QDate(2025, 1, 1), 1, 2, 3, QDate(2025, 6, 1), "0"}, tx);
        for (int a = 1; a <= Agentes; ++a) {
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                     "Intensidade1", "TipoMedicao", "TipoExposicao", "Nocivo", "EficazEPC"},
                        {1, 1, 2, 3, 900, a, QDate(2025, 1, 1), 85.5, "1", "2", "0", "0"}, tx);
            for (int e = 1; e <= EPIs; ++e)
                b.insertRow("EPIAG", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodEPI",
                                      "EficazEPI"},
                            {1, 1, 2, 3, 900, a, e, "0"}, tx);
        }
        v2.Commit();
        // The datasets are opened after the commit so they see the seeded rows, and the clients
        // table is positioned on company 1.
        sessao->Cadastros().TbClientes.Open();
        sessao->Cadastros().TbClientes.Locate("CodCli", {1});
        sessao->Cadastros().TbPostoTra.Open();
    }

    // Back to an open workplace with every sub-location open and no history.
    void reinicia() {
        // Undoes everything a close writes: both history tables are emptied, the sub-locations
        // reopened and the status reset to '0'.
        db::Database& b = sessao->Banco();
        b.exec("DELETE FROM HEPIAG");
        b.exec("DELETE FROM HFUNSTFC");
        b.exec("UPDATE FuncPos SET DtaFinal = NULL");
        b.exec("UPDATE PostoTra SET Status = '0'");
        // Refresh picks up the reset status, and Locate puts workplace 1 back as the current row
        // that the close reads.
        sessao->Cadastros().TbPostoTra.Refresh();
        sessao->Cadastros().TbPostoTra.Locate("CodPosto", {1});
    }
};

// Built lazily on the first benchmark that runs, and shared by both benchmarks.
Mundo& mundo() {
    static Mundo* m = new Mundo;
    return *m;
}

// Read by main after the runs; a benchmark left out by the filter leaves its value at 0, and then
// main prints no ratio.
double peloPrograma = 0, simples = 0;

void BM_FechamentoPosto(benchmark::State& state) {
    Mundo& m = mundo();
    common::Sessao& s = *m.sessao;
    for (auto _ : state) {
        state.PauseTiming();
        m.reinicia();
        state.ResumeTiming();
        // Timed separately with steady_clock so the figure covers only the close, not the untimed
        // reinicia.
        const auto t0 = std::chrono::steady_clock::now();
        // Both loads run first, inside the measured time, before the premise is built from the
        // current TbPostoTra row.
        registers::AbreSublocacoesPosto(s, 1, 1);
        registers::AbreAgentesPPPPosto(s, 1, 1);
        db::Table& posto = s.Cadastros().TbPostoTra;
        const common::Premissa premissa =
            registers::PremissaPosto(posto, {QStringLiteral("DtaFinal"), QStringLiteral("Status")}, [] {});
        registers::GravaFechamentoPosto(s, posto, premissa, Fim, true, true, [] { return false; });
        peloPrograma = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Counts the rows actually written; at 1,000 employees that is 30,000 + 90,000 = 120,000.
    state.counters["rows"] = static_cast<double>(s.Banco().select("SELECT count(*) FROM HFUNSTFC").rows.first().first().toInt() +
                                                 s.Banco().select("SELECT count(*) FROM HEPIAG").rows.first().first().toInt());
}
// One iteration, since every run starts with the full reset in reinicia.
BENCHMARK(BM_FechamentoPosto)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows the plain way: one transaction, each insert a bound statement, no existence checks.
void BM_FechamentoPostoSimples(benchmark::State& state) {
    Mundo& m = mundo();
    common::Sessao& s = *m.sessao;
    db::Database& b = s.Banco();
    // Sixteen columns, matched by position to each value list below.
    const QStringList hist{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco",
                           "CodAgRisco", "DtaInicioAg", "DtaFinal", "TipoMedicao", "TipoExposicao", "Nocivo",
                           "EficazEPC", "TipoOrigem", "Intensidade1"};
    const QStringList epi{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco",
                          "CodAgRisco", "DtaInicioAg", "DtaFinal", "CodEPI", "EficazEPI"};
    for (auto _ : state) {
        state.PauseTiming();
        m.reinicia();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        db::Connection& v2 = s.DBConecDBVesk2;
        v2.StartTransaction();
        const db::TxId tx = v2.transaction();
        // At 1,000 employees this is 30,000 HFUNSTFC inserts and 90,000 HEPIAG inserts. Their
        // start dates repeat the sub-location start seeded in Mundo.
        for (int f = 1; f <= Funcionarios; ++f)
            for (int a = 1; a <= Agentes; ++a) {
                b.insertRow("HFUNSTFC", hist,
                            {1, f, 1, 2, 3, QDate(2025, 6, 1), 900, a, QDate(2025, 6, 1), Fim, "1", "2", "0", "0", "0", 85.5},
                            tx);
                for (int e = 1; e <= EPIs; ++e)
                    b.insertRow("HEPIAG", epi,
                                {1, f, 1, 2, 3, QDate(2025, 6, 1), 900, a, QDate(2025, 6, 1), Fim, e, "0"}, tx);
            }
        // Ends only sub-locations still open at post 1, the same rows the program's close targets.
        b.exec("UPDATE FuncPos SET DtaFinal = ? WHERE CodCli = 1 AND CodPostoSub = 1 AND DtaFinal IS NULL",
               {Fim.toString(Qt::ISODate)}, tx);
        b.exec("UPDATE PostoTra SET Status = '1' WHERE CodCli = 1 AND CodPosto = 1", {}, tx);
        v2.Commit();
        // The time includes the commit.
        simples = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
}
BENCHMARK(BM_FechamentoPostoSimples)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prints only when both benchmarks ran.
    if (peloPrograma > 0 && simples > 0) {
        // Example: 900 ms against 500 ms gives a ratio of 1.80, which is at most 2, so the line
        // reads "met".
        const double razao = peloPrograma / simples;
        std::printf("workplace close: %.0f ms, plain way %.0f ms, ratio %.2f, goal <= %.1fx: %s\n", peloPrograma,
                    simples, razao, Meta, razao <= Meta ? "met" : "MISSED");
    }
    return 0;
}
